// The field engine per field kind, on small tables shaped like the settings pages, and
// the lists built from the image.
#include <QtTest>

#include "codeplug/codeplug.h"
#include "settings/engine.h"
#include "settings/list_sources.h"

using namespace dpmr;
using namespace dpmr::settings;

namespace {

// Ten entries, so an index byte of 10 or more lies past the list and shows the fallback.
constexpr std::string_view kSql[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::string_view kLamp[] = {"Off", "On", "Auto"};
constexpr std::string_view kPower[] = {"Low", "High"};
// Values attached to Low and High. The field's bits are 0xC0 of 0x1428, so High is stored as 3 <<
// 6 = 0xC0, and raw values 1 and 2 match no entry.
constexpr int kPowerValues[] = {0, 3};
constexpr std::string_view kSpeed[] = {"50", "75", "100"};
constexpr int kSpeedValues[] = {50, 75, 100};

// Builds a NumberSpec at compile time. The trailing parameters default to no word, no decimals,
// scale 1 and no special value, so short specs need only the range, grid, step and policy.
constexpr NumberSpec Spec(int min, int max, int grid, int step, Policy policy, int reset = 0,
                          std::string_view word = {}, int decimals = 0, int scale = 1, int special = 0)
{
    NumberSpec s;
    s.min = min;
    s.max = max;
    s.grid = grid;
    s.step = step;
    s.policy = policy;
    s.resetValue = reset;
    s.word = word;
    s.decimals = decimals;
    s.scale = scale;
    s.specialValue = special;
    return s;
}

// TOT: 0-600 on a 30 s grid, clamped, with 0 shown as "Off".
constexpr NumberSpec kTot = Spec(0, 600, 30, 30, Policy::Clamp, 0, "Off");
// Pre-alert: 0-15 with no grid (0), stepping by 1, with 0 shown as "Off".
constexpr NumberSpec kPreAlert = Spec(0, 15, 0, 1, Policy::Clamp, 0, "Off");
// One decimal: the stored values 1-20 show as 0.1-2.0, so 15 reads "1.5".
constexpr NumberSpec kVoxDelay = Spec(1, 20, 0, 1, Policy::Clamp, 0, {}, 1);
// Menu reset: 5-30. Any value outside that range resets to 10 instead of clamping.
constexpr NumberSpec kMenuReset = Spec(5, 30, 0, 1, Policy::Reset, 10);
// Scale 100: the range is in shown ms, while the image holds hundreds, so a stored 3 shows "300"
// and 1000 ms stores as 10.
constexpr NumberSpec kDigitDelay = Spec(100, 1000, 100, 100, Policy::Clamp, 0, {}, 0, 100);
// Exit delay: 0-255, with the special value 255 shown as "unlimited" and out-of-range text reset
// to 10.
constexpr NumberSpec kExitDelay = Spec(0, 255, 0, 1, Policy::Reset, 10, "unlimited", 0, 1, 255);

// A page in the manner of the settings pages: fields sharing 0x1427, a word, a hidden row.
constexpr Field kPage[] = {
    choice("sql", "SQL", at(0x1420), kSql, 5, 5),
    choice("lamp", "Lamp mode", bits(0x1427, 0x30), kLamp, 0, 0),
    choice("wiredCopy", "Wired copy", bits(0x1427, 0x80), kLamp, 1, 1),
    valuedChoice("power", "Tx power", bits(0x1428, 0xC0), kPower, kPowerValues, 1, 3),
    valuedChoice("speed", "Speed (digit/s)", at(0x1429), kSpeed, kSpeedValues, 2, 100),
    number("tot", "TOT (s)", word(0x142A), kTot, 3),
    number("voxDelay", "VOX delay tiem(s)", at(0x142C), kVoxDelay, 3, Visibility::Hidden),
    number("firstDelay", "First digit delay (ms)", at(0x142D), kDigitDelay, 4),
    check("light", "Light", bits(0x142E, 0x80)),
    check("busy", "Busy", bits(0x142E, 0x03)),
    check("permit", "Password Permit", at(0x142F), 0x00, 0xFF),
    text("name", "Radio name", run(0x1430, 8), {8, {}, Encoding::Ascii}),
    text("code", "ID code", run(0x1438, 8), {8, kDtmfChars, Encoding::Dtmf}),
};

// Every kPage field holds an in-range value, and the shared bytes carry bits of no field. For
// example, 0x1427 = 0x5B gives lamp (bits 4-5) = 1 and wired copy (bit 7) = 0, while 0x1428 = 0x3F
// gives power 0 in bits 6-7. A store that touches foreign bits would show up in the byte compare.
Codeplug PageImage()
{
    Codeplug image;
    image.setByte(0x1420, 7);
    image.setByte(0x1427, 0x5B);  // lamp 1, wired copy 0, bits 0-1, 3 and 6 belong to others
    image.setByte(0x1428, 0x3F);  // power 0 in bits 6-7; bits 0-5 not ours
    image.setByte(0x1429, 75);
    image.setWord(0x142A, 90);
    image.setByte(0x142C, 15);
    image.setByte(0x142D, 3);
    image.setByte(0x142E, 0x7D);  // light off, busy 1, other bits not ours
    image.setByte(0x142F, 0x00);
    image.setText(0x1430, 8, "Base", 8);
    image.setDtmf(0x1438, 8, "12*#");
    return image;
}

// Copies the whole image, so a QCOMPARE failure reports the first differing byte anywhere, not
// just in the page's range.
QByteArray Bytes(const Codeplug& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), kImageSize);
}

}  // namespace

