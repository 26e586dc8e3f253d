// The "DTMF" dialog driven through its real widgets: its tabs, the keys that never close it,
// the auto-dial list's box over a cell (filter, Enter, Esc, typing, a tab switch while it is
// open), a field of the "Code" tab and the decode page's bytes passing through.
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include "codeplug/codeplug.h"
#include "gui/settings/dtmf_dialog.h"
#include "gui/settings/number_field.h"
#include "gui/settings/tab_host.h"
#include "keyboard.h"
#include "operations/new_codeplug.h"

using namespace dpmr;
using dpmr::settings::AutoDialList;

namespace {

constexpr BandLimits kBand{40000000, 47000000};

Codeplug NewCodeplug()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kBand);
    return image;
}

std::unique_ptr<CTabHost> OpenShown(Codeplug& image)
{
    std::unique_ptr<QDialog> dialog = MakeDtmfDialog(image, nullptr);
    std::unique_ptr<CTabHost> host(qobject_cast<CTabHost*>(dialog.release()));
    if (!kbd::ShowActive(host.get()))
        qWarning("dialog not active");
    return host;
}

QTableWidget* Table(QWidget& host) { return host.findChild<QTableWidget*>(QStringLiteral("autoDialTable")); }

// The open box over a cell (a closed one lingers hidden until its deletion), or null.
QLineEdit* Editor(QWidget& host)
{
    for (QLineEdit* edit : host.findChildren<QLineEdit*>(QStringLiteral("autoDialEditor"))) {
        if (!edit->isHidden())
            return edit;
    }
    return nullptr;
}

QString Cell(QWidget& host, int entry) { return Table(host)->item(entry - 1, 1)->text(); }

// The auto-dial tab clicked, the table tabbed to and its current cell walked to entry's.
void FocusEntry(CTabHost& host, int entry)
{
    kbd::ClickTab(host.tabs(), 1);
    QTableWidget* table = Table(host);
    QVERIFY(kbd::TabTo(table));
    QVERIFY(kbd::MoveTo(table, entry - 1, 1));
    QVERIFY(table->hasFocus());
}

