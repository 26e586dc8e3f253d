// The Basic, Side Key and One key pages with their real widgets: the one-key grid's lists
// over the pressed cell, a new call mode through the list, Enter and Esc inside the page, the
// Monitor pairing through the side key lists, and the three pages closed in a tab host.
#include <QtTest>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "codeplug/codeplug.h"
#include "gui/settings/basic_pages.h"
#include "gui/settings/number_field.h"
#include "gui/settings/one_key_call_page.h"
#include "gui/settings/tab_host.h"
#include "keyboard.h"
#include "operations/new_codeplug.h"

using namespace dpmr;

namespace {

Codeplug DefaultImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    return image;
}

// Contacts "Name 1" (slot 1) and "Bob" (slot 3); auto-dial entry 2 "123"; one message (slot
// 4). Call 1 is a digital call to Bob, call 2 a digital message, call 3 an analog call, calls
// 4 and 5 are empty.
Codeplug OneKeyImage()
{
    Codeplug image = DefaultImage();
    image.setWord(0x1602, 0x1680 + 32);
    image.fill(0x1680 + 32, 8, 0x00);
    image.setText(0x1680 + 32 + 8, 8, "Bob", 8);
    image.setWord(0x1604, 0xFFFF);
    image.setDtmf(0x3060 + 16, 16, "123");
    image.setWord(0x2280, 0x1A80 + 3 * 128);
    image.setWord(0x2282, 0xFFFF);
    const std::uint8_t calls[3][4] = {{1, 3, 1, 0}, {1, 1, 2, 4}, {2, 2, 1, 0}};
    for (int n = 0; n < 3; ++n) {
        for (int i = 0; i < 4; ++i)
            image.setByte(0x1468 + 8 * n + i, calls[n][i]);
    }
    return image;
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QStringList Row(const QTableWidget* grid, int row)
{
    QStringList cells;
    for (int c = 1; c <= 4; ++c)
        cells << grid->item(row - 1, c)->text();
    return cells;
}

void PressCell(QTableWidget* grid, int row, int column)
{
    const QRect rect = grid->visualItemRect(grid->item(row - 1, column));
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, rect.center());
}

}  // namespace