class TestFieldEngine : public QObject {
    Q_OBJECT

private slots:
    // Load then store without an edit leaves an image whose values are all in range as it
    // was, shared bytes included, hidden rows included.
    void loadStoreKeepsAnInRangeImage()
    {
        // Some values pass through a spec on load. 0x142C = 15 shows "1.5" (one decimal), and
        // 0x142D = 3 shows "300" (scale 100). Permit is checked because 0x142F holds its on value
        // 0x00. Speed 75 is choice 1, its index in kSpeedValues.
        Codeplug image = PageImage();
        const QByteArray before = Bytes(image);
        FormState form(kPage, image);
        form.load(image, {0, 0});
        QCOMPARE(form.state("sql").choice, 7);
        QCOMPARE(form.state("lamp").choice, 1);
        QCOMPARE(form.state("wiredCopy").choice, 0);
        QCOMPARE(form.state("power").choice, 0);
        QCOMPARE(form.state("speed").choice, 1);
        QCOMPARE(form.state("tot").text, std::string("90"));
        QCOMPARE(form.state("voxDelay").text, std::string("1.5"));
        QCOMPARE(form.state("firstDelay").text, std::string("300"));
        QCOMPARE(form.state("light").checked, false);
        QCOMPARE(form.state("busy").checked, true);
        QCOMPARE(form.state("permit").checked, true);
        QCOMPARE(form.state("name").text, std::string("Base"));
        QCOMPARE(form.state("code").text, std::string("12*#"));
        form.store(image, {0, 0});
        QCOMPARE(Bytes(image), before);
    }

    // Every kind written from an edited state changes its own bits only.
    void storeTouchesOnlyItsOwnBits()
    {
        // Expected bytes, traced. 0x1427 gets wired copy 0x80 and lamp 2 as 0x20, plus the foreign
        // 0x0B|0x40 kept. 0x1428 gets High's 0xC0 over the kept 0x3F. 0x142E gets light 0x80, with
        // busy's bits 0-1 cleared from 0x7D, leaving 0x7C. "Car" is followed by 0xFF where "Base"
        // had its 'e'. "9A" stores 9, 10, then 0xFF.
        Codeplug image = PageImage();
        FormState form(kPage, image);
        form.load(image, {0, 0});
        form.state("lamp").choice = 2;
        form.state("wiredCopy").choice = 1;
        form.state("power").choice = 1;
        form.state("light").checked = true;
        form.state("busy").checked = false;
        form.state("permit").checked = false;
        form.state("tot").text = "600";
        form.state("firstDelay").text = "1000";
        form.state("name").text = "Car";
        form.state("code").text = "9A";
        form.store(image, {0, 0});
        QCOMPARE(int(image.byte(0x1427)), 0x80 | 0x20 | 0x0B | 0x40);
        QCOMPARE(int(image.byte(0x1428)), 0xFF);
        QCOMPARE(int(image.byte(0x142E)), 0x80 | 0x7C);
        QCOMPARE(int(image.byte(0x142F)), 0xFF);
        QCOMPARE(int(image.word(0x142A)), 600);
        QCOMPARE(int(image.byte(0x142D)), 10);
        QCOMPARE(image.text(0x1430, 8), std::string("Car"));
        QCOMPARE(int(image.byte(0x1433)), 0xFF);
        QCOMPARE(int(image.byte(0x1438)), 9);
        QCOMPARE(int(image.byte(0x1439)), 10);
        QCOMPARE(int(image.byte(0x143A)), 0xFF);
    }

