// The group receive list page's working copy: candidates and members, the moves between
// and within them, the button states and the store of the shown list.
#include <QtTest>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/group_lists.h"
#include "values/contacts.h"

using namespace dpmr;

namespace {

// Contacts in slots 1..count listed in order, named "C<slot>"; the slots in singleCalls are
// "Single call", the others "Group call".
Codeplug ImageWithContacts(int count, const QList<int>& singleCalls = {})
{
    Codeplug image;
    for (int slot = 1; slot <= count; ++slot) {
        // Each index entry, counted from slot 1, holds the offset of that slot's record as a word,
        // so the index lists slots 1..count in order.
        const int r = ContactSlotOffset(slot);
        image.setWord(off::kContactIndex + 2 * (slot - 1), std::uint16_t(r));
        // Bytes 0-6 of the record are zeroed and byte 7 holds the call type, 0 for a slot in
        // singleCalls and 1 otherwise; the name is written from byte 8.
        image.fill(r, 7, 0);
        image.setByte(r + 7, singleCalls.contains(slot) ? 0 : 1);
        image.setText(r + 8, 8, "C" + std::to_string(slot), 8);
    }
    return image;
}

// Writes one slot number per byte from the list's offset and leaves the bytes after them
// untouched, so a caller that wants the walk to stop early must write the 0 itself.
void SetMembers(Codeplug& image, int list, const QList<int>& slotList)
{
    for (int i = 0; i < slotList.size(); ++i)
        image.setByte(GroupListOffset(list) + i, std::uint8_t(slotList[i]));
}

// Slot numbers in row order, so one QCOMPARE checks both which entries are shown and their order.
QList<int> Slots(const std::vector<GroupEntry>& entries)
{
    QList<int> slotList;
    for (const GroupEntry& e : entries)
        slotList << e.slot;
    return slotList;
}

// Row indexes whose selected flag is set, in ascending order.
QList<int> Selected(const std::vector<GroupEntry>& entries)
{
    QList<int> rows;
    for (int i = 0; i < int(entries.size()); ++i) {
        if (entries[std::size_t(i)].selected)
            rows << i;
    }
    return rows;
}

// selectMembers and selectCandidates take a std::vector of rows.
std::vector<int> Indexes(const QList<int>& rows)
{
    return std::vector<int>(rows.begin(), rows.end());
}

}  // namespace

// Each slot builds its own image and editor, so no state passes from one test to the next.
class TestGroupLists : public QObject {
    Q_OBJECT

private slots:
    void showListsMembersAndCandidates()
    {
        Codeplug image = ImageWithContacts(6, {4});
        // Offset 12 is the seventh index entry, which points at slot 2's record again; with slot 4
        // a single call and slot 5 a member, the candidates are 1, 2, 3 and 6.
        image.setWord(off::kContactIndex + 12, std::uint16_t(ContactSlotOffset(2)));  // slot 2 listed twice
        // Member 5, a member above 64 and a free slot; the walk ends at 0.
        SetMembers(image, 3, {5, 0x50, 20, 0, 1});
        GroupListEditor editor;
        editor.show(image, 3);
        QCOMPARE(Slots(editor.members()), (QList<int>{5, 0x50, 20}));
        QCOMPARE(editor.members()[0].name, std::string("C5"));
        QCOMPARE(editor.members()[1].name, std::string());  // names no slot
        QCOMPARE(Slots(editor.candidates()), (QList<int>{1, 2, 3, 6}));  // each once, no single call
        // After show, the first row of each list is selected.
        QCOMPARE(Selected(editor.members()), QList<int>{0});
        QCOMPARE(Selected(editor.candidates()), QList<int>{0});

        // Without an edit the store writes nothing; once edited (a member moved down and
        // back), it leaves out what the contact list's store would drop.
        const Codeplug shown = image;
        editor.store(image);
        QVERIFY(image == shown);
        // Down then Up gives back the same order but counts as an edit, so the next store writes.
        editor.moveDown();
        editor.moveUp();
        QCOMPARE(Slots(editor.members()), (QList<int>{5, 0x50, 20}));
        // Of 5, 0x50 and 20 only 5 is written; 0x50 is above 64 and slot 20 holds no contact. The
        // other seven of the list's eight bytes become 0xFF.
        editor.store(image);
        QCOMPARE(int(image.byte(GroupListOffset(3))), 5);
        for (int i = 1; i < 8; ++i)
            QCOMPARE(int(image.byte(GroupListOffset(3) + i)), 0xFF);
    }

    // List 1 gets no members here, so only Add is enabled, with all three contacts offered.
    void emptyListButtons()
    {
        const Codeplug image = ImageWithContacts(3);
        GroupListEditor editor;
        editor.show(image, 1);
        QVERIFY(editor.members().empty());
        QCOMPARE(editor.candidates().size(), std::size_t(3));
        QVERIFY(editor.canAdd());
        QVERIFY(!editor.canDelete());
        QVERIFY(!editor.canMoveUp());
        QVERIFY(!editor.canMoveDown());
    }

    // Up and Down on a list of five members (slots 1..5), with the given members selected.
    void moves_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QList<int>>("selectedAfter");

