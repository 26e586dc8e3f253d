// The dPMR basic page headless: its encodings (the right-aligned "Radio id", the code fields),
// the code fields' padding and reserved identities with the configured defaults, the all-call
// rule, and what opening and closing the page does to new and damaged images.
#include <QtTest>

#include "form_edits.h"

#include <map>
#include <vector>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "dpmr/dpmr_basic_page.h"
#include "operations/new_codeplug.h"
#include "settings/page.h"
#include "values/contacts.h"

using namespace dpmr;
using formedits::OpenEditEveryFieldAndClose;
using namespace dpmr::settings;

using Bytes = std::vector<int>;  // 0..255 per byte
using Patches = std::map<int, Bytes>;
using ContactList = std::vector<std::pair<int, int>>;  // slot, call type; in list order
// Registering these std aliases lets them be used as QTest column types and read back with QFETCH.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(Patches)
Q_DECLARE_METATYPE(ContactList)

namespace {

Codeplug NewImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    return image;
}

// Writes each patch's bytes starting at its offset. std::map applies the patches in offset order.
void Apply(Codeplug& image, const Patches& patches)
{
    for (const auto& [offset, bytes] : patches) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            image.setByte(offset + static_cast<int>(i), static_cast<std::uint8_t>(bytes[i]));
    }
}

// Reads the bytes as ints, so results compare directly with Bytes literals.
Bytes Read(const Codeplug& image, int offset, int length)
{
    Bytes out;
    for (int i = 0; i < length; ++i)
        out.push_back(image.byte(offset + i));
    return out;
}

// The contact list holds exactly the given slots, in this order, each with the call type.
void SetContacts(Codeplug& image, const ContactList& slotsAndTypes)
{
    // First erases the 0x80-byte index table at 0x1600, so only the given entries remain. Entry i
    // gets the record offset as the word at 0x1600 + 2i. The record's bytes 0..6 get slot % 10,
    // and byte 7 gets 0x80 ORed with the call type.
    image.fill(0x1600, 0x80, 0xFF);
    int entry = 0;
    for (const auto& [slot, type] : slotsAndTypes) {
        const int record = ContactSlotOffset(slot);
        image.setWord(0x1600 + 2 * entry++, static_cast<std::uint16_t>(record));
        for (int i = 0; i < 7; ++i)
            image.setByte(record + i, static_cast<std::uint8_t>(slot % 10));
        image.setByte(record + 7, static_cast<std::uint8_t>(0x80 | type));
    }
}

// Lists at most 12 differing bytes, each with its offset and both values, for the failure message.
// The result is empty when the images match.
QString Diff(const Codeplug& got, const Codeplug& want)
{
    QStringList lines;
    for (int i = 0; i < kImageSize && lines.size() < 12; ++i) {
        if (got.byte(i) != want.byte(i))
            lines << QString::asprintf("0x%04X: got %02X want %02X", i, got.byte(i), want.byte(i));
    }
    return lines.join('\n');
}

}  // namespace

class TestDpmrBasicPage : public QObject {
    Q_OBJECT

private slots:
    void radioIdIsRightAligned_data();
    void radioIdIsRightAligned();
    void radioIdReadsBackwardsToTheFirstDamagedByte();
    void leavingACodeField_data();
    void leavingACodeField();
    void configuredCodes_data();
    void configuredCodes();
    void stunAndActiveKeepTheBytesAfterTheirText();
    void allCallContactForcesAllowAllCall_data();
    void allCallContactForcesAllowAllCall();
    void allCodeIsCopiedIntoTheAllCallContact();
    void preCarrierTimeArrowsAndLeaving_data();
    void preCarrierTimeArrowsAndLeaving();
    void openAndClose_data();
    void openAndClose();
};

