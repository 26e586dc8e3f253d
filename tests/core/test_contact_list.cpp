// The contact page's working list: Add and Insert, the edit rules, the store in name order
// with its index table, and the repairs of channel, VFO and group list references.
#include <QtTest>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/contact_list.h"
#include "operations/new_codeplug.h"
#include "values/contacts.h"

using namespace dpmr;

namespace {

// One contact to plant in an image. In these tests the type byte is 0 for a single call, 1 for a
// group call and 2 for an all call, and 3 loads with no type text.
struct Fixture {
    int slot;
    const char* name;
    const char* digits;  // one character per number byte: '0'-'9', '*' for 10, '-' for 0xFF
    int type;
};

// Offset of a contact slot's 16-byte record. Bytes 0 to 6 hold the number digits, byte 7 the type,
// and the name starts at byte 8.
int Record(int slot)
{
    return ContactSlotOffset(slot);
}

// Offset of one byte in a channel record, with channels counted from 1. For example, channel 2,
// byte 21 lies kChannelRecordSize + 21 bytes past kChannels. In these tests byte 20 holds the
// group list number and byte 21 the contact slot.
int ChannelByte(int channel, int byte)
{
    return off::kChannels + off::kChannelRecordSize * (channel - 1) + byte;
}

// Lists the contacts in the index table in the given order.
Codeplug ImageWith(const std::vector<Fixture>& contacts)
{
    // The image starts as a default Codeplug. Only each fixture's index word, digits, type byte
    // and name are written over it.
    Codeplug image;
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        const Fixture& c = contacts[i];
        const int r = Record(c.slot);
        // Each index entry is a 16-bit word holding the record offset itself, not the slot number.
        // Entry i sits 2*i bytes into the table.
        image.setWord(off::kContactIndex + 2 * int(i), std::uint16_t(r));
        // Digits stop at the end of the string or after seven. So "42" writes only bytes 0 and 1
        // and leaves bytes 2 to 6 as they were.
        for (int d = 0; d < 7 && c.digits[d]; ++d) {
            const char ch = c.digits[d];
            // '*' becomes byte 10 and '-' becomes 0xFF; any other character is taken as a decimal
            // digit. So "12*4" writes 1, 2, 10, 4.
            image.setByte(r + d, ch == '*' ? 10 : ch == '-' ? 0xFF : std::uint8_t(ch - '0'));
        }
        image.setByte(r + 7, std::uint8_t(c.type));
        image.setText(r + 8, 8, c.name, 8);
    }
    return image;
}

// Copies length bytes starting at offset, so record bytes can be compared with QByteArray literals
// that contain NUL bytes.
QByteArray Bytes(const Codeplug& image, int offset, int length)
{
    const auto span = image.range(offset, length);
    return QByteArray(reinterpret_cast<const char*>(span.data()), length);
}

// The offsets where two images differ.
QList<int> Changed(const Codeplug& a, const Codeplug& b)
{
    // Walks the whole image, so the result lists every differing offset in ascending order.
    QList<int> offsets;
    for (int i = 0; i < kImageSize; ++i) {
        if (a.byte(i) != b.byte(i))
            offsets << i;
    }
    return offsets;
}

// Row names in list order, as they stand after load or store.
QStringList Names(const ContactList& list)
{
    QStringList names;
    for (const ContactRow& row : list.rows())
        names << QString::fromStdString(row.name);
    return names;
}

// The person edits the list without changing it (the first row's call type chosen again):
// its store runs.
void EditWithoutChange(ContactList& list, const Codeplug& image)
{
    // Choosing the row's own type again must be accepted. A failing QVERIFY here returns only from
    // this helper; the calling test goes on and is still marked failed.
    QVERIFY(list.editType(image, 0, list.rows()[0].type));
}

}  // namespace

