// The four list pages of the "dPMR" dialog loaded and stored in the order the dialog closes
// them (keys, contacts, messages, group rx list 1). Without an edit no byte moves, whatever
// the lists hold. With an edit in each list that changes nothing shown, on an image with odd
// values in every list only the mended bytes move, and a second time nothing more.
#include <QtTest>

#include "channels/contact_checks.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/contact_list.h"
#include "dpmr/group_lists.h"
#include "dpmr/keys.h"
#include "dpmr/messages.h"
#include "operations/new_codeplug.h"
#include "values/contacts.h"

using namespace dpmr;

namespace {

// edited: the person sets "Encrypt" as it is, adds a key and deletes it, chooses the first
// contact's call type again, puts the first message back as it was and moves the first
// member of group list 1 down and up again.
void OpenAndClose(Codeplug& image, bool edited = false)
{
    KeyList keyList;
    keyList.load(image);
    ContactList contacts;
    contacts.load(image);
    MessageList messageList;
    messageList.load(image);
    GroupListEditor group;
    group.show(image, 1);
    if (edited) {
        keyList.setEncrypt(keyList.encrypt());
        keyList.add();
        keyList.remove(keyList.size() - 1);
        QVERIFY(contacts.editType(image, 0, contacts.rows()[0].type));
        QVERIFY(messageList.edit(0, messageList.texts()[0]));
        group.moveDown();
        group.moveUp();
    }
    keyList.store(image);
    contacts.store(image);
    messageList.store(image);
    group.store(image);
}

QList<int> Changed(const Codeplug& a, const Codeplug& b)
{
    QList<int> offsets;
    for (int i = 0; i < kImageSize; ++i) {
        if (a.byte(i) != b.byte(i))
            offsets << i;
    }
    return offsets;
}

QList<int> Range(int from, int count)
{
    QList<int> offsets;
    for (int i = 0; i < count; ++i)
        offsets << from + i;
    return offsets;
}

}  // namespace

class TestDpmrListsClose : public QObject {
    Q_OBJECT

private slots:
    void newCodeplugUnchanged()
    {
        Codeplug image;
        WriteNewCodeplugDefaults(image, kStartupBand);
        CheckContactsAndGroups(image);  // as New does after its table load
        const Codeplug before = image;
        OpenAndClose(image);
        QCOMPARE(Changed(before, image), QList<int>());
    }

    void oddImageKeptThenMendedOnceEdited()
    {
        Codeplug image;
        WriteNewCodeplugDefaults(image, kStartupBand);
        CheckContactsAndGroups(image);
        // Keys: "Encrypt" 5, bits 0, 1 and 3 (a gap), slot 4 filled.
        image.setByte(keys::kEncrypt, 5);
        image.setWord(keys::kBitmap, 0x000B);
        image.setRange(keys::kSlots, std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0});
        image.setRange(keys::kSlots + 8, std::vector<std::uint8_t>{0xAB, 0xCD, 0xEF, 0x01, 0xFF, 0xFF, 0xFF, 0xFF});
        image.setRange(keys::kSlots + 24, std::vector<std::uint8_t>{9, 9, 9, 9});
        // Contacts: contact 1 "12*4" then a contact of type 3 in slot 5; the group list 1
        // names contact 1, slot 5 and 0x80.
        const int c1 = ContactSlotOffset(1);
        image.setRange(c1, std::vector<std::uint8_t>{1, 2, 10, 4, 0xFF, 0xFF, 0xFF});
        const int c5 = ContactSlotOffset(5);
        image.setWord(off::kContactIndex + 2, std::uint16_t(c5));
        image.setRange(c5, std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 5, 0x03, 'Z'});
        image.setRange(off::kGroupLists, std::vector<std::uint8_t>{1, 5, 0x80});
        // Messages: slot 0 all printable, slot 1 starting 0xFF, slot 2 empty, then the end.
        image.fill(messages::kSlots, 128, 'm');
        image.setByte(messages::kSlots + 128, 0xFF);
        image.setByte(messages::kSlots + 256, 0x00);
        for (int i = 0; i < 3; ++i)
            image.setWord(messages::kIndex + 2 * i, std::uint16_t(messages::kSlots + 128 * i));

        const Codeplug before = image;
        OpenAndClose(image);
        QCOMPARE(Changed(before, image), QList<int>());
        OpenAndClose(image, true);
        const Codeplug once = image;

        QList<int> expected;
        expected << keys::kEncrypt << keys::kBitmap                          // 1, bits 0-1 only
                 << Range(keys::kSlots + 4, 4);                              // key 1's tail
        expected << Range(c1, 7);                                            // number padded
        expected << c5 + 7;                                                  // call type 3 -> 0
        expected << off::kGroupLists + 1 << off::kGroupLists + 2;            // members dropped
        expected << messages::kSlots + 127                                   // byte 127 = 0x00
                 << Range(messages::kSlots + 128, 128)                       // message 2 moves up
                 << Range(messages::kSlots + 256, 128)                       // slot of message 3
                 << messages::kIndex + 4 << messages::kIndex + 5;            // two messages only
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        QList<int> changed = Changed(before, image);
        // Compare only offsets whose bytes may differ: the message slots are rewritten whole,
        // so a rewritten byte equal to the old one does not show.
        for (int at : changed)
            QVERIFY2(expected.contains(at), qPrintable(QString::number(at, 16)));

        QCOMPARE(int(image.byte(keys::kEncrypt)), 1);
        QCOMPARE(int(image.word(keys::kBitmap)), 0x0003);
        QCOMPARE(int(image.byte(keys::kSlots + 24)), 9);  // key 4 left, no longer present
        // "12*4" padded to "00012*4": the '*' is kept as 10.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(image.range(c1, 7).data()), 7),
                 QByteArray("\0\0\0\1\2\x0a\4", 7));
        QCOMPARE(int(image.byte(messages::kSlots + 126)), 'm');
        QCOMPARE(int(image.byte(messages::kSlots + 127)), 0x00);
        QCOMPARE(int(image.byte(messages::kSlots + 128)), 0x00);  // the empty message, now second
        // The group rx page stores after the contact list's repair and must not write the
        // dropped members back.
        QCOMPARE(int(image.byte(off::kGroupLists)), 1);
        QCOMPARE(int(image.byte(off::kGroupLists + 1)), 0xFF);

        OpenAndClose(image, true);
        QCOMPARE(Changed(once, image), QList<int>());
    }
};

QTEST_APPLESS_MAIN(TestDpmrListsClose)
#include "test_dpmr_lists_close.moc"