// Text is right-aligned in the seven bytes at 0x1528, and unused leading bytes stay 0xFF. Longer
// text keeps its last seven characters, and each character takes one byte, as the letter row
// shows.
void TestDpmrBasicPage::radioIdIsRightAligned_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Bytes>("stored");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("12345") << "12345" << Bytes{0xFF, 0xFF, 1, 2, 3, 4, 5} << "12345";
    QTest::newRow("seven") << "0000001" << Bytes{0, 0, 0, 0, 0, 0, 1} << "0000001";
    QTest::newRow("longer keeps the last seven") << "123456789" << Bytes{3, 4, 5, 6, 7, 8, 9} << "3456789";
    QTest::newRow("code letters") << "A*#D" << Bytes{0xFF, 0xFF, 0xFF, 10, 14, 15, 13} << "A*#D";
    QTest::newRow("empty") << "" << Bytes(7, 0xFF) << "";
}

void TestDpmrBasicPage::radioIdIsRightAligned()
{
    QFETCH(QString, typed);
    QFETCH(Bytes, stored);
    QFETCH(QString, readBack);
    Codeplug image = NewImage();
    const DpmrCodeSettings settings;
    {
        // The page lives only in this block. The second Page below reads what store wrote, not the
        // edited form.
        Page page(DpmrBasicPageDef(settings), image);
        page.form().state("radioId").text = typed.toStdString();
        page.store();
    }
    QCOMPARE(Read(image, 0x1528, 7), stored);
    // 0x152F, just after the seven radio id bytes, must stay erased.
    QCOMPARE(image.byte(0x152F), 0xFF);  // no field's byte
    Page again(DpmrBasicPageDef(settings), image);
    QCOMPARE(QString::fromStdString(again.form().state("radioId").text), readBack);
}

// Reading starts from the right end and stops at 0x20, the first byte that is not a code value.
// Bytes 1 and 2 before it are dropped, giving "4567".
void TestDpmrBasicPage::radioIdReadsBackwardsToTheFirstDamagedByte()
{
    Codeplug image = NewImage();
    Apply(image, {{0x1528, {1, 2, 0x20, 4, 5, 6, 7}}});
    const DpmrCodeSettings settings;
    Page page(DpmrBasicPageDef(settings), image);
    QCOMPARE(page.form().state("radioId").text, std::string("4567"));
}

void TestDpmrBasicPage::leavingACodeField_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The settings below are not the built-in codes, so a row shows which default is used.
    QTest::newRow("stun padded") << "stunCode" << "5" << "0000005";
    QTest::newRow("all code reserved") << "allCode" << "3000000" << "9999999";
    QTest::newRow("emergency reserved") << "emergencyCode" << "0000000" << "9999998";
    QTest::newRow("emergency padded to reserved") << "emergencyCode" << "" << "9999998";
    QTest::newRow("stun reserved -> setting") << "stunCode" << "1000000" << "1234567";
    QTest::newRow("active reserved -> setting") << "activeCode" << "9000000" << "7654321";
    QTest::newRow("active cut to seven") << "activeCode" << "123456789" << "1234567";
    QTest::newRow("a one after the zeros is ordinary") << "allCode" << "1000001" << "1000001";
    QTest::newRow("letters are ordinary") << "stunCode" << "A000000" << "A000000";
    QTest::newRow("radio id has no such rule") << "radioId" << "12" << "12";
}

void TestDpmrBasicPage::leavingACodeField()
{
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Codeplug image = NewImage();
    // The first value is the stun setting and the second the active setting, as the "reserved ->
    // setting" rows show.
    const DpmrCodeSettings settings{"1234567", "7654321"};
    Page page(DpmrBasicPageDef(settings), image);
    page.form().state(key.toStdString()).text = typed.toStdString();
    page.leave(key.toStdString());
    QCOMPARE(QString::fromStdString(page.form().state(key.toStdString()).text), shown);
}

void TestDpmrBasicPage::configuredCodes_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("used");
    // ConfiguredCode keeps the configured text, upper-cased, only when it is exactly seven
    // storable characters and not reserved. In every other row it returns the built-in code passed
    // in.
    QTest::newRow("a code") << "1234567" << "1234567";
    QTest::newRow("upper-cased") << "12a4*#7" << "12A4*#7";
    QTest::newRow("missing") << "" << "5830412";
    QTest::newRow("short") << "12345" << "5830412";
    QTest::newRow("long") << "12345678" << "5830412";
    QTest::newRow("not storable") << "12E4567" << "5830412";
    QTest::newRow("reserved") << "5000000" << "5830412";
}

