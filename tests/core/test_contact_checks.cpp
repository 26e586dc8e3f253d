// The checks of contact names, contact references and group receive lists after a load.
#include <QtTest>

#include "channels/contact_checks.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/contact_list.h"
#include "settings/list_sources.h"
#include "values/channel_record.h"
#include "values/contacts.h"

using namespace dpmr;

namespace {

int ContactRecord(int slot)
{
    return off::kContacts + off::kContactRecordSize * (slot - 1);
}

// Lists the given slotNumbers in the index table, in order, each with a number, a call type and a
// name; the entry after the last ends the list.
Codeplug ImageWithContacts(const QList<int>& slotNumbers, const QStringList& names, const QList<int>& callTypes = {})
{
    Codeplug image;
    for (int i = 0; i < slotNumbers.size(); ++i) {
        const int record = ContactRecord(slotNumbers[i]);
        image.setWord(off::kContactIndex + 2 * i, static_cast<std::uint16_t>(record));
        image.fill(record, 7, 0x01);
        image.setByte(record + 7, static_cast<std::uint8_t>(i < callTypes.size() ? callTypes[i] : 0));
        image.setText(record + 8, 8, names.value(i).toStdString(), 8);
    }
    return image;
}

QString Name(const Codeplug& image, int slot)
{
    return QString::fromStdString(image.text(ContactRecord(slot) + 8, 8));
}

}  // namespace

class TestContactChecks : public QObject {
    Q_OBJECT

private slots:
    void contactNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("repaired");

