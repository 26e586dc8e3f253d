// The "Contact" page driven through its grid and buttons: edits refused and padded, the
// "All call" rule, Add / Insert / Delete with their states, the store in name order, and the
// exchange with CSV files through "Import..." and "Export...".
#include <QtTest>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/contact_list.h"
#include "dpmr_page_fixture.h"
#include "gui/common/file_dialog.h"
#include "gui/common/message_box.h"
#include "gui/dpmr/contact_page.h"
#include "values/contacts.h"

using namespace dpmr;
using namespace dpmrtest;

namespace {

// Contacts "Base" 0000001 (slot 1) and "Car" 0000002 (slot 2), both "Group call"; the "All
// code" is 7654321 and "Allow all call" is off.
Codeplug TwoContacts()
{
    Codeplug image;
    const char* names[] = {"Base", "Car"};
    for (int i = 0; i < 2; ++i) {
        const int r = ContactSlotOffset(i + 1);
        image.setWord(off::kContactIndex + 2 * i, std::uint16_t(r));
        image.fill(r, 6, 0);
        image.setByte(r + 6, std::uint8_t(i + 1));
        image.setByte(r + 7, 1);
        image.setText(r + 8, 8, names[i], 8);
    }
    image.setDtmf(contactlist::kAllCode, 7, "7654321");
    image.setByte(contactlist::kAllowAllCall, 0);
    return image;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Name|Number|Type of every row shown.
QStringList RowsShown(const CGridCtrl* grid)
{
    QStringList rows;
    for (int r = 1; r < grid->rowCount(); ++r)
        rows << grid->cellText(r, 1) + "|" + grid->cellText(r, 2) + "|" + grid->cellText(r, 3);
    return rows;
}

}  // namespace

class TestContactPage : public QObject {
    Q_OBJECT

    Codeplug image_;
    Shown<CContactPage> shown_;
    std::unique_ptr<QTemporaryDir> dir_;

    CGridCtrl* grid() const { return shown_.page->grid(); }
    QPushButton* button(const char* name) const { return shown_.page->findChild<QPushButton*>(name); }
    QString path(const char* name) const { return dir_->filePath(QString::fromLatin1(name)); }

    // "Import..." with the file dialog answered by `file` and the question (if one is asked)
    // by `answer`.
    void importFile(const QString& file, QMessageBox::StandardButton answer = QMessageBox::NoButton)
    {
        gui::FileDialog::setNextFileName(file);
        if (answer != QMessageBox::NoButton)
            gui::MessageBox::setNextAnswer(answer);
        const int shownBefore = gui::MessageBox::shownCount();
        kbd::Click(button("contactImport"));
        QCOMPARE(gui::MessageBox::shownCount(), shownBefore + (answer == QMessageBox::NoButton ? 0 : 1));
    }

private slots:
    void init()
    {
        image_ = TwoContacts();
        shown_.show(image_);
        dir_ = std::make_unique<QTemporaryDir>();
        gui::FileDialog::clearNextFileName();
        gui::MessageBox::clearNextAnswer();
    }
    void cleanup() { shown_.window.reset(); }

    void showsTheListWithNamedControls()
    {
        QCOMPARE(grid()->rowCount(), 3);
        QCOMPARE(grid()->cellText(0, 1), QString("Name"));
        QCOMPARE(Column(grid(), 0), (QStringList{"1", "2"}));
        QCOMPARE(Column(grid(), 1), (QStringList{"Base", "Car"}));
        QCOMPARE(Column(grid(), 2), (QStringList{"0000001", "0000002"}));
        QCOMPARE(Column(grid(), 3), (QStringList{"Group call", "Group call"}));
        QCOMPARE(grid()->cellValue(2, 1), std::uint32_t(ContactSlotOffset(2)));
        for (const char* name : {"contactAdd", "contactInsert", "contactDelete", "contactImport", "contactExport"}) {
            QVERIFY2(button(name), name);
            QVERIFY(!button(name)->accessibleName().isEmpty());
        }
        QVERIFY(button("contactDelete")->isEnabled());

        // Tab walks from the grid through the row buttons to the file buttons.
        QStringList order;
        for (QWidget* w = grid()->view()->nextInFocusChain(); w != grid()->view() && order.size() < 12;
             w = w->nextInFocusChain()) {
            if (qobject_cast<QPushButton*>(w))
                order << w->objectName();
        }
        QCOMPARE(order.mid(0, 5),
                 (QStringList{"contactAdd", "contactInsert", "contactDelete", "contactImport", "contactExport"}));
    }