void TestDpmrBasicPage::configuredCodes()
{
    QFETCH(QString, configured);
    QFETCH(QString, used);
    QCOMPARE(QString::fromStdString(ConfiguredCode(configured.toStdString(), dpmr_basic::kBuiltInStunCode)), used);
}

void TestDpmrBasicPage::stunAndActiveKeepTheBytesAfterTheirText()
{
    // A short code (the third byte ends it) is written back over its own bytes only; the
    // emergency and all codes set their whole run to 0xFF first.
    const Bytes damaged{1, 2, 0xFF, 5, 6, 7, 8};
    Codeplug image = NewImage();
    // The same damaged run goes into all four code fields, at 0x1518, 0x1530, 0x1538 and 0x1540.
    Apply(image, {{0x1518, damaged}, {0x1530, damaged}, {0x1538, damaged}, {0x1540, damaged}});
    const DpmrCodeSettings settings;
    {
        Page page(DpmrBasicPageDef(settings), image);
        page.form().touchAll();  // every code edited as shown, the active code changed
        page.form().state("activeCode").text = "3";
        page.store();
    }
    // 0x1518 and 0x1530 keep "1 2" and are erased after it. 0x1538 keeps all seven bytes as
    // loaded. At 0x1540, store writes "3" unpadded, because only leave pads, so it replaces the
    // first byte only.
    const Bytes cleared{1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    QCOMPARE(Read(image, 0x1518, 7), cleared);
    QCOMPARE(Read(image, 0x1530, 7), cleared);
    QCOMPARE(Read(image, 0x1538, 7), damaged);
    QCOMPARE(Read(image, 0x1540, 7), (Bytes{3, 2, 0xFF, 5, 6, 7, 8}));
}

void TestDpmrBasicPage::allCallContactForcesAllowAllCall_data()
{
    QTest::addColumn<ContactList>("contacts");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<int>("storedFlags");
    using C = ContactList;
    // Only call type 2 counts as an all call, and listing one forces bit 7 of 0x154F, turning 0x05
    // into 0x85. Without one, bit 7 stays as loaded.
    QTest::newRow("all call listed second") << C{{1, 1}, {5, 2}} << 0x05 << true << 0x85;
    QTest::newRow("no all call, bit clear") << C{{1, 1}, {5, 0}} << 0x05 << false << 0x05;
    QTest::newRow("no all call, bit set") << C{{1, 1}} << 0x85 << false << 0x85;
    QTest::newRow("type 3 is no all call") << C{{2, 3}} << 0x00 << false << 0x00;
}

void TestDpmrBasicPage::allCallContactForcesAllowAllCall()
{
    QFETCH(ContactList, contacts);
    QFETCH(int, flags);
    QFETCH(bool, forced);
    QFETCH(int, storedFlags);
    Codeplug image = NewImage();
    SetContacts(image, contacts);
    image.setByte(0x154F, static_cast<std::uint8_t>(flags));
    const DpmrCodeSettings settings;
    {
        Page page(DpmrBasicPageDef(settings), image);
        const FieldState& allow = page.form().state("allowAllCall");
        // When forced, the field is disabled and already shows choice 1. Otherwise its choice is
        // bit 7 of the stored flags.
        QCOMPARE(allow.enabled, !forced);
        QCOMPARE(allow.choice, storedFlags >> 7);
        // Storing with no touched field leaves the byte as loaded even when forcing applies. The
        // forced bit is written only after touchAll.
        page.store();
        QCOMPARE(int(image.byte(0x154F)), flags);  // closed without an edit: kept
        page.form().touchAll();
        page.store();
    }
    QCOMPARE(int(image.byte(0x154F)), storedFlags);

    // A record of type "All call" that the index table does not reach is not in the list.
    Codeplug unlisted = NewImage();
    // AllCallContactSlot finds records only through the index table. Slot 9 has type 2 but is not
    // listed, so the result is 0.
    SetContacts(unlisted, {{1, 1}});
    unlisted.setByte(ContactSlotOffset(9), 0);
    unlisted.setByte(ContactSlotOffset(9) + 7, 2);
    QCOMPARE(AllCallContactSlot(unlisted), 0);
}

void TestDpmrBasicPage::allCodeIsCopiedIntoTheAllCallContact()
{
    Codeplug image = NewImage();
    SetContacts(image, {{1, 1}, {5, 2}, {7, 2}});
    const Bytes otherAllCall = Read(image, ContactSlotOffset(7), 16);
    const Bytes nameAndType = Read(image, ContactSlotOffset(5) + 7, 9);
    const DpmrCodeSettings settings;
    {
        Page page(DpmrBasicPageDef(settings), image);
        page.form().state("allCode").text = "12*4";
        // Leaving pads "12*4" to "00012*4", which stores as {0,0,0,1,2,14,4}.
        page.leave("allCode");
        page.store();
    }
    const Bytes code{0, 0, 0, 1, 2, 14, 4};
    QCOMPARE(Read(image, 0x1518, 7), code);
    // The code goes to 0x1518 and into the first seven bytes of slot 5, the first listed all-call
    // contact. Slot 5's byte 7 onward stays as it was, and so does all of slot 7, which is listed
    // later.
    QCOMPARE(Read(image, ContactSlotOffset(5), 7), code);
    QCOMPARE(Read(image, ContactSlotOffset(5) + 7, 9), nameAndType);
    QCOMPARE(Read(image, ContactSlotOffset(7), 16), otherAllCall);  // only the first in list order
}

void TestDpmrBasicPage::preCarrierTimeArrowsAndLeaving_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("arrow");  // 0: leave the box
    QTest::addColumn<QString>("after");
    // Arrows step 35 up to 40 and down to 20, and 40 up to 60. 1000 up wraps to 0, and 0 down
    // wraps to 1000. Leaving turns 35 into 20 and caps 5100 at 1000.
    QTest::newRow("35 up") << "35" << 1 << "40";
    QTest::newRow("35 down") << "35" << -1 << "20";
    QTest::newRow("40 up") << "40" << 1 << "60";
    QTest::newRow("1000 up wraps") << "1000" << 1 << "0";
    QTest::newRow("0 down wraps") << "0" << -1 << "1000";
    QTest::newRow("leave 35") << "35" << 0 << "20";
    QTest::newRow("leave 5100") << "5100" << 0 << "1000";
}

