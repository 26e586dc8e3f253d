// The "Group rx" page driven through its tree, list boxes and buttons: multi-selection
// moves, the button states, and the store of the shown list when the tree moves on.
#include <QtTest>

#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/group_lists.h"
#include "dpmr_page_fixture.h"
#include "gui/dpmr/group_rx_page.h"
#include "values/contacts.h"

using namespace dpmr;
using namespace dpmrtest;

namespace {

// Ten "Group call" contacts "G1".."G10" in slots 1..10 and a "Single call" one in slot 11;
// list 1 holds slots 1..5, list 2 slot 9.
Codeplug Image()
{
    Codeplug image;
    for (int slot = 1; slot <= 11; ++slot) {
        // Each contact-index word from kContactIndex onward holds the offset of its slot's record.
        const int r = ContactSlotOffset(slot);
        image.setWord(off::kContactIndex + 2 * (slot - 1), std::uint16_t(r));
        image.fill(r, 7, 0);
        // Byte 7 is 0 for slot 11 and 1 for slots 1 to 10, and the name goes at r + 8.
        image.setByte(r + 7, slot == 11 ? 0 : 1);
        image.setText(r + 8, 8, "G" + std::to_string(slot), 8);
    }
    // Group list 1 holds slot numbers 1 to 5 as bytes; list 2 holds the single byte 9.
    image.setRange(GroupListOffset(1), std::vector<std::uint8_t>{1, 2, 3, 4, 5});
    image.setByte(GroupListOffset(2), 9);
    return image;
}

QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Returns indexes in list order, so the comparisons do not depend on the order items were selected
// in.
QList<int> SelectedRows(const QListWidget* list)
{
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            rows << i;
    }
    return rows;
}

// Selects rows as a person does: a click on the first, Ctrl+click on the others.
void Select(QListWidget* list, const QList<int>& rows)
{
    // The first click, without a modifier, replaces any earlier selection, and each Ctrl+click
    // adds one row.
    for (int i = 0; i < rows.size(); ++i) {
        const QRect at = list->visualItemRect(list->item(rows[i]));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                          at.center());
    }
    QCOMPARE(SelectedRows(list), rows);
}

}  // namespace

class TestGroupRxPage : public QObject {
    Q_OBJECT

    Codeplug image_;
    Shown<CGroupRxPage> shown_;

    QListWidget* candidates() const { return shown_.page->candidates(); }
    QListWidget* members() const { return shown_.page->members(); }
    QPushButton* button(const char* name) const { return shown_.page->findChild<QPushButton*>(name); }
    // Returned in the order Add, Delete, Up, Down, which the QList<bool> comparisons follow.
    QList<bool> states() const
    {
        return {button("groupRxAdd")->isEnabled(), button("groupRxDelete")->isEnabled(),
                button("groupRxUp")->isEnabled(), button("groupRxDown")->isEnabled()};
    }

private slots:
    void init()
    {
        // Fresh image for every test. treeMoveStoresTheShownList reads image_ back, so the page's
        // stores must land in this member.
        image_ = Image();
        shown_.show(image_);
    }
    void cleanup() { shown_.window.reset(); }

    void showsListOne()
    {
        // The tree offers 16 group lists.
        QCOMPARE(shown_.page->tree()->topLevelItemCount(), 16);
        QCOMPARE(shown_.page->tree()->topLevelItem(15)->text(0), QString("Group rx 16"));
        QCOMPARE(shown_.page->tree()->currentItem()->text(0), QString("Group rx 1"));
        QCOMPARE(Texts(members()), (QStringList{"G1", "G2", "G3", "G4", "G5"}));
        // Candidates are the Group call contacts not in the list, G6 to G10. The Single call
        // contact in slot 11 is never offered.
        QCOMPARE(Texts(candidates()), (QStringList{"G6", "G7", "G8", "G9", "G10"}));
        // Each item carries its contact slot number in Qt::UserRole.
        QCOMPARE(members()->item(0)->data(Qt::UserRole).toInt(), 1);
        QCOMPARE(SelectedRows(members()), QList<int>{0});
        QCOMPARE(SelectedRows(candidates()), QList<int>{0});
        // Member 1 selected: up is blocked, the rest may go.
        QCOMPARE(states(), (QList<bool>{true, true, false, true}));
        for (QWidget* w : {static_cast<QWidget*>(members()), static_cast<QWidget*>(candidates()),
                           static_cast<QWidget*>(shown_.page->tree())})
            QVERIFY(!w->accessibleName().isEmpty());
    }