    // Each edit on row 1 through the grid's editors, as typed.
    void edits_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        QTest::newRow("name of the other contact refused") << 1 << "Car" << "Base";
        QTest::newRow("new name") << 1 << "abc" << "abc";
        QTest::newRow("number padded") << 2 << "42" << "0000042";
        QTest::newRow("number of the other contact refused") << 2 << "2" << "0000001";
        QTest::newRow("letters never reach the number") << 2 << "4x2" << "0000042";
        QTest::newRow("all call while not allowed refused") << 3 << "All call" << "Group call";
        QTest::newRow("type not in the list refused") << 3 << "Any call" << "Group call";
        QTest::newRow("single call") << 3 << "Single call" << "Single call";
    }
    void edits()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        if (column == 3)
            ChooseIn(grid(), 1, column, typed);
        else
            TypeInto(grid(), 1, column, typed);
        QTEST(grid()->cellText(1, column), "shown");
        QCOMPARE(grid()->cellText(2, 1), QString("Car"));
    }

    // An eighth digit typed into Number is not taken, and the note under the grid says why
    // while the number is typed.
    void eighthDigitIsExplained()
    {
        FocusCell(grid(), 1, 2);
        Press(QStringLiteral("1234567"));
        QVERIFY(grid()->statusText().isEmpty());
        Press(QStringLiteral("8"));
        QCOMPARE(grid()->statusText(), QStringLiteral("Number holds at most 7 digits."));
        Press(QStringLiteral("\r"));
        QCOMPARE(grid()->cellText(1, 2), QStringLiteral("1234567"));
    }

    // "Allow all call" switched on elsewhere and the tab entered again: "All call" takes the
    // "All code" and locks the number; going back gives a fresh number.
    void allCallAfterItIsAllowed()
    {
        image_.setBit(contactlist::kAllowAllCall, contactlist::kAllowAllCallBit, true);
        shown_.page->load();
        ChooseIn(grid(), 2, 3, "All call");
        QCOMPARE(grid()->cellText(2, 3), QString("All call"));
        QCOMPARE(grid()->cellText(2, 2), QString("7654321"));
        QVERIFY(grid()->isCellReadOnly(2, 2));
        QVERIFY(!EditorOpensOn(grid(), 2, 2));
        ChooseIn(grid(), 1, 3, "All call");  // only once
        QCOMPARE(grid()->cellText(1, 3), QString("Group call"));

        ChooseIn(grid(), 2, 3, "Group call");
        QCOMPARE(grid()->cellText(2, 2), QString("0000002"));
        QVERIFY(!grid()->isCellReadOnly(2, 2));
    }

    void addInsertDeleteAndStore()
    {
        kbd::Click(button("contactAdd"));
        QCOMPARE(Column(grid(), 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(grid()->cellText(3, 1), QString("Name 1"));
        QCOMPARE(grid()->cellText(3, 2), QString("0000003"));
        QCOMPARE(grid()->cellText(3, 3), QString("Group call"));
        QCOMPARE(QString::fromStdString(image_.text(ContactSlotOffset(3) + 8, 8)), QString("Name 1"));

        FocusCell(grid(), 2, 1);
        kbd::Click(button("contactInsert"));
        QCOMPARE(Column(grid(), 1), (QStringList{"Base", "Name 2", "Car", "Name 1"}));
        QCOMPARE(grid()->cellValue(2, 1), std::uint32_t(ContactSlotOffset(4)));

        FocusCell(grid(), 1, 2);
        kbd::Click(button("contactDelete"));
        QCOMPARE(Column(grid(), 1), (QStringList{"Name 2", "Car", "Name 1"}));
        QCOMPARE(int(image_.byte(ContactSlotOffset(1))), 0xFF);  // wiped at once

        TypeInto(grid(), 2, 1, "Able");
        shown_.page->store();
        QCOMPARE(Column(grid(), 1), (QStringList{"Able", "Name 1", "Name 2"}));
        QCOMPARE(Column(grid(), 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(int(image_.word(off::kContactIndex)), ContactSlotOffset(2));
        QCOMPARE(int(image_.word(off::kContactIndex + 6)), 0xFFFF);

        while (grid()->rowCount() > 2) {
            FocusCell(grid(), 1, 1);
            kbd::Click(button("contactDelete"));
        }
        QVERIFY(!button("contactDelete")->isEnabled());
        while (grid()->rowCount() < 65)
            kbd::Click(button("contactAdd"));
        QVERIFY(!button("contactAdd")->isEnabled());
        QVERIFY(!button("contactInsert")->isEnabled());
        QVERIFY(button("contactDelete")->isEnabled());
    }

    // Export writes what the page shows, edits not yet stored included, as the page stores
    // it: in name order, which the page then shows too. Cancel writes nothing; a file that
    // cannot be written is reported.
    void exportWritesTheShownList()
    {
        TypeInto(grid(), 2, 1, "Able");
        TypeInto(grid(), 2, 2, "42");
        const QString csv = path("out.csv");

        gui::FileDialog::setNextFileName(QString());
        kbd::Click(button("contactExport"));
        QVERIFY(!QFile::exists(csv));
        QCOMPARE(Column(grid(), 1), (QStringList{"Base", "Able"}));

        gui::FileDialog::setNextFileName(csv);
        kbd::Click(button("contactExport"));
        QVERIFY(gui::FileDialog::lastOptions().filters.contains("CSV files (*.csv)"));
        QCOMPARE(ReadFile(csv), QByteArray("Name,Number,CallType\r\n"
                                           "Able,0000042,Group call\r\n"
                                           "Base,0000001,Group call\r\n"));
        QCOMPARE(RowsShown(grid()), (QStringList{"Able|0000042|Group call", "Base|0000001|Group call"}));

        gui::FileDialog::setNextFileName(path("no-such-folder/out.csv"));
        gui::MessageBox::setNextAnswer(QMessageBox::Ok);
        kbd::Click(button("contactExport"));
        QVERIFY(gui::MessageBox::lastText().startsWith("The contact list could not be saved."));
    }

    // A file the list's rules take replaces the list shown, and the image with it; a file
    // that cannot be read changes nothing.
    void importReplacesTheList()
    {
        const QString csv = path("in.csv");
        QVERIFY(WriteFile(csv, "Name,Number,CallType\r\nZed,77,Private call\r\nAda,5,Group call\r\n"));
        importFile(csv);
        QCOMPARE(RowsShown(grid()), (QStringList{"Ada|0000005|Group call", "Zed|0000077|Single call"}));
        QCOMPARE(Column(grid(), 0), (QStringList{"1", "2"}));
        ContactList stored;
        stored.load(image_);
        QCOMPARE(int(stored.rows().size()), 2);
        QCOMPARE(QString::fromStdString(stored.rows()[1].name), QString("Zed"));

        const Codeplug before = image_;
        importFile(path("missing.csv"), QMessageBox::Ok);
        QVERIFY(gui::MessageBox::lastText().startsWith("The contact list could not be read."));
        QVERIFY(image_ == before);
        QCOMPARE(RowsShown(grid()), (QStringList{"Ada|0000005|Group call", "Zed|0000077|Single call"}));
    }

    // Refused rows are all listed with their lines and the person is asked: No leaves the
    // image and the rows shown (an edit not yet stored included) as they were, Yes imports
    // the other rows. A file of which no row can be taken is only reported.
    void importAsksAboutRefusedRows()
    {
        TypeInto(grid(), 2, 1, "Cab");
        const Codeplug before = image_;
        const QString csv = path("in.csv");
        QVERIFY(WriteFile(csv, "Name,Number,CallType\nA,1,Group call\nA,2,Group call\nB,12a,Group call\n"
                               "C,3,Private call\n"));

        importFile(csv, QMessageBox::No);
        const QString asked = gui::MessageBox::lastText();
        QVERIFY2(asked.contains("2 of the 4 rows of in.csv cannot be imported."), qPrintable(asked));
        QVERIFY2(asked.contains("Line 3: Name \"A\" is already given on line 2.\n"
                                "Line 4: Number \"12a\" holds characters other than digits and *."),
                 qPrintable(asked));
        QVERIFY(image_ == before);
        QCOMPARE(Column(grid(), 1), (QStringList{"Base", "Cab"}));

        importFile(csv, QMessageBox::Yes);
        QCOMPARE(RowsShown(grid()), (QStringList{"A|0000001|Group call", "C|0000003|Single call"}));

        QVERIFY(WriteFile(csv, "Name,Number,CallType\nX,,Group call\n"));
        const Codeplug now = image_;
        importFile(csv, QMessageBox::Ok);
        QVERIFY(gui::MessageBox::lastText().contains("Line 2: Number is empty."));
        QVERIFY(image_ == now);
    }
};

QTEST_MAIN(TestContactPage)
#include "test_contact_page.moc"