class TestBasicPagesGui : public QObject {
    Q_OBJECT

private slots:
    // A press on a cell drops down the list that cell offers, over the cell it edits.
    void gridOpensTheListOfTheCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("editColumn");  // 0: nothing opens
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("selected");
        QTest::newRow("mode") << 1 << 1 << 1 << QStringList{"None", "Digit", "Analog"} << "Digit";
        QTest::newRow("contact") << 1 << 2 << 2 << QStringList{"None", "Name 1", "Bob"} << "Bob";
        QTest::newRow("digital type") << 1 << 3 << 3 << QStringList{"None", "Call", "Msg"} << "Call";
        QTest::newRow("Msg beside Call") << 1 << 4 << 0 << QStringList{} << "";
        QTest::newRow("message") << 2 << 4 << 4 << QStringList{"None", "1"} << "1";
        QTest::newRow("auto-dial") << 3 << 2 << 2 << QStringList{"None", "123"} << "123";
        QTest::newRow("analog type") << 3 << 3 << 3 << QStringList{"None", "Call"} << "Call";
        QTest::newRow("empty row: the mode first") << 4 << 3 << 1 << QStringList{"None", "Digit", "Analog"} << "";
        QTest::newRow("number column") << 1 << 0 << 0 << QStringList{} << "";
    }
    void gridOpensTheListOfTheCell()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, editColumn);
        QFETCH(QStringList, items);
        QFETCH(QString, selected);
        Codeplug image = OneKeyImage();
        COneKeyCallPage page(image);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* grid = page.findChild<QTableWidget*>("oneKeyGrid");
        auto* list = page.findChild<QComboBox*>("oneKeyCellList");
        QVERIFY(grid && list);
        PressCell(grid, row, column);
        QCOMPARE(list->isVisible(), editColumn != 0);
        if (editColumn == 0)
            return;
        QCOMPARE(Items(list), items);
        QCOMPARE(list->currentText(), selected);
        QCOMPARE(list->geometry(), grid->visualItemRect(grid->item(row - 1, editColumn)));
        QVERIFY(list->view()->isVisible());  // dropped down
        list->hidePopup();
    }

    // A mode chosen from the dropped-down list changes the row; what the grid shows is stored
    // for each row changed, and a row not touched keeps its bytes.
    void modeChosenWithTheMouse()
    {
        Codeplug image = OneKeyImage();
        COneKeyCallPage page(image);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* grid = page.grid();
        auto* list = page.cellList();
        auto choose = [&](int row, int column, const QString& text) {
            PressCell(grid, row, column);
            QTRY_VERIFY(list->view()->isVisible());
            const int i = list->findText(text);
            QVERIFY(i >= 0);
            const QRect item = list->view()->visualRect(list->model()->index(i, 0));
            QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, item.center());
            QTRY_VERIFY(!list->isVisible());
        };

        choose(4, 2, "Analog");  // empty row: the mode list whichever cell
        QCOMPARE(Row(grid, 4), (QStringList{"Analog", "None", "None", "None"}));
        choose(2, 1, "Analog");  // a Digit message call
        QCOMPARE(Row(grid, 2), (QStringList{"Analog", "None", "None", "None"}));
        choose(3, 1, "Digit");   // an analog call keeps its call type
        QCOMPARE(Row(grid, 3), (QStringList{"Digit", "None", "Call", "None"}));
        choose(1, 1, "None");    // the row empties
        QCOMPARE(Row(grid, 1), (QStringList{"", "", "", ""}));

        page.store();
        const QByteArray expected = QByteArray::fromHex("00000000ffffffff" "02000000ffffffff" "01000100ffffffff"
                                                        "02000000ffffffff" "ffffffffffffffff");
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(image.range(0x1468, 40).data()), 40).toHex(),
                 expected.toHex());
    }

    // From the keyboard: Enter opens the list of the current cell, Enter writes it, Esc leaves
    // the cell as it was; neither key closes the dialog around the page.
    void enterAndEscInsideThePage()
    {
        Codeplug image = OneKeyImage();
        CTabHost host(QStringLiteral("Basic setting"), QStringLiteral("basicSettingDialog"));
        host.addPage(QStringLiteral("One key"), MakeOneKeyPage(image, nullptr));
        host.start();
        QVERIFY(kbd::ShowActive(&host));
        auto* page = host.findChild<COneKeyCallPage*>("oneKeyPage");
        auto* grid = page->grid();
        auto* list = page->cellList();

        QVERIFY(kbd::TabTo(grid));
        QVERIFY(kbd::MoveTo(grid, 2, 3));  // call 3, "Call type"
        kbd::Key(Qt::Key_Return);
        QVERIFY(list->isVisible());
        QVERIFY(kbd::HasFocus(list));
        QCOMPARE(list->currentText(), QStringLiteral("Call"));
        kbd::Key(Qt::Key_Home);  // the first entry, "None"
        kbd::Key(Qt::Key_Escape);
        QVERIFY(!list->isVisible());
        QCOMPARE(Row(grid, 3), (QStringList{"Analog", "123", "Call", "None"}));

        QVERIFY(kbd::HasFocus(grid));
        kbd::Key(Qt::Key_Return);
        kbd::Key(Qt::Key_Home);
        kbd::Key(Qt::Key_Return);
        QVERIFY(!list->isVisible());
        QCOMPARE(Row(grid, 3), (QStringList{"Analog", "123", "None", "None"}));

        // Esc on the open list closes the list; Esc on the grid closes the dialog, storing.
        QVERIFY(kbd::HasFocus(grid));
        kbd::Key(Qt::Key_Return);
        QVERIFY(kbd::HasFocus(list));
        kbd::Key(Qt::Key_Escape);
        QVERIFY(host.isVisible());
        QVERIFY(kbd::HasFocus(grid));
        kbd::Key(Qt::Key_Escape);
        QVERIFY(!host.isVisible());
        QCOMPARE(int(image.byte(0x1478 + 2)), 0);
    }

    // An open list is written when the page stores (the tab is left while it is open).
    void storeWritesAnOpenList()
    {
        Codeplug image = OneKeyImage();
        COneKeyCallPage page(image);
        QVERIFY(kbd::ShowActive(&page));
        QVERIFY(kbd::TabTo(page.grid()));
        QVERIFY(kbd::MoveTo(page.grid(), 4, 1));
        kbd::Key(Qt::Key_Return);  // the list opens over the cell
        QVERIFY(kbd::HasFocus(page.cellList()));
        QVERIFY(kbd::TypeToChoose(page.cellList(), QStringLiteral("Digit")));
        page.store();
        QCOMPARE(int(image.byte(0x1488)), 1);
        QVERIFY(!page.cellList()->isVisible());
    }

    // "Monitor" on one press of a key puts it on the other; anything else on a press whose
    // partner shows it clears the partner.
    void monitorPairingThroughTheLists()
    {
        Codeplug image = DefaultImage();
        std::unique_ptr<CSettingsPage> page(MakeSideKeyPage(image, nullptr));
        QVERIFY(kbd::ShowActive(page.get()));
        auto* shortPress = page->findChild<QComboBox*>("p3Short");
        auto* longPress = page->findChild<QComboBox*>("p3Long");
        QVERIFY(shortPress && longPress);
        QCOMPARE(shortPress->count(), 21);
        QCOMPARE(longPress->accessibleName(), QStringLiteral("P3 long press"));
        QCOMPARE(page->findChild<QComboBox*>("p4Long")->currentText(), QStringLiteral("Monitor"));

        QVERIFY(kbd::Choose(longPress, QStringLiteral("Monitor")));
        QCOMPARE(shortPress->currentText(), QStringLiteral("Monitor"));
        QVERIFY(kbd::Choose(shortPress, QStringLiteral("Scan")));
        QCOMPARE(longPress->currentText(), QStringLiteral("None"));
        QVERIFY(kbd::Choose(shortPress, QStringLiteral("Monitor")));
        QCOMPARE(longPress->currentText(), QStringLiteral("Monitor"));

        page->store();
        QCOMPARE(int(image.byte(0x1448)), 3);
        QCOMPARE(int(image.byte(0x1449)), 3);
    }

    // The three pages in a host, opened, each shown, and closed on a new codeplug without an
    // edit: no byte changes (P4's unpaired long press and the one-key rows keep theirs).
    void hostClosedWithoutAnEditChangesNothing()
    {
        Codeplug image = DefaultImage();
        const Codeplug before = image;
        {
            CTabHost host(QStringLiteral("Basic setting"), QStringLiteral("basicSettingDialog"));
            host.addPage(QStringLiteral("Basic"), MakeBasicPage(image, nullptr));
            host.addPage(QStringLiteral("One key"), MakeOneKeyPage(image, nullptr));
            host.addPage(QStringLiteral("Side Key"), MakeSideKeyPage(image, nullptr));
            host.start();
            QVERIFY(kbd::ShowActive(&host));
            kbd::ClickTab(host.tabs(), 1);
            kbd::ClickTab(host.tabs(), 2);
            host.close();
        }
        QStringList changed;
        for (int i = 0; i < kImageSize; ++i) {
            if (image.byte(i) != before.byte(i))
                changed << QString::asprintf("%04X=%02X", i, image.byte(i));
        }
        QCOMPARE(changed.join(' '), QString());
    }

    // The Basic page: the visible fields, the TOT group, no widget for a hidden field.
    void basicPageWidgets()
    {
        Codeplug image = DefaultImage();
        std::unique_ptr<CSettingsPage> page(MakeBasicPage(image, nullptr));
        auto* tot = page->findChild<QGroupBox*>("totGroup");
        QVERIFY(tot);
        for (const char* key : {"tot", "totPreAlert", "totRekeyTime", "totResetTime"})
            QVERIFY2(tot->findChild<QWidget*>(key), key);
        for (const char* key : {"sql", "ste", "apo", "wiredCopy", "lampMode", "gpsMessage", "gpsMessageTime",
                                "gpsContact"})
            QVERIFY2(page->findChild<QComboBox*>(key), key);
        for (const char* key : {"savingMode", "savingDelay", "wiredCopy2", "vox", "voxSense", "voxDelay"})
            QVERIFY2(!page->findChild<QWidget*>(key), key);
        QCOMPARE(page->findChild<QComboBox*>("gpsMessageTime")->count(), 256);
        QCOMPARE(page->findChild<QComboBox*>("gpsContact")->currentText(), QStringLiteral("Name 1"));
        // "Off" is longer than the two digits the box takes, and is shown whole.
        QCOMPARE(page->findChild<CNumberField*>("totPreAlert")->text(), QStringLiteral("Off"));
    }

    // TOT typed as 45 shows 30 when the field is left, and is stored so.
    void totTypedAndLeft()
    {
        Codeplug image = DefaultImage();
        std::unique_ptr<CSettingsPage> page(MakeBasicPage(image, nullptr));
        QVERIFY(kbd::ShowActive(page.get()));
        auto* tot = page->findChild<CNumberField*>("tot");
        QVERIFY(kbd::TypeInto(tot, QStringLiteral("45")));
        QCOMPARE(tot->text(), QStringLiteral("45"));
        QVERIFY(kbd::TabTo(page->findChild<QComboBox*>("sql")));
        QTRY_COMPARE(tot->text(), QStringLiteral("30"));
        QVERIFY(kbd::TabTo(tot));
        kbd::Key(Qt::Key_Down);
        QCOMPARE(tot->text(), QStringLiteral("Off"));
        kbd::Key(Qt::Key_Down);
        QCOMPARE(tot->text(), QStringLiteral("600"));
        page->store();
        QCOMPARE(int(image.word(0x1428)), 600);
    }
};

QTEST_MAIN(TestBasicPagesGui)
#include "test_basic_pages.moc"