    // Out-of-range bytes show the fallback, which a store keeps until the person changes the
    // field; a store of the field as shown writes the fallback, and no choice stores the
    // set value.
    void choiceFallbacks_data()
    {
        // raw is the field's value inside its mask, and shown is the choice index after the load.
        // stored is what storeAll writes for the shown choice. storedWithNoChoice is what a store
        // writes once the choice is -1.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("storedWithNoChoice");
        // The sql default is 5, so an index past the list shows 5, and choice -1 also stores 5.
        QTest::newRow("index in range") << "sql" << 0x1420 << 3 << 3 << 3 << 5;
        QTest::newRow("index past the list") << "sql" << 0x1420 << 10 << 5 << 5 << 5;
        // Bit group value 3 (0x30) has no fourth lamp entry, so it falls back to entry 0.
        QTest::newRow("bit group value 3 of 3 entries") << "lamp" << 0x1427 << 0x30 << 0 << 0 << 0;
        // Power's fallback is High, so raw 1 or 2 shows High and stores its attached 3 (0xC0).
        QTest::newRow("power 1 shows High, stores 3") << "power" << 0x1428 << 0x40 << 1 << 0xC0 << 0xC0;
        QTest::newRow("power 2 shows High, stores 3") << "power" << 0x1428 << 0x80 << 1 << 0xC0 << 0xC0;
        QTest::newRow("attached value") << "speed" << 0x1429 << 50 << 0 << 50 << 100;
        // 60 is not among 50/75/100, so the fallback index 2 shows, which stores 100.
        QTest::newRow("attached value not listed") << "speed" << 0x1429 << 60 << 2 << 100 << 100;
    }
    void choiceFallbacks()
    {
        QFETCH(QString, key);
        QFETCH(int, offset);
        QFETCH(int, raw);
        QFETCH(int, shown);
        QFETCH(int, stored);
        QFETCH(int, storedWithNoChoice);
        const std::string k = key.toStdString();
        Codeplug image;
        FormState form(kPage, image);
        // All bits outside the field's mask are set to 1, so the final checks can show that a
        // store never clears a foreign bit.
        const int mask = form.field(k).where.mask;
        image.setByte(offset, static_cast<std::uint8_t>(raw | (~mask & 0xFF)));
        form.load(image, {0, 0});
        QCOMPARE(form.state(k).choice, shown);
        const Codeplug loaded = image;
        // store writes only changed rows, so the out-of-range byte survives. storeAll writes every
        // row as shown, so the fallback lands.
        form.store(image, {0, 0});
        QVERIFY(image == loaded);
        form.storeAll(image, {0, 0});
        QCOMPARE(image.byte(offset) & mask, stored);
        QCOMPARE(image.byte(offset) & ~mask & 0xFF, 0xFF & ~mask);  // the rest stays 0xFF
        // Setting choice to -1 changes the row, so the next store writes the no-choice value.
        form.state(k).choice = -1;
        form.store(image, {0, 0});
        QCOMPARE(image.byte(offset) & mask, storedWithNoChoice);
    }

    void normalise_data()
    {
        // which picks a spec from the array in the test slot, and typed goes through
        // NormaliseNumberText.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // 0 TOT (grid 30, clamp, "Off"), 1 VOX delay (tenths), 2 menu reset (reset to 10),
        // 3 first digit delay (ms, stored in hundreds), 4 exit delay (word for 255)
        QTest::newRow("grid rounds down") << 0 << "45" << "30";
        QTest::newRow("zero shows the word") << 0 << "0" << "Off";
        QTest::newRow("the word reads as its value") << 0 << "Off" << "Off";
        QTest::newRow("above the range clamps") << 0 << "999" << "600";
        // Text that is no number reads as 0, which TOT shows as its word.
        QTest::newRow("not a number reads 0") << 0 << "abc" << "Off";
        QTest::newRow("tenths: whole tenths") << 1 << "1.57" << "1.5";
        QTest::newRow("tenths: below clamps") << 1 << "0" << "0.1";
        QTest::newRow("tenths: above clamps") << 1 << "2.5" << "2.0";
        QTest::newRow("reset below") << 2 << "4" << "10";
        QTest::newRow("reset above") << 2 << "31" << "10";
        QTest::newRow("reset keeps in range") << 2 << "30" << "30";
        QTest::newRow("ms grid") << 3 << "450" << "400";
        QTest::newRow("ms below clamps") << 3 << "50" << "100";
        QTest::newRow("special at the top") << 4 << "255" << "unlimited";
        QTest::newRow("special word") << 4 << "unlimited" << "unlimited";
        // A number far beyond int range still clamps to 600.
        QTest::newRow("huge typed number") << 0 << "99999999999999999999" << "600";
    }
    // The array order must match the which numbers in the comment of the data function.
    void normalise()
    {
        QFETCH(int, which);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const NumberSpec specs[] = {kTot, kVoxDelay, kMenuReset, kDigitDelay, kExitDelay};
        QCOMPARE(QString::fromStdString(NormaliseNumberText(specs[which], typed.toStdString())), shown);
    }

