// The "dPMR" dialog through its real widgets: the tab host and its page table, Enter and Esc,
// the characters the code fields take, and the stun and active defaults from Program.ini.
// With DPMR_SCREENSHOT_DIR set (run under xvfb-run, also with QT_SCALE_FACTOR=2) the dialog is
// saved there as a picture to look at.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "gui/document/program_doc.h"
#include "gui/dpmr/dpmr_dialog.h"
#include "gui/settings/tab_host.h"
#include "keyboard.h"
#include "test_app_fixture.h"
#include "values/contacts.h"

namespace {

template <typename T>
T* Find(const QWidget& parent, const char* name)
{
    auto* w = parent.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("no widget %s", name);
    return w;
}

void Save(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("DPMR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    QTest::qWait(200);  // the lists size to their entries once the layout requests are handled
    window->grab().save(QDir(dir).filePath(name + QStringLiteral("-x") + scale + QStringLiteral(".png")));
}

// A document as File > New leaves it: the defaults, the table load and its checks.
struct Doc {
    CProgramDoc doc;
    Doc() { doc.OnNewDocument(QString()); }
};

// Tabs to a field, types over its text as a person does, then moves the focus on with Tab.
void TypeAndLeave(QLineEdit* edit, const QString& typed)
{
    QVERIFY(kbd::TypeInto(edit, typed));
    kbd::Key(Qt::Key_Tab);
}

}  // namespace

class TestDpmrDialog : public QObject {
    Q_OBJECT

private slots:
    void pageTableAndHost()
    {
        QStringList captions;
        for (const DpmrPageRow& row : DpmrPages())
            captions << QString::fromUtf8(row.caption);
        QCOMPARE(captions, (QStringList{"Basic", "Encrypt", "Contact", "Outbox", "Group rx"}));

        Doc d;
        const std::unique_ptr<QDialog> dialog = MakeDpmrDialog(d.doc, nullptr);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("dPMR"));
        QCOMPARE(dialog->objectName(), QStringLiteral("dpmrDialog"));
        auto* host = qobject_cast<CTabHost*>(dialog.get());
        QVERIFY(host);
        // Every page built so far has its tab, in table order.
        QStringList tabs;
        for (int i = 0; i < host->tabs()->count(); ++i)
            tabs << host->tabs()->tabText(i);
        QStringList built;
        for (const DpmrPageRow& row : DpmrPages()) {
            if (row.make)
                built << QString::fromUtf8(row.caption);
        }
        QCOMPARE(tabs, built);
        QCOMPARE(tabs.value(0), QStringLiteral("Basic"));

        // The rows out of reach have no widget; every field's label is its buddy.
        QWidget* page = host->tabs()->widget(0);
        for (const char* key : {"txPreCarrier", "voiceStore", "repeatMode"})
            QVERIFY2(!page->findChild<QWidget*>(QString::fromLatin1(key)), key);
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 13);
        for (QLabel* label : labels) {
            QVERIFY2(label->buddy(), qPrintable(label->text()));
            QCOMPARE(label->buddy()->accessibleName(), QString(label->text()).remove(QLatin1Char('&')));
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        Save(dialog.get(), QStringLiteral("dpmr-basic"));
    }

