// The "Contact" page driven through its grid and buttons: edits refused and padded, the
// "All call" rule, Add / Insert / Delete with their states, and the store in name order.
#include <QtTest>

#include <QPushButton>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/contact_list.h"
#include "dpmr/contacts.h"
#include "dpmr_page_fixture.h"
#include "gui/dpmr/contact_page.h"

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

}  // namespace

class TestContactPage : public QObject {
    Q_OBJECT

    Codeplug image_;
    Shown<CContactPage> shown_;

    CGridCtrl* grid() const { return shown_.page->grid(); }
    QPushButton* button(const char* name) const { return shown_.page->findChild<QPushButton*>(name); }

private slots:
    void init()
    {
        image_ = TwoContacts();
        shown_.show(image_);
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
        for (const char* name : {"contactAdd", "contactInsert", "contactDelete"}) {
            QVERIFY2(button(name), name);
            QVERIFY(!button(name)->accessibleName().isEmpty());
        }
        QVERIFY(button("contactDelete")->isEnabled());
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
        QVERIFY(!grid()->editCell(2, 2));
        ChooseIn(grid(), 1, 3, "All call");  // only once
        QCOMPARE(grid()->cellText(1, 3), QString("Group call"));

        ChooseIn(grid(), 2, 3, "Group call");
        QCOMPARE(grid()->cellText(2, 2), QString("0000002"));
        QVERIFY(!grid()->isCellReadOnly(2, 2));
    }

    void addInsertDeleteAndStore()
    {
        button("contactAdd")->click();
        QCOMPARE(Column(grid(), 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(grid()->cellText(3, 1), QString("Name 1"));
        QCOMPARE(grid()->cellText(3, 2), QString("0000003"));
        QCOMPARE(grid()->cellText(3, 3), QString("Group call"));
        QCOMPARE(QString::fromStdString(image_.text(ContactSlotOffset(3) + 8, 8)), QString("Name 1"));

        FocusCell(grid(), 2, 1);
        button("contactInsert")->click();
        QCOMPARE(Column(grid(), 1), (QStringList{"Base", "Name 2", "Car", "Name 1"}));
        QCOMPARE(grid()->cellValue(2, 1), std::uint32_t(ContactSlotOffset(4)));

        FocusCell(grid(), 1, 2);
        button("contactDelete")->click();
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
            button("contactDelete")->click();
        }
        QVERIFY(!button("contactDelete")->isEnabled());
        while (grid()->rowCount() < 65)
            button("contactAdd")->click();
        QVERIFY(!button("contactAdd")->isEnabled());
        QVERIFY(!button("contactInsert")->isEnabled());
        QVERIFY(button("contactDelete")->isEnabled());
    }
};

QTEST_MAIN(TestContactPage)
#include "test_contact_page.moc"