        // Rows 1 and 2 (slots 2 and 3) pass slot 1 together, giving 2, 3, 1, 4, 5, and the
        // selection follows them to rows 0 and 1.
        QTest::newRow("block up") << QList<int>{1, 2} << true << QList<int>{2, 3, 1, 4, 5} << QList<int>{0, 1};
        QTest::newRow("block down") << QList<int>{1, 2} << false << QList<int>{1, 4, 2, 3, 5} << QList<int>{2, 3};
        QTest::newRow("two apart up") << QList<int>{1, 3} << true << QList<int>{2, 1, 4, 3, 5} << QList<int>{0, 2};
        // Row 0 cannot rise, so row 1 stays below it; only row 3 moves, giving 1, 2, 4, 3, 5 with
        // rows 0-2 selected.
        QTest::newRow("top kept in order") << QList<int>{0, 1, 3} << true << QList<int>{1, 2, 4, 3, 5}
                                          << QList<int>{0, 1, 2};
        QTest::newRow("bottom kept in order") << QList<int>{1, 3, 4} << false << QList<int>{1, 3, 2, 4, 5}
                                             << QList<int>{2, 3, 4};
        QTest::newRow("block at top does not move") << QList<int>{0, 1} << true << QList<int>{1, 2, 3, 4, 5}
                                                   << QList<int>{0, 1};
        QTest::newRow("last one down does not move") << QList<int>{4} << false << QList<int>{1, 2, 3, 4, 5}
                                                     << QList<int>{4};
    }
    void moves()
    {
        QFETCH(QList<int>, selected);
        QFETCH(bool, up);

        Codeplug image = ImageWithContacts(5);
        SetMembers(image, 2, {1, 2, 3, 4, 5});
        GroupListEditor editor;
        editor.show(image, 2);
        editor.selectMembers(Indexes(selected));
        // True when the selection is one unbroken run touching the end it moves toward; for {0, 1}
        // up, first is 0 and last is 1 == 2 - 1. For {0, 1, 3}, last is 3, not 2, so Up is
        // enabled.
        const bool blockAtEnd = up ? selected.first() == 0 && selected.last() == selected.size() - 1
                                   : selected.last() == 4 && selected.first() == 5 - selected.size();
        QCOMPARE(up ? editor.canMoveUp() : editor.canMoveDown(), !blockAtEnd);
        up ? editor.moveUp() : editor.moveDown();
        QTEST(Slots(editor.members()), "order");
        QTEST(Selected(editor.members()), "selectedAfter");

        // The store writes the new order into the first five bytes and 0xFF into the sixth.
        editor.store(image);
        QFETCH(QList<int>, order);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(int(image.byte(GroupListOffset(2) + i)), order[i]);
        QCOMPARE(int(image.byte(GroupListOffset(2) + 5)), 0xFF);
    }

    void addStopsAtEight()
    {
        Codeplug image = ImageWithContacts(10);
        SetMembers(image, 1, {1, 2, 3, 4, 5, 6});
        GroupListEditor editor;
        editor.show(image, 1);
        QCOMPARE(Slots(editor.candidates()), (QList<int>{7, 8, 9, 10}));
        // Rows 1-3 are slots 8, 9 and 10; six members plus two reach eight, so slot 10 is not
        // added.
        editor.selectCandidates({1, 2, 3});
        QVERIFY(editor.canAdd());
        editor.addSelected();
        QCOMPARE(Slots(editor.members()), (QList<int>{1, 2, 3, 4, 5, 6, 8, 9}));
        QCOMPARE(Selected(editor.members()), (QList<int>{6, 7}));
        // The ninth stays; the candidate above the first moved one is selected.
        QCOMPARE(Slots(editor.candidates()), (QList<int>{7, 10}));
        QCOMPARE(Selected(editor.candidates()), QList<int>{0});
        // At eight members Add is disabled even though candidates remain.
        QVERIFY(!editor.canAdd());

        editor.store(image);
        // The eighth member byte holds 9.
        QCOMPARE(int(image.byte(GroupListOffset(1) + 7)), 9);
    }

    void deleteMovesToTheCandidates()
    {
        Codeplug image = ImageWithContacts(6);
        SetMembers(image, 1, {1, 2, 3, 4});
        GroupListEditor editor;
        editor.show(image, 1);
        // Rows 1 and 3 are slots 2 and 4; slot 4 is handled first, so it goes to the end before
        // slot 2.
        editor.selectMembers({1, 3});
        editor.removeSelected();
        QCOMPARE(Slots(editor.members()), (QList<int>{1, 3}));
        QCOMPARE(Selected(editor.members()), QList<int>{0});
        // Bottom to top, each to the end of the candidates, selected there.
        QCOMPARE(Slots(editor.candidates()), (QList<int>{5, 6, 4, 2}));
        QCOMPARE(Selected(editor.candidates()), (QList<int>{2, 3}));

        // Removing every member disables Delete, and the store writes 0xFF into the list's first
        // byte.
        editor.selectMembers({0, 1});
        editor.removeSelected();
        QVERIFY(editor.members().empty());
        QVERIFY(!editor.canDelete());
        editor.store(image);
        QCOMPARE(int(image.byte(GroupListOffset(1))), 0xFF);
    }
};

// No QApplication is created; the editor is exercised without widgets.
QTEST_APPLESS_MAIN(TestGroupLists)
#include "test_group_lists.moc"