    // Off-grid text moves to the neighbouring grid point (45 goes to 60 or 30), while on-grid text
    // moves by one step. Both ends wrap: 600 up gives Off, and Off down gives 600.
    void arrows_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("to");
        // 0 TOT, 1 pre-alert, 2 VOX delay
        QTest::newRow("grid 30: 45 up") << 0 << "45" << 1 << "60";
        QTest::newRow("grid 30: 45 down") << 0 << "45" << -1 << "30";
        QTest::newRow("grid 30: 60 up") << 0 << "60" << 1 << "90";
        QTest::newRow("grid 30: 60 down") << 0 << "60" << -1 << "30";
        QTest::newRow("Off up") << 0 << "Off" << 1 << "30";
        QTest::newRow("Off down wraps to the maximum") << 0 << "Off" << -1 << "600";
        QTest::newRow("600 up wraps to Off") << 0 << "600" << 1 << "Off";
        QTest::newRow("15 up wraps to Off") << 1 << "15" << 1 << "Off";
        // Pre-alert 1 down reaches 0, which shows as "Off".
        QTest::newRow("1 down shows Off") << 1 << "1" << -1 << "Off";
        QTest::newRow("tenths up") << 2 << "1.0" << 1 << "1.1";
        QTest::newRow("tenths wrap down") << 2 << "0.1" << -1 << "2.0";
        QTest::newRow("tenths wrap up") << 2 << "2.0" << 1 << "0.1";
    }
    void arrows()
    {
        QFETCH(int, which);
        QFETCH(QString, from);
        QFETCH(int, direction);
        QFETCH(QString, to);
        const NumberSpec specs[] = {kTot, kPreAlert, kVoxDelay};
        QCOMPARE(QString::fromStdString(ArrowNumberText(specs[which], from.toStdString(), direction)), to);
    }

    // Load normalises numbers read from the image; a store of them as shown writes the
    // normalised value, a store of the changed rows leaves them.
    void numbersOutOfRangeInTheImage()
    {
        // Words and bytes outside each spec. TOT 1000 clamps to 600. VOX 0 rises to 0.1. 0xFF at
        // 0x142D is 25500 ms at scale 100, clamped to 1000 and stored as 10.
        Codeplug image = PageImage();
        image.setWord(0x142A, 1000);
        image.setByte(0x142C, 0);
        image.setByte(0x142D, 0xFF);
        FormState form(kPage, image);
        form.load(image, {0, 0});
        QCOMPARE(form.state("tot").text, std::string("600"));
        QCOMPARE(form.state("voxDelay").text, std::string("0.1"));  // hidden rows too
        QCOMPARE(form.state("firstDelay").text, std::string("1000"));
        const Codeplug loaded = image;
        // store writes changed rows only, and no text was changed, so the image stays as loaded.
        // storeAll then writes the normalised values.
        form.store(image, {0, 0});
        QVERIFY(image == loaded);
        form.storeAll(image, {0, 0});
        QCOMPARE(int(image.word(0x142A)), 600);
        QCOMPARE(int(image.byte(0x142C)), 1);
        QCOMPARE(int(image.byte(0x142D)), 10);
    }

    void typedCharacters_data()
    {
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<bool>("upperCase");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Only the allowed characters survive, and then the limit cuts: the frequency set drops
        // 'a', '-' and 'x', leaving nine characters.
        QTest::newRow("frequency") << QString::fromLatin1(kFrequencyChars) << true << 9 << "44a6.0-0625x" << "446.00625";
        QTest::newRow("dtmf upper-cased") << QString::fromLatin1(kDtmfChars) << true << 16 << "12ab*#ef" << "12AB*#";
        QTest::newRow("digits") << QString::fromLatin1(kDigitChars) << true << 3 << "1.5e3" << "153";
        // An empty allowed set filters nothing and keeps the case, even with upperCase true.
        QTest::newRow("no filter keeps case") << QString() << true << 12 << "Base one" << "Base one";
        QTest::newRow("limit") << QString() << true << 4 << "abcdef" << "abcd";
        // 'ü' and the tab are outside printable ASCII and are dropped. The rest keeps its case
        // because upperCase is false.
        QTest::newRow("printable ASCII as typed") << QString::fromLatin1(kPrintableChars) << false << 12
                                                  << QString::fromUtf8("Küche~1\t{a}") << "Kche~1{a}";
    }
    void typedCharacters()
    {
        QFETCH(QString, allowed);
        QFETCH(bool, upperCase);
        QFETCH(int, limit);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const std::string set = allowed.toStdString();
        const TextSpec spec{limit, set, Encoding::Ascii, upperCase};
        QCOMPARE(QString::fromStdString(FilterTypedText(spec, typed.toStdString())), kept);
    }

    // Bytes with nibbles above 9 show the value a store will write, so that a second
    // load and store changes nothing more.
    void damagedBytesShowWhatAStoreWrites_data()
    {
        // Tone is 2 bytes and frequency 4 bytes, both at 0x100. For example, "\x85\x08" reads as
        // 88.5, and "\x25\x06\x60\x44" reads as 446.00625.
        QTest::addColumn<int>("kind");  // 0 tone, 1 frequency
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tone in range") << 0 << QByteArray("\x85\x08", 2) << "88.5";
        QTest::newRow("DCS code with no room") << 0 << QByteArray("\xFF\xFE", 2) << "None";
        QTest::newRow("CTCSS reading 850.0 Hz") << 0 << QByteArray("\x00\x85", 2) << "D500N";
        QTest::newRow("frequency in range") << 1 << QByteArray("\x25\x06\x60\x44", 4) << "446.00625";
        QTest::newRow("frequency over 1000 MHz") << 1 << QByteArray("\x16\xBF\xBF\xBF", 4) << "262.62516";
        QTest::newRow("frequency wrapping to nothing") << 1 << QByteArray("\x51\x46\x45\xA0", 4) << "";
    }
    // The entries are built once and reused. Storing the first load and loading again must give an
    // equal state, so damaged bytes show exactly what the store writes.
    void damagedBytesShowWhatAStoreWrites()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        static constexpr Field kRows[] = {tone("t", "Tone", run(0x100, 2)), frequency("f", "Freq", run(0x100, 4))};
        const Field& row = kRows[kind];
        Codeplug image;
        for (int i = 0; i < bytes.size(); ++i)
            image.setByte(0x100 + i, static_cast<std::uint8_t>(bytes[i]));
        const auto entries = EntriesOf(row, image);
        const FieldState first = LoadField(row, image, {0, 0}, entries);
        QCOMPARE(QString::fromStdString(first.text), shown);
        StoreField(row, first, image, {0, 0}, entries);
        QCOMPARE(LoadField(row, image, {0, 0}, entries), first);
    }

    // The lists built from the image.
    void groupListsLeaveGaps()
    {
        // Group lists are 8 bytes apart from 0x2CC0. Only lists 2 and 10 are marked, so the list
        // holds "None" plus those two, each carrying its list number. A missing list selects index
        // 0.
        Codeplug image;
        image.setByte(0x2CC0 + 8 * 1, 3);  // list 2
        image.setByte(0x2CC0 + 8 * 9, 3);  // list 10
        const auto list = BuildList(ListId::GroupLists, image);
        QCOMPARE(list.size(), std::size_t(3));
        QCOMPARE(list[1], (ListEntry{"2", 2}));
        QCOMPARE(list[2], (ListEntry{"10", 10}));
        QCOMPARE(SelectListEntry(ListId::GroupLists, list, image, 1, 0), 0);   // list 1 missing: "None"
        QCOMPARE(SelectListEntry(ListId::GroupLists, list, image, 10, 0), 2);
    }

    void keysStopAtTheFirstClearBit()
    {
        // Presence bits 0, 1 and 3 are set, and the list stops at clear bit 2. That leaves the
        // first entry plus keys 1 and 2, so key 4 selects index 0. With all 16 bits set the list
        // grows to 17.
        Codeplug image;
        image.setWord(kKeyPresenceWord, 0x000B);
        const auto list = BuildList(ListId::Keys, image);
        QCOMPARE(list.size(), std::size_t(3));
        QCOMPARE(list[2].text, std::string("2"));
        QCOMPARE(SelectListEntry(ListId::Keys, list, image, 4, 0), 0);
        image.setWord(kKeyPresenceWord, 0xFFFF);
        QCOMPARE(BuildList(ListId::Keys, image).size(), std::size_t(17));
    }

    // The contact list follows the index walk; a stored slot selects the first entry with
    // the name of the contact it names.
    void contactsByWalkAndName()
    {
        // Index words at 0x1600 point at 16-byte slots from 0x1680, with the name at +8. The walk
        // stops at 0x1000, so the slot after it never appears. Selecting slot 3 finds the first
        // "Base", which is slot 5 at index 1. Slot values of 0 and 0xFF select "None".
        Codeplug image;
        image.setWord(0x1600, 0x1680 + 16 * 4);  // slot 5
        image.setWord(0x1602, 0x1680);           // slot 1
        image.setWord(0x1604, 0x1680 + 16 * 2);  // slot 3, same name as slot 5
        image.setWord(0x1606, 0x1000);           // ends the walk
        image.setWord(0x1608, 0x1680 + 16 * 7);
        image.setText(0x1680 + 16 * 4 + 8, 8, "Base", 8);
        image.setText(0x1680 + 8, 8, "Car", 8);
        image.setText(0x1680 + 16 * 2 + 8, 8, "Base", 8);
        image.setText(0x1680 + 16 * 7 + 8, 8, "Unseen", 8);
        const auto list = BuildList(ListId::Contacts, image);
        QCOMPARE(list, (std::vector<ListEntry>{{"None", 0}, {"Base", 5}, {"Car", 1}, {"Base", 3}}));
        QCOMPARE(SelectListEntry(ListId::Contacts, list, image, 1, 0), 2);
        QCOMPARE(SelectListEntry(ListId::Contacts, list, image, 3, 0), 1);  // first "Base"
        QCOMPARE(SelectListEntry(ListId::Contacts, list, image, 8, 0), 0);  // not walked
        QCOMPARE(SelectListEntry(ListId::Contacts, list, image, 0, 0), 0);
        QCOMPARE(SelectListEntry(ListId::Contacts, list, image, 0xFF, 0), 0);
    }

    void pmsScanListsTheEntriesSet()
    {
        // PMS entries are 8 bytes from 0x13C0, with the low frequency's top byte at +3 and the
        // high's at +7. Only entries 2 and 3 count as set, listed from index 4 with values 0x80 +
        // number - 1. The unset entry 5's value selects -1 instead of a fallback.
        Codeplug image;
        auto setEntry = [&](int n, std::uint8_t lowTop, std::uint8_t highTop) {
            image.setByte(0x13C0 + 8 * (n - 1) + 3, lowTop);
            image.setByte(0x13C0 + 8 * (n - 1) + 7, highTop);
        };
        setEntry(2, 0x44, 0x45);
        setEntry(3, 0x44, 0x00);  // a high byte of 0 still counts
        setEntry(4, 0x00, 0x45);  // a low byte of 0 does not
        setEntry(5, 0x44, 0xFF);  // only a low frequency
        const auto list = BuildList(ListId::PmsScan, image);
        QCOMPARE(list.size(), std::size_t(6));
        QCOMPARE(list[4], (ListEntry{"PMS 2", 0x81}));
        QCOMPARE(list[5], (ListEntry{"PMS 3", 0x82}));
        QCOMPARE(SelectListEntry(ListId::PmsScan, list, image, 0x81, 0), 4);
        QCOMPARE(SelectListEntry(ListId::PmsScan, list, image, 0x84, 0), -1);  // entry 5 not set
        QCOMPARE(SelectListEntry(ListId::PmsScan, list, image, 4, 0), 3);
        QCOMPARE(SelectListEntry(ListId::PmsScan, list, image, 2, 0), 2);
        QCOMPARE(SelectListEntry(ListId::PmsScan, list, image, 0x7F, 0), 0);
    }
};

QTEST_APPLESS_MAIN(TestFieldEngine)
#include "test_field_engine.moc"