class TestContactList : public QObject {
    Q_OBJECT

private slots:
    void loadShowsTheWalk()
    {
        // Slots 7, 3 and 5 are listed in that order, so rows follow the index table, not the slot
        // numbers.
        Codeplug image = ImageWith({{7, "Base", "12*4567", 1}, {3, "Car", "42", 2}, {5, "Odd", "0000009", 3}});
        image.setWord(off::kContactIndex + 6, 0x1681);  // not the start of a slot: passed over
        // The walk goes on past the fourth entry: this fifth entry becomes row 3 even though its
        // record was never written.
        image.setWord(off::kContactIndex + 8, std::uint16_t(Record(9)));
        ContactList list;
        list.load(image);
        // Three fixtures plus slot 9; the entry that was passed over gives no row.
        QCOMPARE(list.size(), 4);
        QCOMPARE(list.rows()[3].offset, Record(9));
        // Byte 10 among the digits is shown as '*'.
        QCOMPARE(list.rows()[0].number, std::string("12*4567"));
        QCOMPARE(list.rows()[0].type, std::string("Group call"));
        QCOMPARE(list.rows()[0].offset, Record(7));
        QCOMPARE(list.rows()[1].number, std::string("42"));
        QVERIFY(list.isNumberReadOnly(1));  // "All call"
        QCOMPARE(list.rows()[2].type, std::string());  // the value 3 has no text
    }

    // Add names and numbers with the first free of 1..64 and takes the lowest free slot that
    // no row holds; Insert goes in front of the given row.
    void addAndInsert_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("newNumber");
        QTest::addColumn<int>("newSlot");
        QTest::addColumn<int>("newRow");