    void blockMovesUpAndDown()
    {
        Select(members(), {1, 2});
        QCOMPARE(states(), (QList<bool>{true, true, true, true}));
        // Up moves the selected rows as one block: G2 and G3 go above G1 and stay selected.
        kbd::Click(button("groupRxUp"));
        QCOMPARE(Texts(members()), (QStringList{"G2", "G3", "G1", "G4", "G5"}));
        QCOMPARE(SelectedRows(members()), (QList<int>{0, 1}));
        QVERIFY(!button("groupRxUp")->isEnabled());
        kbd::Click(button("groupRxDown"));
        kbd::Click(button("groupRxDown"));
        // Two Down presses move the block from rows 0 and 1 to rows 2 and 3.
        QCOMPARE(Texts(members()), (QStringList{"G1", "G4", "G2", "G3", "G5"}));
        QCOMPARE(SelectedRows(members()), (QList<int>{2, 3}));
    }

    void addStopsAtEightAndDeleteGivesBack()
    {
        // Four candidates are selected, but a list holds at most 8 members, so G6, G7 and G8 are
        // added and G9 stays.
        Select(candidates(), {0, 1, 2, 3});
        kbd::Click(button("groupRxAdd"));
        QCOMPARE(Texts(members()), (QStringList{"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8"}));
        // The members just added become the selection.
        QCOMPARE(SelectedRows(members()), (QList<int>{5, 6, 7}));
        QCOMPARE(Texts(candidates()), (QStringList{"G9", "G10"}));
        QVERIFY(!button("groupRxAdd")->isEnabled());

        Select(members(), {0, 7});
        kbd::Click(button("groupRxDelete"));
        QCOMPARE(Texts(members()), (QStringList{"G2", "G3", "G4", "G5", "G6", "G7"}));
        // Deleted members go to the end of the candidates, G8 then G1, and become the selection
        // there.
        QCOMPARE(Texts(candidates()), (QStringList{"G9", "G10", "G8", "G1"}));
        QCOMPARE(SelectedRows(candidates()), (QList<int>{2, 3}));
        QVERIFY(button("groupRxAdd")->isEnabled());
    }

    // Moving to another list stores the shown one first; store() writes the shown list.
    void treeMoveStoresTheShownList()
    {
        // Removes G5, leaving list 1 with four members.
        Select(members(), {4});
        kbd::Click(button("groupRxDelete"));
        QVERIFY(kbd::TabTo(shown_.page->tree()));
        kbd::Key(Qt::Key_Down);
        QCOMPARE(shown_.page->tree()->currentItem()->text(0), QString("Group rx 2"));
        // List 1 is written before the tree moves on: its fifth byte becomes 0xFF, and its fourth
        // still holds slot 4.
        QCOMPARE(int(image_.byte(GroupListOffset(1) + 4)), 0xFF);
        QCOMPARE(int(image_.byte(GroupListOffset(1) + 3)), 4);
        QCOMPARE(Texts(members()), QStringList{"G9"});
        // Every group contact except list 2's G9 is a candidate.
        QCOMPARE(Texts(candidates()).size(), 9);

        Select(candidates(), {0});
        kbd::Click(button("groupRxAdd"));
        // store() writes the shown list without a tree move: slot 9, then the added slot 1, then
        // 0xFF.
        shown_.page->store();
        QCOMPARE(int(image_.byte(GroupListOffset(2))), 9);
        QCOMPARE(int(image_.byte(GroupListOffset(2) + 1)), 1);
        QCOMPARE(int(image_.byte(GroupListOffset(2) + 2)), 0xFF);
    }
};

QTEST_MAIN(TestGroupRxPage)
#include "test_group_rx_page.moc"