void TestDpmrBasicPage::preCarrierTimeArrowsAndLeaving()
{
    QFETCH(QString, shown);
    QFETCH(int, arrow);
    QFETCH(QString, after);
    Codeplug image = NewImage();
    const DpmrCodeSettings settings;
    Page page(DpmrBasicPageDef(settings), image);
    FieldState& state = page.form().state("txPreCarrier");
    state.text = shown.toStdString();
    if (arrow == 0)
        page.leave("txPreCarrier");
    else
        state.text = ArrowNumberText(page.form().field("txPreCarrier").number, state.text, arrow);
    QCOMPARE(QString::fromStdString(state.text), after);
    page.store();
    // Store writes the shown value divided by 20, so 40 stores 2 and 1000 stores 50.
    QCOMPARE(int(image.byte(0x1549)), after.toInt() / 20);
}

void TestDpmrBasicPage::openAndClose_data()
{
    QTest::addColumn<Patches>("before");
    QTest::addColumn<Patches>("after");  // what the open and close with every field edited changes
    // A new codeplug leaves "Wake frame" erased (0xFF): it shows "None" and is written as 0.
    const Patches wake{{0x1548, {0x00}}};
    // Adds the wake-frame patch to a row's own patches, for rows whose wake byte is still erased.
    const auto with = [&](Patches p) {
        p.insert(wake.begin(), wake.end());
        return p;
    };
    QTest::newRow("new codeplug") << Patches{} << wake;
    // The three bytes from 0x1549 are stored back as loaded. Only the erased wake frame changes.
    QTest::newRow("numbers pass through unchecked") << Patches{{0x1549, {0xFF, 0x63, 0xC8}}} << wake;
    // A wake byte of 0x10 falls back to 0, and a flag byte of 0xFF comes back as 0xCC.
    QTest::newRow("choices out of range fall back")
        << Patches{{0x1548, {0x10}}, {0x154F, {0xFF}}} << Patches{{0x1548, {0x00}}, {0x154F, {0xCC}}};
    QTest::newRow("wake frame 15 kept") << Patches{{0x1548, {0x0F}}} << Patches{};
    // 0x4F becomes 0x4C: only the two lowest bits change, and the rest pass through.
    QTest::newRow("codec 3, other bits kept") << Patches{{0x154F, {0x4F}}} << with({{0x154F, {0x4C}}});
    // Bytes between the fields, at 0x151F, 0x152F, 0x1537, 0x153F, 0x1547 and 0x154C..0x154E, must
    // come back unchanged.
    QTest::newRow("bytes of no field")
        << Patches{{0x151F, {0x12}}, {0x152F, {0x34}}, {0x1537, {0x56}}, {0x153F, {0x78}},
                   {0x1547, {0x9A}}, {0x154C, {0xBC, 0xDE, 0xF0}}}
        << wake;
    // Each text is written back up to where loading stopped and erased after it. 0x10 ends the
    // code at 0x1518 after 1, and 0x01 ends the eight-byte text at 0x1520 after "AB". The radio id
    // keeps 4..7, read from the right, and 0x1530 ends at its 0xFF.
    QTest::newRow("damaged texts end where the load stops")
        << Patches{{0x1518, {1, 0x10, 3, 4, 5, 6, 7}}, {0x1520, {'A', 'B', 0x01, 'C', 'D', 'E', 'F', 'G'}},
                   {0x1528, {1, 2, 0x20, 4, 5, 6, 7}}, {0x1530, {9, 9, 0xFF, 9, 9, 9, 9}}}
        << with({{0x1518, {1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                 {0x1520, {'A', 'B', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                 {0x1528, {0xFF, 0xFF, 0xFF, 4, 5, 6, 7}},
                 {0x1530, {9, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}});
    // Codes that are reserved but already in the image are stored back unchanged.
    QTest::newRow("reserved codes in the image are kept")
        << Patches{{0x1518, {3, 0, 0, 0, 0, 0, 0}}, {0x1538, {0, 0, 0, 0, 0, 0, 0}}} << wake;
    // The index word at 0x1600 is the bytes 0x90, 0x16, which reach the record at 0x1690 with type
    // 2 in byte 7. The flag byte ends as 0x80, and the record's first seven bytes become 9.
    QTest::newRow("all-call contact gets the bit and the code")
        << Patches{{0x1600, {0x90, 0x16, 0xFF, 0xFF}}, {0x1690, {1, 2, 3, 4, 5, 6, 7, 0x02, 'A'}}}
        << with({{0x154F, {0x80}}, {0x1690, {9, 9, 9, 9, 9, 9, 9}}});
}

// Runs three passes. Opening and closing with no edit must leave the image byte for byte. Editing
// every field must give exactly the expected patches. A second edit pass must change nothing
// further.
void TestDpmrBasicPage::openAndClose()
{
    QFETCH(Patches, before);
    QFETCH(Patches, after);
    Codeplug image = NewImage();
    Apply(image, before);
    Codeplug expected = image;
    Apply(expected, after);
    const DpmrCodeSettings settings;
    const Codeplug opened = image;
    OpenAndClose(DpmrBasicPageDef(settings), image);
    QVERIFY2(image == opened, qPrintable("without an edit:\n" + Diff(image, opened)));
    OpenEditEveryFieldAndClose(DpmrBasicPageDef(settings), image);
    QVERIFY2(image == expected, qPrintable(Diff(image, expected)));
    OpenEditEveryFieldAndClose(DpmrBasicPageDef(settings), image);
    QVERIFY2(image == expected, qPrintable("second open and close:\n" + Diff(image, expected)));
}

QTEST_APPLESS_MAIN(TestDpmrBasicPage)
#include "test_dpmr_basic_page.moc"