        QTest::newRow("two Base and one unnamed")
            << QStringList{"Base", "Base", ""} << QStringList{"Base", "Name 2", "Name 1"};
        QTest::newRow("unnamed skips a taken name")
            << QStringList{"", "Name 1", ""} << QStringList{"Name 2", "Name 1", "Name 3"};
        QTest::newRow("three alike") << QStringList{"A", "A", "A"} << QStringList{"A", "Name 1", "Name 2"};
        QTest::newRow("unique names untouched") << QStringList{"Alpha", "Bravo"} << QStringList{"Alpha", "Bravo"};
        QTest::newRow("repair makes no new duplicate")
            << QStringList{"", "Name 1"} << QStringList{"Name 2", "Name 1"};
    }
    void contactNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, repaired);

        QList<int> slotNumbers;
        for (int i = 0; i < names.size(); ++i)
            slotNumbers << 10 + 3 * i;  // slotNumbers need not follow the list order
        Codeplug image = ImageWithContacts(slotNumbers, names);
        CheckContactsAndGroups(image);
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(Name(image, slotNumbers[i]), repaired[i]);
            // The name field is padded with 0xFF after the name.
            const int first = ContactRecord(slotNumbers[i]) + 8 + int(repaired[i].size());
            for (int at = first; at < ContactRecord(slotNumbers[i]) + 16; ++at)
                QCOMPARE(int(image.byte(at)), 0xFF);
        }
    }

    void walkStopsAtTheFirstEntryOutsideTheList()
    {
        Codeplug image = ImageWithContacts({1, 2}, {"Base", "Base"});
        image.setWord(off::kContactIndex + 2, 0x1A71);  // ends the list after entry 0
        CheckContactsAndGroups(image);
        QCOMPARE(Name(image, 2), QString("Base"));
    }

    // An index entry that points into the middle of a slot (a damaged or hand-edited image) is
    // passed over by every walk: the contacts after it stay listed, and no check, load or store
    // writes across a slot boundary. An entry outside the record area still ends the list.
    void entryInsideASlot_data()
    {
        QTest::addColumn<QList<int>>("entries");  // index table, in order (then the end)
        QTest::addColumn<QList<int>>("listed");   // slots of the walk

        const int mid1 = ContactRecord(1) + 8;  // slot 1's name: read there, it runs into slot 2
        QTest::newRow("between valid ones") << QList<int>{ContactRecord(1), mid1, ContactRecord(3)} << QList<int>{1, 3};
        QTest::newRow("at the start") << QList<int>{mid1, ContactRecord(2), ContactRecord(3)} << QList<int>{2, 3};
        QTest::newRow("at the end") << QList<int>{ContactRecord(1), ContactRecord(2), ContactRecord(64) + 1}
                                    << QList<int>{1, 2};
        QTest::newRow("several") << QList<int>{mid1, ContactRecord(4) + 3, ContactRecord(2), ContactRecord(63) + 15}
                                 << QList<int>{2};
        QTest::newRow("outside still ends the list") << QList<int>{ContactRecord(1), 0x1A71, ContactRecord(3)}
                                                     << QList<int>{1};
    }
    void entryInsideASlot()
    {
        QFETCH(QList<int>, entries);
        QFETCH(QList<int>, listed);

        // Slots 1 to 4 hold contacts (slot 1 and 3 with the same name, so the check renames).
        Codeplug image = ImageWithContacts({1, 2, 3, 4}, {"Dup", "Two", "Dup", "Four"}, {1, 1, 1, 1});
        image.fill(off::kContactIndex, 2 * off::kContactCount, 0xFF);
        for (int i = 0; i < entries.size(); ++i)
            image.setWord(off::kContactIndex + 2 * i, static_cast<std::uint16_t>(entries[i]));
        // Inside a listed slot, only its name may change; outside the listed slots, nothing
        // of the record area.
        const auto changedOutsideNames = [&](const Codeplug& before, const Codeplug& after) {
            QList<int> changed;
            for (int at = off::kContacts; at < off::kContactsEnd; ++at) {
                const int slot = ContactSlotOf(at);
                const bool nameOfListed = listed.contains(slot) && at >= ContactRecord(slot) + 8;
                if (before.byte(at) != after.byte(at) && !nameOfListed)
                    changed << at;
            }
            return changed;
        };

        QList<int> walked;
        for (const Contact& c : WalkContacts(image))
            walked << c.slot;
        QCOMPARE(walked, listed);
        QList<int> offered;  // the channel dialogs' "Contact" list: "None", then the walk
        for (const settings::ListEntry& e : settings::BuildList(settings::ListId::Contacts, image))
            offered << e.value;
        QCOMPARE(offered.mid(1), listed);

        Codeplug checked = image;
        CheckContactsAndGroups(checked);
        QCOMPARE(changedOutsideNames(image, checked), QList<int>{});

        ContactList list;
        list.load(checked);
        QCOMPARE(list.size(), int(listed.size()));
        Codeplug stored = checked;
        list.store(stored);
        QCOMPARE(changedOutsideNames(checked, stored), QList<int>{});
        // The store rewrites the index from the list: the bad entries are gone, the rest kept.
        QList<int> storedSlots;
        for (const Contact& c : WalkContacts(stored))
            storedSlots << c.slot;
        std::sort(storedSlots.begin(), storedSlots.end());
        QCOMPARE(storedSlots, listed);
    }

    void lastFreeNameIsFound()
    {
        // 64 contacts, the last one a duplicate: "Name 64" is the only free name.
        QList<int> slotNumbers;
        QStringList names;
        for (int i = 1; i <= 64; ++i) {
            slotNumbers << i;
            names << QString("Name %1").arg(i);
        }
        names[63] = "Name 1";
        Codeplug image = ImageWithContacts(slotNumbers, names);
        CheckContactsAndGroups(image);
        QCOMPARE(Name(image, 64), QString("Name 64"));
    }

    void sameRecordTwiceIsOneContact()
    {
        // Renaming the second entry would rename the first too, and again at every load.
        Codeplug image = ImageWithContacts({3, 3}, {"Base", "Base"});
        CheckContactsAndGroups(image);
        QCOMPARE(Name(image, 3), QString("Base"));
    }

    void contactReferences_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("checked");

        QTest::newRow("listed slot 1") << 1 << 1;
        QTest::newRow("listed slot 5") << 5 << 5;
        QTest::newRow("unlisted slot 2") << 2 << 0xFF;
        QTest::newRow("none written as 0") << 0 << 0xFF;
        QTest::newRow("out of range") << 65 << 0xFF;
        QTest::newRow("already none") << 0xFF << 0xFF;
    }
    void contactReferences()
    {
        QFETCH(int, stored);
        QFETCH(int, checked);

        Codeplug image = ImageWithContacts({1, 5}, {"One", "Five"});
        for (int ch : {1, 100, 199})
            image.setByte(ChannelRecordOffset(ch) + rec::kContact, static_cast<std::uint8_t>(stored));
        CheckContactsAndGroups(image);
        for (int ch : {1, 100, 199})
            QCOMPARE(int(image.byte(ChannelRecordOffset(ch) + rec::kContact)), checked);
    }

    void groupLists_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QByteArray>("kept");

        // Slot 1: group call; 2: individual call; 3: unused record; 4: group call.
        QTest::newRow("keeps group calls") << QByteArray::fromHex("0102030400FFFFFF") << QByteArray::fromHex("0104FFFFFFFFFFFF");
        QTest::newRow("stops at 00") << QByteArray::fromHex("0100040404040404") << QByteArray::fromHex("01FFFFFFFFFFFFFF");
        QTest::newRow("full list") << QByteArray::fromHex("0104010401040104") << QByteArray::fromHex("0104010401040104");
        QTest::newRow("beyond the contact slotNumbers") << QByteArray::fromHex("4142FF0000000000") << QByteArray::fromHex("FFFFFFFFFFFFFFFF");
        QTest::newRow("none kept") << QByteArray::fromHex("0203FFFFFFFFFFFF") << QByteArray::fromHex("FFFFFFFFFFFFFFFF");
    }
    void groupLists()
    {
        QFETCH(QByteArray, members);
        QFETCH(QByteArray, kept);

        Codeplug image = ImageWithContacts({1, 2, 4}, {"G1", "P2", "G4"}, {1, 0, 1});
        const int list5 = off::kGroupLists + 4 * off::kGroupListSize;
        image.setRange(list5, std::span(reinterpret_cast<const std::uint8_t*>(members.constData()), 8));
        image.setByte(off::kGroupLists, 0x01);  // list 1 keeps its member
        const int holding5[] = {2, 150};
        for (int ch : holding5)
            image.setByte(ChannelRecordOffset(ch) + rec::kGroupList, 5);
        image.setByte(ChannelRecordOffset(3) + rec::kGroupList, 1);
        image.setByte(off::kVfoGroupList, 5);

        CheckContactsAndGroups(image);
        const auto list = image.range(list5, 8);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(list.data()), 8).toHex(' '), kept.toHex(' '));
        const int expected = kept.startsWith('\xFF') ? 0 : 5;
        for (int ch : holding5)
            QCOMPARE(int(image.byte(ChannelRecordOffset(ch) + rec::kGroupList)), expected);
        QCOMPARE(int(image.byte(off::kVfoGroupList)), expected);
        QCOMPARE(int(image.byte(ChannelRecordOffset(3) + rec::kGroupList)), 1);
    }
};

QTEST_GUILESS_MAIN(TestContactChecks)
#include "test_contact_checks.moc"