    // Enter never closes the host, from any kind of field; Esc closes it as "Close" does.
    void enterNeverClosesTheHostEscDoes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("text box") << "radioName";
        QTest::newRow("list") << "codecType";
        QTest::newRow("number") << "groupHoldTime";
    }
    void enterNeverClosesTheHostEscDoes()
    {
        QFETCH(QString, field);
        Doc d;
        const std::unique_ptr<QDialog> dialog = MakeDpmrDialog(d.doc, nullptr);
        QVERIFY(kbd::ShowActive(dialog.get()));
        auto* w = dialog->findChild<QWidget*>(field);
        QVERIFY(w);
        QVERIFY(kbd::TabTo(w));
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            kbd::Key(key);
            QVERIFY(dialog->isVisible());
        }
        QVERIFY(kbd::TypeInto(Find<QLineEdit>(*dialog, "radioName"), QStringLiteral("Base 1")));
        kbd::Key(Qt::Key_Escape);  // closes as "Close" does
        QVERIFY(!dialog->isVisible());
        QCOMPARE(d.doc.image().text(0x1520, 8), std::string("Base 1"));
    }

    void codeFieldsTakeOnlyCodeCharacters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // after leaving the field
        QTest::newRow("radio id upper-cased") << "radioId" << "a1b*#" << "A1B*#";
        QTest::newRow("radio id drops E, F and others") << "radioId" << "1e2f3x 4" << "1234";
        QTest::newRow("radio id limit") << "radioId" << "123456789" << "1234567";
        QTest::newRow("stun padded") << "stunCode" << "5" << "0000005";
        QTest::newRow("stun filtered then padded") << "stunCode" << "9z-8" << "0000098";
        QTest::newRow("active letters") << "activeCode" << "abcd" << "000ABCD";
        QTest::newRow("emergency reserved") << "emergencyCode" << "4000000" << "9999998";
        QTest::newRow("all code reserved") << "allCode" << "3000000" << "9999999";
        QTest::newRow("all code limit") << "allCode" << "123456789" << "1234567";
    }
    void codeFieldsTakeOnlyCodeCharacters()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Doc d;
        const std::unique_ptr<QDialog> dialog = MakeDpmrDialog(d.doc, nullptr);
        QVERIFY(kbd::ShowActive(dialog.get()));
        auto* edit = dialog->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        TypeAndLeave(edit, typed);
        QCOMPARE(edit->text(), shown);
        dialog->close();
        // What was shown is what the next load shows.
        const std::unique_ptr<QDialog> again = MakeDpmrDialog(d.doc, nullptr);
        QCOMPARE(again->findChild<QLineEdit*>(field)->text(), shown);
    }

    void stunAndActiveDefaultsComeFromProgramIni()
    {
        // A usable STUNCODE is taken; an ACTIVECODE that is itself reserved is not.
        apptest::Window w(QStringLiteral("[Setup]\nSTUNCODE=12a4567\nACTIVECODE=7000000\n"));
        QString stun, active;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("dpmrDialog"));
            QVERIFY(kbd::ShowActive(dialog));
            auto* stunEdit = Find<QLineEdit>(*dialog, "stunCode");
            auto* activeEdit = Find<QLineEdit>(*dialog, "activeCode");
            TypeAndLeave(stunEdit, QStringLiteral("1000000"));
            TypeAndLeave(activeEdit, QStringLiteral("2000000"));
            stun = stunEdit->text();
            active = activeEdit->text();
            dialog->close();
        });
        w.trigger("editDpmr");
        QCOMPARE(stun, QStringLiteral("12A4567"));
        QCOMPARE(active, QStringLiteral("7261945"));
        const dpmr::Codeplug& image = w.frame->document().image();
        QCOMPARE(image.dtmf(0x1538, 7), std::string("12A4567"));
        QCOMPARE(image.dtmf(0x1540, 7), std::string("7261945"));
    }

    void dpmrSitsBeforeVfoInTheEditMenu()
    {
        apptest::Window w;
        QStringList labels;
        for (const EditCommand& row : EditCommands())
            labels << QString::fromLatin1(row.objectName);
        const qsizetype at = labels.indexOf(QStringLiteral("editDpmr"));
        QVERIFY(at >= 0);
        QCOMPARE(labels.value(at + 1), QStringLiteral("editVfo"));
        QVERIFY(EditCommands()[static_cast<std::size_t>(at)].storeTableFirst);
        QCOMPARE(w.frame->action(QStringLiteral("editDpmr"))->text(), QStringLiteral("dP&MR"));
    }

    void allCallContactLocksAllowAllCall()
    {
        Doc d;
        dpmr::Codeplug& image = d.doc.image();
        image.setByte(dpmr::ContactSlotOffset(1) + 7, 0x02);  // the new codeplug's one contact
        const std::unique_ptr<QDialog> dialog = MakeDpmrDialog(d.doc, nullptr);
        auto* allow = Find<QComboBox>(*dialog, "allowAllCall");
        QVERIFY(allow);
        QVERIFY(!allow->isEnabled());
        QCOMPARE(allow->currentText(), QStringLiteral("On"));
    }

    // The Contact page's file buttons in the dialog: the export proposes a file beside the
    // codeplug's, and a list whose number holds a '*' goes out and comes back unchanged,
    // without a question.
    void contactListGoesOutAndComesBack()
    {
        QTemporaryDir dir;
        Doc d;
        d.doc.setFileName(dir.filePath(QStringLiteral("north.dat")));
        dpmr::Codeplug& image = d.doc.image();
        image.setByte(dpmr::ContactSlotOffset(1) + 2, 10);  // the new codeplug's one contact
        const std::unique_ptr<QDialog> dialog = MakeDpmrDialog(d.doc, nullptr);
        QVERIFY(kbd::ShowActive(dialog.get()));
        kbd::ClickTab(static_cast<CTabHost*>(dialog.get())->tabs(), 2);
        Save(dialog.get(), QStringLiteral("dpmr-contact"));

        const QString csv = dir.filePath(QStringLiteral("out.csv"));
        dpmr::gui::FileDialog::setNextFileName(csv);
        kbd::Click(Find<QPushButton>(*dialog, "contactExport"));
        QCOMPARE(dpmr::gui::FileDialog::lastOptions().proposedName, dir.filePath(QStringLiteral("north-contacts.csv")));
        QVERIFY2(apptest::ReadBytes(csv).contains(",00*"), apptest::ReadBytes(csv).constData());
        const dpmr::Codeplug exported = image;

        const int asked = dpmr::gui::MessageBox::shownCount();
        dpmr::gui::MessageBox::setNextAnswer(QMessageBox::No);  // should a box come up after all
        dpmr::gui::FileDialog::setNextFileName(csv);
        kbd::Click(Find<QPushButton>(*dialog, "contactImport"));
        dpmr::gui::MessageBox::clearNextAnswer();
        QCOMPARE(dpmr::gui::MessageBox::shownCount(), asked);
        dialog->close();
        QVERIFY(image == exported);
    }

    // An import puts contacts in other record slots. The "Group rx" page, loaded when the
    // dialog opened, must not write its old slot numbers back when the dialog closes: group
    // list 1 keeps naming Fleet, not the contact now in Fleet's old slot.
    void importedContactsKeepTheirGroupLists()
    {
        QTemporaryDir dir;
        Doc d;
        dpmr::Codeplug& image = d.doc.image();
        image.fill(0x1600, 0x80, 0xFF);
        const char* names[] = {"Base", "Fleet"};
        for (int i = 0; i < 2; ++i) {
            const int r = dpmr::ContactSlotOffset(i + 1);
            image.setWord(0x1600 + 2 * i, std::uint16_t(r));
            image.fill(r, 6, 0);
            image.setByte(r + 6, std::uint8_t(i + 1));
            image.setByte(r + 7, 0x01);
            image.setText(r + 8, 8, names[i], 8);
        }
        image.fill(0x2CC0, 8, 0xFF);
        image.setByte(0x2CC0, 2);  // Fleet
        const QString csv = dir.filePath(QStringLiteral("in.csv"));
        QVERIFY(apptest::WriteBytes(csv, "Name,Number,CallType\nFleet,5,Group call\nZulu,6,Group call\n"));

        const std::unique_ptr<QDialog> dialog = MakeDpmrDialog(d.doc, nullptr);
        QVERIFY(kbd::ShowActive(dialog.get()));
        kbd::ClickTab(static_cast<CTabHost*>(dialog.get())->tabs(), 2);
        dpmr::gui::FileDialog::setNextFileName(csv);
        kbd::Click(Find<QPushButton>(*dialog, "contactImport"));
        dialog->close();

        int fleet = 0, zulu = 0;
        for (const dpmr::Contact& c : dpmr::WalkContacts(image))
            (c.name == "Fleet" ? fleet : zulu) = c.slot;
        QVERIFY(fleet != 2);  // the import moved it, or this shows nothing
        QCOMPARE(zulu, 2);
        QCOMPARE(int(image.byte(0x2CC0)), fleet);
        QCOMPARE(int(image.byte(0x2CC1)), 0xFF);
    }

    // The whole dialog, all five pages shown, closed without an edit: no byte changes, also
    // where the pages show odd values another way (a message without its terminator, a call
    // type 3, a member that is no group call).
    void openAndCloseChangesNothing_data()
    {
        QTest::addColumn<bool>("odd");
        QTest::newRow("new codeplug") << false;
        QTest::newRow("odd contacts, lists, keys, messages") << true;
    }
    void openAndCloseChangesNothing()
    {
        QFETCH(bool, odd);
        Doc d;
        dpmr::Codeplug& image = d.doc.image();
        if (odd) {
            image.fill(0x1600, 0x80, 0xFF);
            image.setRange(0x1600, std::array<std::uint8_t, 6>{0x80, 0x16, 0x90, 0x16, 0x88, 0x16});
            image.setRange(0x1680, std::array<std::uint8_t, 8>{1, 2, 10, 4, 5, 6, 7, 0x01});  // '*' in the number
            image.setText(0x1688, 8, "Zed", 8);
            image.setRange(0x1690, std::array<std::uint8_t, 8>{0, 0, 0, 0, 0, 0, 9, 0x03});  // call type 3
            image.setText(0x1698, 8, "Alpha", 8);
            image.setRange(0x2CC0, std::array<std::uint8_t, 4>{1, 2, 70, 0xFF});  // single call, no slot
            image.setByte(0x0100 + 20, 1);
            image.setByte(0x0100 + 21, 33);  // a contact that is not listed
            image.setByte(0x1556, 0x0B);      // keys 1, 2 and 4 present
            image.setByte(0x1557, 0x00);
            image.fill(0x1A80, 128, 'A');      // a message slot without its terminator
            image.setRange(0x2280, std::array<std::uint8_t, 2>{0x80, 0x1A});
        }
        const auto openAndClose = [&d] {
            const std::unique_ptr<QDialog> dialog = MakeDpmrDialog(d.doc, nullptr);
            QVERIFY(kbd::ShowActive(dialog.get()));
            for (int tab = 0; tab < 5; ++tab)
                kbd::ClickTab(static_cast<CTabHost*>(dialog.get())->tabs(), tab);
            dialog->close();
        };
        const dpmr::Codeplug before = image;
        openAndClose();
        QVERIFY(image == before);
        QCOMPARE(static_cast<CTabHost*>(MakeDpmrDialog(d.doc, nullptr).get())->tabs()->count(), 5);
    }
};

APP_TEST_MAIN(TestDpmrDialog)
#include "test_dpmr_dialog.moc"