        // Names Name 1 and Name 3 leave Name 2 as the first free name. Numbers 0000001 and 0000002
        // leave 0000003. Slots 1 and 2 are held, so slot 3 is taken, and Add appends at row 2.
        QTest::newRow("gap in names") << QStringList{"Name 1", "Name 3"} << QStringList{"0000001", "0000002"} << -1
                                      << "Name 2" << "0000003" << 3 << 2;
        // "1" counts as 0000001, so the new number skips to 0000003 instead of taking 0000001.
        QTest::newRow("short number counts padded") << QStringList{"A", "B"} << QStringList{"1", "0000002"} << -1
                                                    << "Name 1" << "0000003" << 3 << 2;
        // Numbers 0000005 and 0000006 leave 0000001 free, and Insert before row 0 puts the new row
        // first.
        QTest::newRow("insert in front of row 0") << QStringList{"A", "B"} << QStringList{"5", "6"} << 0 << "Name 1"
                                                  << "0000001" << 3 << 0;
        // With one row, before = 9 names no row, so Insert appends at row 1 and takes slot 2.
        QTest::newRow("insert without a row appends") << QStringList{"A"} << QStringList{"2"} << 9 << "Name 1"
                                                      << "0000001" << 2 << 1;
        // A listed record whose number is empty looks free, but a row holds it.
        QTest::newRow("held slot with empty number") << QStringList{"A", "B"} << QStringList{"-------", "2"} << -1
                                                     << "Name 1" << "0000001" << 3 << 2;
    }
    void addAndInsert()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, numbers);
        QFETCH(int, before);
        QFETCH(QString, newName);
        QFETCH(QString, newNumber);
        QFETCH(int, newSlot);
        QFETCH(int, newRow);

        std::vector<std::string> keep;  // the fixture keeps pointers
        for (const QString& s : names + numbers)
            keep.push_back(s.toStdString());
        std::vector<Fixture> fixtures;
        // The fixtures are built only after keep is full, so no later push_back can move the
        // strings under the c_str pointers. Row i gets slot i + 1, its name from the first half of
        // keep, its number from the second half, and type 1.
        for (int i = 0; i < names.size(); ++i)
            fixtures.push_back({i + 1, keep[std::size_t(i)].c_str(), keep[std::size_t(names.size() + i)].c_str(), 1});
        Codeplug image = ImageWith(fixtures);
        image.fill(Record(newSlot), 16, 0xAA);  // a used, unlisted slot ...
        image.setByte(Record(newSlot), 0xFF);   // ... that is free again
        ContactList list;
        list.load(image);

        // A negative before picks Add. Any other value goes to Insert, even one past the last row.
        const int row = before < 0 ? list.add(image) : list.insert(image, before);
        QCOMPARE(row, newRow);
        // The returned index is where the new contact now sits in the list.
        const ContactRow& added = list.rows()[std::size_t(row)];
        QCOMPARE(QString::fromStdString(added.name), newName);
        QCOMPARE(QString::fromStdString(added.number), newNumber);
        QCOMPARE(added.type, std::string("Group call"));
        // The slot prepared at 0xAA with a 0xFF first byte is the one taken.
        QCOMPARE(added.offset, Record(newSlot));

        // The record is in the image at once: digits, type byte 0x01, name; byte 15 kept.
        const int r = Record(newSlot);
        // New numbers are all decimal digits, so each stored byte equals the digit's value; for
        // example, '3' is stored as 3.
        for (int d = 0; d < 7; ++d)
            QCOMPARE(int(image.byte(r + d)), newNumber.at(d).digitValue());
        QCOMPARE(int(image.byte(r + 7)), 0x01);
        QCOMPARE(QString::fromStdString(image.text(r + 8, 8)), newName);
        QCOMPARE(int(image.byte(r + 15)), 0xAA);
    }

    void addStopsAt64AndDeleteKeepsTheLast()
    {
        Codeplug image;
        ContactList list;
        // A default image gives an empty list. Each Add then appends, so the returned row equals
        // the count before it.
        list.load(image);
        for (int i = 0; i < 64; ++i)
            QCOMPARE(list.add(image), i);
        // After 64 rows both Add and Insert refuse with -1.
        QVERIFY(!list.canAdd());
        QCOMPARE(list.add(image), -1);
        QCOMPARE(list.insert(image, 0), -1);
        // The 64th contact takes Name 64 and 0000064, the first free of 1..64 at that point.
        QCOMPARE(list.rows()[63].name, std::string("Name 64"));
        QCOMPARE(list.rows()[63].number, std::string("0000064"));

        // The offset is read before removal, because the row is gone afterwards.
        const int r = list.rows()[10].offset;
        QVERIFY(list.remove(image, 10));
        // Removal blanks all 16 bytes of the record in the image at once, without waiting for
        // store.
        QCOMPARE(Bytes(image, r, 16), QByteArray(16, char(0xFF)));
        // A row index past the end is refused.
        QVERIFY(!list.remove(image, 99));
        // Rows are removed from the front until one remains; the last row cannot be deleted.
        while (list.size() > 1)
            QVERIFY(list.remove(image, 0));
        QVERIFY(!list.canDelete());
        QVERIFY(!list.remove(image, 0));
        QCOMPARE(list.size(), 1);
    }

    // Each edit on row 0 of a two-row list {Base 0000001 Group call, Car 0000002 Group call};
    // "Allow all call" is on in the image unless the text says otherwise.
    void edits_data()
    {
        QTest::addColumn<int>("column");  // 1 name, 2 number, 3 type
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowAllCall");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("reason");  // what the person is told of a refusal

        QTest::newRow("new name") << 1 << "abc" << true << true << "abc" << "0000001" << "Group call" << "";
        QTest::newRow("name of the other row") << 1 << "Car" << true << false << "Base" << "0000001" << "Group call"
                                               << "The name Car is already used.";
        QTest::newRow("empty name") << 1 << "" << true << false << "Base" << "0000001" << "Group call"
                                    << "A contact needs a name.";
        // The UTF-8 bytes for the accented letter lie outside printable ASCII, so the name is
        // refused.
        QTest::newRow("name the record cannot keep") << 1 << "Caf\xc3\xa9" << true << false << "Base" << "0000001"
                                                     << "Group call" << "A name holds printable ASCII characters only.";
        QTest::newRow("number padded") << 2 << "42" << true << true << "Base" << "0000042" << "Group call" << "";
        // "2" is padded to 0000002, which row 1 holds, and the message shows the padded form.
        QTest::newRow("number equal once padded") << 2 << "2" << true << false << "Base" << "0000001" << "Group call"
                                                  << "The number 0000002 is already used.";
        QTest::newRow("empty number") << 2 << "" << true << false << "Base" << "0000001" << "Group call"
                                      << "A contact needs a number.";
        // A '*' can stand in a loaded number as byte 10, but a typed number takes digits only.
        QTest::newRow("number with a star") << 2 << "12*" << true << false << "Base" << "0000001" << "Group call"
                                            << "A number holds digits only.";
        QTest::newRow("type not in the list") << 3 << "Any call" << true << false << "Base" << "0000001"
                                              << "Group call"
                                              << "Choose \"Single call\", \"Group call\" or \"All call\".";
        QTest::newRow("single call") << 3 << "Single call" << true << true << "Base" << "0000001" << "Single call"
                                     << "";
        // The number becomes the All code set in the image, 1234567.
        QTest::newRow("all call takes the All code") << 3 << "All call" << true << true << "Base" << "1234567"
                                                     << "All call" << "";
        // With the allow bit off, All call is refused and the row keeps Group call.
        QTest::newRow("all call not allowed") << 3 << "All call" << false << false << "Base" << "0000001"
                                              << "Group call" << "All call needs \"Allow all call\" on the Basic tab.";
    }
    void edits()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, allowAllCall);
        QFETCH(bool, accepted);

        Codeplug image = ImageWith({{1, "Base", "0000001", 1}, {2, "Car", "0000002", 1}});
        // Seven digits that a row switched to All call takes as its number.
        image.setDtmf(contactlist::kAllCode, 7, "1234567");
        // The bit that typeRefusal and editType read before allowing All call.
        image.setBit(contactlist::kAllowAllCall, contactlist::kAllowAllCallBit, allowAllCall);
        ContactList list;
        list.load(image);
        const std::string typed = text.toStdString();
        // The refusal is asked first, without changing the list, and must match the reason column;
        // it is empty when the edit is allowed.
        const std::optional<std::string> refusal = column == 1 ? list.nameRefusal(0, typed)
                                                 : column == 2 ? list.numberRefusal(0, typed)
                                                               : list.typeRefusal(image, 0, typed);
        QTEST(QString::fromStdString(refusal.value_or("")), "reason");
        // In every data row, accepted is true exactly when reason is empty.
        const bool result = column == 1 ? list.editName(0, typed)
                          : column == 2 ? list.editNumber(0, typed)
                                        : list.editType(image, 0, typed);
        QCOMPARE(result, accepted);
        // A refused edit leaves all three fields of row 0 as loaded.
        QTEST(QString::fromStdString(list.rows()[0].name), "name");
        QTEST(QString::fromStdString(list.rows()[0].number), "number");
        QTEST(QString::fromStdString(list.rows()[0].type), "type");
    }

    void allCallOnlyOnceAndLeavingItGivesAFreshNumber()
    {
        // Row 0 is the All call contact, row 1 a group call, and row 2 a single call with number
        // 3.
        Codeplug image = ImageWith({{1, "Base", "9999999", 2}, {2, "Car", "0000001", 1}, {3, "Dog", "3", 0}});
        image.setBit(contactlist::kAllowAllCall, contactlist::kAllowAllCallBit, true);
        ContactList list;
        list.load(image);
        // Only one row may be All call, so row 1 is refused while row 0 holds it.
        QVERIFY(!list.editType(image, 1, "All call"));
        QVERIFY(!list.editNumber(0, "5"));  // read-only while "All call"
        // Row 0's own 9999999 is ignored. Row 1 holds 0000001 and row 2's 3 counts as 0000003, so
        // 0000002 is the first free number.
        QVERIFY(list.editType(image, 0, "Group call"));
        // The first free of 0000001.. counting the other rows only.
        QCOMPARE(list.rows()[0].number, std::string("0000002"));
        QVERIFY(!list.isNumberReadOnly(0));
        // With row 0 no longer All call, row 1 may take it.
        QVERIFY(list.editType(image, 1, "All call"));
    }

    void storeWritesNameOrderAndRecords()
    {
        // Slots 4, 9, 2 and 6 are listed in that order, with names b, Z, a and Aa and types group,
        // single, group and all.
        Codeplug image = ImageWith({{4, "b", "42", 1}, {9, "Z", "12*4567", 0}, {2, "a", "", 1}, {6, "Aa", "7", 2}});
        // All code bytes, including 10 and 14, that store copies into the All call record.
        image.setRange(contactlist::kAllCode, std::vector<std::uint8_t>{9, 9, 10, 9, 9, 9, 14});
        image.setByte(Record(4) + 7, 0x81);  // the used-by-a-channel bit is kept
        image.setWord(off::kContactIndex + 8, 0x1234);  // entries after the list are dropped
        image.setWord(off::kContactIndex + 10, std::uint16_t(Record(20)));
        ContactList list;
        list.load(image);
        // A copy of the loaded image, to show that a store with no edit writes nothing.
        const Codeplug loaded = image;
        list.store(image);
        QVERIFY(image == loaded);  // nothing edited, nothing written
        EditWithoutChange(list, image);
        list.store(image);

        QCOMPARE(Names(list), (QStringList{"Aa", "Z", "a", "b"}));  // byte order
        // Byte order puts uppercase first: A (0x41) < Z (0x5A) < a (0x61) < b. So slots 6, 9, 2
        // and 4 fill the first four index words.
        const int order[] = {6, 9, 2, 4};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(image.word(off::kContactIndex + 2 * i)), Record(order[i]));
        // The remaining 60 words of the 64-entry table, 120 bytes, are all set to 0xFF.
        QCOMPARE(Bytes(image, off::kContactIndex + 8, 120), QByteArray(120, char(0xFF)));

        // "42" is right-aligned behind five zero bytes and type 0x81 stays. The name "b" is
        // followed by 0xFF up to byte 15.
        QCOMPARE(Bytes(image, Record(4), 16), QByteArray("\0\0\0\0\0\4\2\x81" "b\xff\xff\xff\xff\xff\xff\xff", 16));
        // A '*' is written back as 10, so the number survives.
        QCOMPARE(Bytes(image, Record(9), 8), QByteArray("\1\2\x0a\4\5\6\7\0", 8));
        // A contact with no digits is written as seven zero bytes, then its group call type 1.
        QCOMPARE(Bytes(image, Record(2), 8), QByteArray("\0\0\0\0\0\0\0\1", 8));
        // The "All call" contact's number is the "All code" byte for byte.
        QCOMPARE(Bytes(image, Record(6), 8), QByteArray("\x09\x09\x0a\x09\x09\x09\x0e\x02", 8));
    }

    // Channel 1 names slot 3 (listed), channel 2 slot 5 (deleted), channel 3 the value 0,
    // channel 4 no contact; the VFO names the deleted slot.
    void storeRepairsContactReferences()
    {
        // Slots 3 and 5 are listed; row 1 is slot 5.
        Codeplug image = ImageWith({{3, "A", "1", 1}, {5, "B", "2", 1}});
        image.setByte(ChannelByte(1, 21), 3);
        image.setByte(ChannelByte(2, 21), 5);
        image.setByte(ChannelByte(3, 21), 0);
        image.setByte(contact::kVfoContact, 5);
        ContactList list;
        list.load(image);
        // Removing row 1 frees slot 5, which channel 2 and the VFO name.
        QVERIFY(list.remove(image, 1));
        list.store(image);
        QCOMPARE(int(image.byte(ChannelByte(1, 21))), 3);
        // A reference to a slot that no row holds is set to 0xFF.
        QCOMPARE(int(image.byte(ChannelByte(2, 21))), 0xFF);
        // The value 0 names no slot and is set to 0xFF too.
        QCOMPARE(int(image.byte(ChannelByte(3, 21))), 0xFF);
        // Channel 4's byte was never set and reads 0xFF after store.
        QCOMPARE(int(image.byte(ChannelByte(4, 21))), 0xFF);
        QCOMPARE(int(image.byte(contact::kVfoContact)), 0xFF);

        // A VFO reference to the listed slot 3 is kept.
        image.setByte(contact::kVfoContact, 3);
        list.store(image);
        QCOMPARE(int(image.byte(contact::kVfoContact)), 3);
    }

    void storeRepairsGroupLists_data()
    {
        // members are the bytes written to group list 3, ended by 0xFF. kept are the members
        // expected to remain, packed to the front.
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QByteArray>("kept");

        // Slots 1, 2 group call; 3 single call; 4 free.
        QTest::newRow("all kept") << QByteArray("\1\2\xff", 3) << QByteArray("\1\2", 2);
        QTest::newRow("single call dropped") << QByteArray("\3\2\1\xff", 4) << QByteArray("\2\1", 2);
        QTest::newRow("free slot dropped") << QByteArray("\4\1\xff", 3) << QByteArray("\1", 1);
        // 0x41 is 65 and 0x80 is 128, both beyond slot 64.
        QTest::newRow("above 64 dropped") << QByteArray("\x41\x80\2\xff", 4) << QByteArray("\2", 1);
        // A 0 ends the walk, so the 2 after it is not kept.
        QTest::newRow("walk ends at 0") << QByteArray("\1\0\2\xff", 4) << QByteArray("\1", 1);
        // Every member is dropped, so the list becomes empty and its users are unset.
        QTest::newRow("becomes empty") << QByteArray("\3\x41\4\xff", 4) << QByteArray();
        QTest::newRow("was empty") << QByteArray("\xff", 1) << QByteArray();
    }
    void storeRepairsGroupLists()
    {
        QFETCH(QByteArray, members);
        QFETCH(QByteArray, kept);

        Codeplug image = ImageWith({{1, "A", "1", 1}, {2, "B", "2", 1}, {3, "C", "3", 0}});
        // With 8 bytes per list, as checked below, list 3 starts 16 bytes in.
        const int list3 = off::kGroupLists + 16;
        image.setRange(list3, std::span(reinterpret_cast<const std::uint8_t*>(members.constData()), std::size_t(members.size())));
        image.setByte(off::kGroupLists, 1);  // list 1 stays valid
        // Channel 7 and the VFO select list 3, and channel 8 selects list 1; byte 20 is the group
        // list number.
        image.setByte(ChannelByte(7, 20), 3);
        image.setByte(ChannelByte(8, 20), 1);
        image.setByte(off::kVfoGroupList, 3);
        ContactList list;
        list.load(image);
        // Without this edit, store would write nothing and the list would stay as planted.
        EditWithoutChange(list, image);
        list.store(image);

        // The kept members are followed by 0xFF to fill all 8 bytes.
        QCOMPARE(Bytes(image, list3, 8), kept + QByteArray(8 - kept.size(), char(0xFF)));
        // A list left empty makes its users 0; a list with members leaves them at 3.
        const int unset = kept.isEmpty() ? 0 : 3;
        QCOMPARE(int(image.byte(ChannelByte(7, 20))), unset);
        QCOMPARE(int(image.byte(off::kVfoGroupList)), unset);
        // Channel 8 points at list 1, which keeps slot 1, so it is left alone.
        QCOMPARE(int(image.byte(ChannelByte(8, 20))), 1);
    }

    // Loading, editing without a change and storing again changes nothing more than the
    // first time.
    void secondStoreChangesNothing_data()
    {
        // 0 starts from new codeplug defaults, 1 from an image with odd entries.
        QTest::addColumn<int>("kind");
        QTest::newRow("new codeplug") << 0;
        QTest::newRow("odd numbers and lists") << 1;
    }
    void secondStoreChangesNothing()
    {
        QFETCH(int, kind);
        Codeplug image;
        if (kind == 0) {
            WriteNewCodeplugDefaults(image, kStartupBand);
        } else {
            // Slot 2 is listed twice. Slot 5 has no name and a 0xFF first digit and is an all
            // call. Slot 9 has eight digits, of which seven are written, and type 3.
            image = ImageWith({{2, "b", "12*4", 1}, {2, "b", "12*4", 1}, {5, "", "-", 2}, {9, "Q", "99999999", 3}});
            // Group list 1 holds slot 2 twice, the all call slot 5, and 0x90, which is beyond 64.
            image.setRange(off::kGroupLists, std::vector<std::uint8_t>{2, 5, 0x90, 2, 0xFF});
            // Channel 1 selects group list 2 and contact slot 9.
            image.setByte(ChannelByte(1, 20), 2);
            image.setByte(ChannelByte(1, 21), 9);
        }
        const Codeplug before = image;
        ContactList list;
        list.load(image);
        EditWithoutChange(list, image);
        list.store(image);
        if (kind == 0) {
            // The new channels and the VFO select group list 1, which is empty: they are
            // unset, and nothing else changes.
            QList<int> unset;
            // Changed lists offsets in ascending order, so this expectation needs kVfoGroupList to
            // lie past every channel's byte 20.
            for (int ch = 1; ch <= off::kChannelCount; ++ch)
                unset << ChannelByte(ch, 20);
            unset << off::kVfoGroupList;
            QCOMPARE(Changed(before, image), unset);
        }
        // The second round starts from the first round's output, and store must find nothing more
        // to change.
        const Codeplug once = image;
        list.load(image);
        EditWithoutChange(list, image);
        list.store(image);
        QCOMPARE(Changed(once, image), QList<int>());
    }
};

// No QApplication is created; these tests need no event loop.
QTEST_APPLESS_MAIN(TestContactList)
#include "test_contact_list.moc"