void PressOnCell(CTabHost& host, int entry)
{
    QTableWidget* table = Table(host);
    const QRect cell = table->visualItemRect(table->item(entry - 1, 1));
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

class TestDtmfDialog : public QObject {
    Q_OBJECT
private slots:
    void showsTwoTabsAndNamedFields()
    {
        Codeplug image = NewCodeplug();
        auto host = OpenShown(image);
        QCOMPARE(host->windowTitle(), QStringLiteral("DTMF"));
        QCOMPARE(host->tabs()->count(), 2);
        QCOMPARE(host->tabs()->tabText(0), QStringLiteral("Code"));
        QCOMPARE(host->tabs()->tabText(1), QStringLiteral("Auto dial"));
        QCOMPARE(host->pages().size(), std::size_t{3});
        QVERIFY(!host->pages()[2]->isVisible());

        // The "Code" tab's fields are built from the table: object and accessible names, limits.
        auto* speed = host->findChild<QComboBox*>(QStringLiteral("speed"));
        QVERIFY(speed);
        QCOMPARE(speed->currentText(), QStringLiteral("100"));
        QCOMPARE(speed->accessibleName(), QStringLiteral("Speed (digit/s)"));
        auto* online = host->findChild<QLineEdit*>(QStringLiteral("onlineCode"));
        QVERIFY(online);
        QCOMPARE(online->maxLength(), 16);
        QCOMPARE(host->findChild<QLineEdit*>(QStringLiteral("offlineCode"))->accessibleName(),
                 QStringLiteral("Off-line code"));
        QVERIFY(!host->findChild<QWidget*>(QStringLiteral("responseWait")));
        QVERIFY(!host->findChild<QWidget*>(QStringLiteral("stunCode")));

        QTableWidget* table = Table(*host);
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 16);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("No."));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Code"));
        QCOMPARE(table->item(15, 0)->text(), QStringLiteral("16"));
    }

    // Enter never closes the host. Esc in the open auto-dial box closes only the box; Esc on
    // the grid closes the host as "Close" does.
    void enterNeverClosesTheHostEscDoes()
    {
        Codeplug image = NewCodeplug();
        auto host = OpenShown(image);
        auto* online = host->findChild<QLineEdit*>(QStringLiteral("onlineCode"));
        QVERIFY(kbd::TabTo(online));
        for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
            kbd::Key(Qt::Key(key));
            QVERIFY(host->isVisible());
        }

        FocusEntry(*host, 1);
        QVERIFY(!Editor(*host));
        kbd::Key(Qt::Key_Return);  // opens the box
        QVERIFY(Editor(*host) && Editor(*host)->hasFocus());
        kbd::Key(Qt::Key_Return);
        QTRY_VERIFY(Table(*host)->hasFocus());
        QVERIFY(host->isVisible());
        kbd::Key(Qt::Key_Return);
        QVERIFY(Editor(*host) && Editor(*host)->hasFocus());
        kbd::Key(Qt::Key_Escape);
        QTRY_VERIFY(Table(*host)->hasFocus());
        QVERIFY(host->isVisible());
        kbd::Key(Qt::Key_Escape);
        QVERIFY(!host->isVisible());
    }

    void autoDialEditIsFilteredAndSurvivesATabSwitch()
    {
        Codeplug image = NewCodeplug();
        auto host = OpenShown(image);
        FocusEntry(*host, 1);
        PressOnCell(*host, 3);
        QLineEdit* editor = Editor(*host);
        QVERIFY(editor && editor->hasFocus());
        kbd::Type(QStringLiteral("12ab#x*e"));
        QCOMPARE(editor->text(), QStringLiteral("12AB#*"));
        kbd::Key(Qt::Key_Return);
        QTRY_COMPARE(Cell(*host, 3), QStringLiteral("12AB#*"));
        QVERIFY(Table(*host)->hasFocus());

        // Still open when the "Code" tab is chosen: the text reaches the image before the tab changes.
        PressOnCell(*host, 4);
        QVERIFY(Editor(*host) && Editor(*host)->hasFocus());
        kbd::Type(QStringLiteral("0123456789abcd#*99"));
        kbd::ClickTab(host->tabs(), 0);
        QCOMPARE(QString::fromStdString(image.dtmf(AutoDialList::EntryOffset(3), 16)), QStringLiteral("12AB#*"));
        QCOMPARE(QString::fromStdString(image.dtmf(AutoDialList::EntryOffset(4), 16)),
                 QStringLiteral("0123456789ABCD#*"));
        kbd::ClickTab(host->tabs(), 1);
        QCOMPARE(Cell(*host, 4), QStringLiteral("0123456789ABCD#*"));
    }

    void typingStartsAnEditAndEscCancelsIt()
    {
        Codeplug image = NewCodeplug();
        image.setRange(AutoDialList::EntryOffset(2), std::array<std::uint8_t, 2>{5, 5});
        auto host = OpenShown(image);
        FocusEntry(*host, 2);
        QCOMPARE(Cell(*host, 2), QStringLiteral("55"));

        kbd::Key(Qt::Key_X);  // no DTMF key: nothing opens
        QVERIFY(!Editor(*host));
        kbd::Key(Qt::Key_A);  // replaces the text
        QVERIFY(Editor(*host) && Editor(*host)->hasFocus());
        QCOMPARE(Editor(*host)->text(), QStringLiteral("A"));
        kbd::Key(Qt::Key_Escape);
        QTRY_VERIFY(Table(*host)->hasFocus());
        QCOMPARE(Cell(*host, 2), QStringLiteral("55"));

        kbd::Key(Qt::Key_7);
        QVERIFY(Editor(*host) && Editor(*host)->hasFocus());
        kbd::Key(Qt::Key_Return);
        QTRY_COMPARE(Cell(*host, 2), QStringLiteral("7"));
        host->close();
        QCOMPARE(image.byte(AutoDialList::EntryOffset(2)), 7);
        QCOMPARE(image.byte(AutoDialList::EntryOffset(2) + 1), 0xFF);
    }

    void codeFieldNormalisesOnLeavingAndStoresOnClose()
    {
        Codeplug image = NewCodeplug();
        auto host = OpenShown(image);
        auto* firstDigit = host->findChild<CNumberField*>(QStringLiteral("firstDigit"));
        QVERIFY(firstDigit);
        QVERIFY(kbd::TypeInto(firstDigit, QStringLiteral("250")));
        QVERIFY(kbd::TabTo(host->findChild<QWidget*>(QStringLiteral("onlineCode"))));
        QCOMPARE(firstDigit->text(), QStringLiteral("200"));
        kbd::Type(QStringLiteral("1a*e#"));
        host->close();
        QCOMPARE(image.byte(0x3002), 2);
        QCOMPARE(QString::fromStdString(image.dtmf(0x3010, 16)), QStringLiteral("1A*#"));
    }

    void decodePageBytesPassThrough()
    {
        Codeplug image = NewCodeplug();
        // Values none of the defaults hold, and a stun type (3) that names no entry.
        image.setByte(0x3030, 11);
        image.setByte(0x3031, 2);
        image.setByte(0x3034, 200);
        image.setByte(0x3037, 0xFE);
        image.setRange(0x3040, std::array<std::uint8_t, 3>{1, 2, 3});
        image.setRange(0x3050, std::array<std::uint8_t, 15>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
        image.setByte(0x305F, 0x77);
        const Codeplug expected = image;  // a stun type without an entry too: nothing is edited
        {
            auto host = OpenShown(image);
            kbd::ClickTab(host->tabs(), 1);
            kbd::ClickTab(host->tabs(), 0);
            host->close();
        }
        for (int i = 0; i < kImageSize; ++i)
            QVERIFY2(image.byte(i) == expected.byte(i), qPrintable(QString::number(i, 16)));
    }
};

QTEST_MAIN(TestDtmfDialog)
#include "test_dtmf_dialog.moc"
