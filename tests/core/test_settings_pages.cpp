// The "Tone and Light", "Menu", "Password", "Scan Info" and "Alarm" pages over the image:
// what a new codeplug shows, exactly which bytes opening and closing a page changes on a
// damaged image, the number rules of each page's own fields, and the pages' special rules.
#include <QtTest>

#include <map>
#include <vector>

#include "codeplug/codeplug.h"
#include "form_edits.h"
#include "operations/new_codeplug.h"
#include "settings/alarm_page.h"
#include "settings/menu_page.h"
#include "settings/password_page.h"
#include "settings/scan_info_page.h"
#include "settings/tone_light_page.h"
#include "values/channel_record.h"
#include "values/frequency.h"

using namespace dpmr;
using formedits::OpenEditEveryFieldAndClose;
using namespace dpmr::settings;

namespace {

using Bytes = std::map<int, int>;  // offset -> byte

// The test rows carry these values as plain ints, and Def turns them back into page definitions.
enum PageId { ToneLight, Menu, Password, ScanInfo, Alarm };

// Any value other than the first four, an out-of-range int included, selects the Alarm page
// through the default branch.
const PageDef& Def(int page)
{
    switch (page) {
    case ToneLight: return ToneLightPage();
    case Menu: return MenuPage();
    case Password: return PasswordPage();
    case ScanInfo: return ScanInfoPage();
    default: return AlarmPage();
    }
}

// Every test starts from the image the new-codeplug operation writes for kStartupBand, so damage
// rows and expected bytes are measured against that image.
Codeplug NewCodeplug()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    return image;
}

// Channel n in use (446.00625 MHz), with or without its scan-add flag.
void SetChannel(Codeplug& image, int n, bool scan)
{
    // r is the start of channel n's record. The same frequency goes into the words at offsets 0
    // and 4, and byte 16 gets 0xCD or 0xCC. scanChannelLists later writes 0xCC to take channel 3
    // out of the scan.
    const int r = ChannelRecordOffset(n);
    WriteFrequency(image, r + 0, 44600625);
    WriteFrequency(image, r + 4, 44600625);
    image.setByte(r + 16, scan ? 0xCD : 0xCC);
}

// Walks every offset of the image and keeps only those whose byte differs, with the new value. The
// map keeps them in offset order, so two diffs can be compared as strings.
Bytes Diff(const Codeplug& before, const Codeplug& after)
{
    Bytes changes;
    for (int i = 0; i < kImageSize; ++i) {
        if (before.byte(i) != after.byte(i))
            changes[i] = after.byte(i);
    }
    return changes;
}

// Each change shows as a four-digit hex offset and a two-digit hex byte, so {0x1450: 10} gives
// "1450=0a". An empty map gives an empty string, which the no-change checks compare against.
QString Show(const Bytes& bytes)
{
    QStringList parts;
    for (const auto& [offset, value] : bytes)
        parts << QStringLiteral("%1=%2").arg(offset, 4, 16, QChar('0')).arg(value, 2, 16, QChar('0'));
    return parts.join(' ');
}

// What a field shows: the chosen entry's text, the number's text, "on"/"off" for a box.
QString Shown(const FormState& form, std::string_view key)
{
    // A choice index outside the entry list shows "(none)" instead of indexing past the end. This
    // is distinct from an entry whose text is "None".
    const Field& f = form.field(key);
    const FieldState& s = form.state(key);
    switch (f.kind) {
    case Kind::Choice: {
        const auto list = form.entries(key);
        if (s.choice < 0 || s.choice >= static_cast<int>(list.size()))
            return QStringLiteral("(none)");
        return QString::fromStdString(list[static_cast<std::size_t>(s.choice)].text);
    }
    case Kind::Check: return s.checked ? QStringLiteral("on") : QStringLiteral("off");
    default: return QString::fromStdString(s.text);
    }
}

// Gives the entry texts in list order, so a test can compare a whole list at once.
QStringList Entries(const FormState& form, std::string_view key)
{
    QStringList texts;
    for (const ListEntry& e : form.entries(key))
        texts << QString::fromStdString(e.text);
    return texts;
}

}  // namespace

// Lets QTest::addColumn<Bytes> and QFETCH carry a std::map through the data rows.
Q_DECLARE_METATYPE(Bytes)

class TestSettingsPages : public QObject {
    Q_OBJECT
private slots:
    // Rows are named by the key alone, so each key appears once across all five pages.
    void newCodeplugLoads_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        const struct {
            int page;
            const char* key;
            const char* shown;
        } rows[] = {
            {ToneLight, "tone", "on"},          {ToneLight, "powerOnTone", "on"},
            {ToneLight, "callOutTone", "off"},  {ToneLight, "lowVoltage", "on"},
            {ToneLight, "singleCallTone", "on"}, {ToneLight, "groupCallTone", "on"},
            {ToneLight, "exhaledEndTone", "off"}, {ToneLight, "callEndTone", "off"},
            {ToneLight, "shock", "on"},         {ToneLight, "light", "on"},
            {ToneLight, "txLight", "on"},       {ToneLight, "rxLight", "on"},
            {ToneLight, "scanStateLight", "on"}, {ToneLight, "lowVoltageLight", "on"},
            {Menu, "menuResetTime", "10"},      {Menu, "menuLanguage", "English"},
            {Password, "passwordPermit", "off"}, {Password, "password", ""},
            {ScanInfo, "scanMode", "Carrier"},  {ScanInfo, "priorityChannel", "None"},
            {ScanInfo, "stopTime", "3.0"},      {ScanInfo, "resumeDelay", "3.0"},
            {ScanInfo, "toneScanMode", "No"},   {ScanInfo, "talkBack", "Off"},
            {ScanInfo, "scanBeginTone", "On"},  {ScanInfo, "scanEndTone", "On"},
            {ScanInfo, "scanTxChannel", "Specified ch"}, {ScanInfo, "specifiedChannel", "None"},
            {Alarm, "alarmType", "close"},      {Alarm, "idType", "None"},
            {Alarm, "idCode", ""},              {Alarm, "alarmTime", "10"},
            {Alarm, "txTime", "5"},             {Alarm, "rxTime", "8"},
            {Alarm, "cycle", "continuous"},     {Alarm, "autoContact", "prohibit"},
            {Alarm, "txInterval", "25"},        {Alarm, "queryInterval", "1"},
            {Alarm, "workAlone", "prohibit"},   {Alarm, "workAloneTime", "10"},
            {Alarm, "workAlonePreRemind", "10"}, {Alarm, "upside", "prohibit"},
            {Alarm, "upsideAngle", "30"},       {Alarm, "recoveryAngle", "60"},
            {Alarm, "entryDelay", "10"},        {Alarm, "upsidePrePrompt", "5"},
            {Alarm, "exitDelay", "10"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.key) << r.page << QString::fromLatin1(r.key) << QString::fromLatin1(r.shown);
    }
    void newCodeplugLoads()
    {
        QFETCH(int, page);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        Codeplug image = NewCodeplug();
        // Constructing the page loads its form from the image. Nothing is written back, because
        // store is never called.
        Page p(Def(page), image);
        QCOMPARE(Shown(p.form(), key.toStdString()), shown);
    }

    // The new codeplug holds nothing a page would correct: every page with every field
    // edited as shown leaves it as it was.
    void newCodeplugPassesThrough()
    {
        // Each page gets a fresh image, so one page's writes cannot mask or cause a difference
        // seen for another.
        for (const int page : {ToneLight, Menu, Password, ScanInfo, Alarm}) {
            const Codeplug before = NewCodeplug();
            Codeplug image = before;
            OpenEditEveryFieldAndClose(Def(page), image);
            // On failure the message gives the page's PageId number and every byte that changed.
            QVERIFY2(image == before, qPrintable(QStringLiteral("page %1: %2").arg(page).arg(Show(Diff(before, image)))));
        }
    }

    // On an image damaged at the page's bytes: a close without an edit changes nothing; with
    // every field edited as shown exactly the listed bytes change, and bits and bytes that
    // belong to nobody on the page stay as they were.
    void openAndCloseChangesExactly_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<Bytes>("damage");
        QTest::addColumn<Bytes>("expected");

        // The expected map is empty: every damaged bit of the page's bytes is kept, and 0x143B,
        // which is not the page's, stays too.
        QTest::newRow("tone and light: every bit passes through, 0x143B untouched")
            << int(ToneLight) << Bytes{{0x1438, 0x5A}, {0x1439, 0xFE}, {0x143A, 0x07}, {0x143B, 0x33}} << Bytes{};
        // Reset time 45 lies above the range kept by the "range ends" row (5 to 30 in
        // numberRules), so it stores the default 10. Language 2 is not in the list and stores 0.
        // 0x1452 is not the page's byte.
        QTest::newRow("menu: reset time above the range, language out of the list")
            << int(Menu) << Bytes{{0x1450, 45}, {0x1451, 2}, {0x1452, 0x77}} << Bytes{{0x1450, 10}, {0x1451, 0}};
        QTest::newRow("menu: reset time below the range") << int(Menu) << Bytes{{0x1450, 4}} << Bytes{{0x1450, 10}};
        QTest::newRow("menu: range ends kept") << int(Menu) << Bytes{{0x1450, 30}, {0x1451, 1}} << Bytes{};
        // A permit byte that is neither 0x00 nor 0xFF stores as 0x00, the value passwordStore
        // shows for a set permit.
        QTest::newRow("password: odd permit byte stores as set, 0x1491 untouched")
            << int(Password) << Bytes{{0x1490, 0x12}, {0x1491, 0x77}} << Bytes{{0x1490, 0x00}};
        QTest::newRow("password: four digits with permit pass through")
            << int(Password)
            << Bytes{{0x1490, 0x00}, {0x1492, '1'}, {0x1493, '2'}, {0x1494, '3'}, {0x1495, '4'}}
            << Bytes{};
        // '1' and '2' survive. The letter at 0x1494 ends the password, so the bytes from there on
        // that held something become 0xFF.
        QTest::newRow("password: digits after a letter are lost")
            << int(Password) << Bytes{{0x1492, '1'}, {0x1493, '2'}, {0x1494, 'A'}, {0x1495, '4'}, {0x1497, '9'}}
            << Bytes{{0x1494, 0xFF}, {0x1495, 0xFF}, {0x1497, 0xFF}};
        // Stop time 27 becomes 25, matching numberRules, where 2.7 rounds down to 2.5. 0x14C3 and
        // 0x14C5 belong to no field and stay.
        QTest::newRow("scan: mode out of list, times out of range and off the grid")
            << int(ScanInfo)
            << Bytes{{0x14C0, 3}, {0x14C1, 9}, {0x14C2, 27}, {0x14C3, 0x55}, {0x14C4, 0}, {0x14C5, 0x66}}
            << Bytes{{0x14C0, 1}, {0x14C1, 0}, {0x14C2, 25}, {0x14C4, 1}};
        // Scan times clamp to their range ends (0 becomes 5, 51 becomes 50) rather than taking the
        // field default, unlike the menu and alarm numbers.
        QTest::newRow("scan: stop time 0 and resume delay above the range")
            << int(ScanInfo) << Bytes{{0x14C2, 0}, {0x14C4, 51}} << Bytes{{0x14C2, 5}, {0x14C4, 50}};
        QTest::newRow("scan: stop time above the range") << int(ScanInfo) << Bytes{{0x14C2, 200}} << Bytes{{0x14C2, 100}};
        QTest::newRow("scan: flag bits 1, 4 and 5 kept") << int(ScanInfo) << Bytes{{0x14C7, 0xB2}} << Bytes{};
        // Only bit 6 changes, 0xFF to 0xBF, which brings the scan tx channel back to "Specified
        // ch" while the other bits stay.
        QTest::newRow("scan: scan tx channel 3 falls back to Specified ch")
            << int(ScanInfo) << Bytes{{0x14C7, 0xFF}} << Bytes{{0x14C7, 0xBF}};
        // Neither 5 nor 200 names a channel in the lists of a new codeplug, so both store 0.
        QTest::newRow("scan: channels not in their lists store 0")
            << int(ScanInfo) << Bytes{{0x14C8, 5}, {0x14CA, 200}} << Bytes{{0x14C8, 0}, {0x14CA, 0}};
        QTest::newRow("alarm: lists fall back to their first entry")
            << int(Alarm) << Bytes{{0x14F0, 4}, {0x14F1, 2}, {0x1500, 2}, {0x1508, 9}, {0x1510, 0xFF}}
            << Bytes{{0x14F0, 0}, {0x14F1, 0}, {0x1500, 0}, {0x1508, 0}, {0x1510, 0}};
        // Alarm numbers out of range take their defaults, not the nearest end. 0x1511 at 62
        // becomes 25, not 60, as in the "tx interval: 62" row of numberRules.
        QTest::newRow("alarm: numbers out of range take their defaults")
            << int(Alarm)
            << Bytes{{0x14F4, 0}, {0x14F5, 0}, {0x14F6, 0}, {0x1501, 0}, {0x1509, 61}, {0x150A, 60},
                     {0x150E, 91}, {0x150F, 200}, {0x1511, 62}, {0x1512, 11}}
            << Bytes{{0x14F4, 10}, {0x14F5, 5}, {0x14F6, 8}, {0x1501, 10}, {0x1509, 10}, {0x150A, 5},
                     {0x150E, 30}, {0x150F, 60}, {0x1511, 25}, {0x1512, 1}};
        // 42 rounds down to 40 on the grid of 5 seen in the arrow rows (42 up gives 45). Values
        // that show as a word, or sit at a range end, stay as they are.
        QTest::newRow("alarm: tx interval rounds down to the grid; words and range ends kept")
            << int(Alarm) << Bytes{{0x1511, 42}, {0x14F7, 255}, {0x150B, 255}, {0x1502, 0}, {0x150E, 0}}
            << Bytes{{0x1511, 40}};
        // Codes 14 and 15 are kept; alarmIdCode shows they are what '*' and '#' store as. The 16
        // at 0x14FC ends the code, so it and the 5 after it become 0xFF.
        QTest::newRow("alarm: ID code ends at the first code of 16 or more")
            << int(Alarm) << Bytes{{0x14F8, 1}, {0x14F9, 2}, {0x14FA, 14}, {0x14FB, 15}, {0x14FC, 16}, {0x14FD, 5}}
            << Bytes{{0x14FC, 0xFF}, {0x14FD, 0xFF}};
        QTest::newRow("alarm: bytes between the groups untouched")
            << int(Alarm) << Bytes{{0x14F2, 0x11}, {0x14F3, 0x22}, {0x1503, 0x33}, {0x150C, 0x44}, {0x150D, 0x55}}
            << Bytes{};
    }
    // Three passes on one damaged image: a plain close, a close with every field edited, then the
    // same edit again.
    void openAndCloseChangesExactly()
    {
        QFETCH(int, page);
        QFETCH(Bytes, damage);
        QFETCH(Bytes, expected);
        Codeplug image = NewCodeplug();
        for (const auto& [offset, value] : damage)
            image.setByte(offset, static_cast<std::uint8_t>(value));
        const Codeplug before = image;
        // Closing without an edit must write nothing, even where the image holds values the page
        // would correct.
        OpenAndClose(Def(page), image);
        QCOMPARE(Show(Diff(before, image)), QString());
        // The diff is taken against the damaged image, so the expected map lists exactly the bytes
        // the store rewrote.
        OpenEditEveryFieldAndClose(Def(page), image);
        QCOMPARE(Show(Diff(before, image)), Show(expected));
        // What the store wrote, a second one keeps.
        const Codeplug once = image;
        // A second store starting from what the first wrote must change nothing: stored values are
        // fixed points of the rules.
        OpenEditEveryFieldAndClose(Def(page), image);
        QCOMPARE(Show(Diff(once, image)), QString());
    }

    // Each page's own number fields, as leaving the box (direction 0) and the arrows do them.
    void numberRules_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("to");
        const struct {
            int page;
            const char* key;
            const char* from;
            int direction;
            const char* to;
            const char* name;
        } rows[] = {
            {Menu, "menuResetTime", "45", 0, "10", "menu: 45 left becomes 10"},
            {Menu, "menuResetTime", "30", 1, "5", "menu: up from 30 wraps to 5"},
            {Menu, "menuResetTime", "5", -1, "30", "menu: down from 5 wraps to 30"},
            {ScanInfo, "stopTime", "2.7", 0, "2.5", "stop time: 2.7 left rounds down to 2.5"},
            {ScanInfo, "stopTime", "2.7", 1, "3.0", "stop time: up from 2.7"},
            {ScanInfo, "stopTime", "2.7", -1, "2.5", "stop time: down from 2.7"},
            {ScanInfo, "stopTime", "10.0", 1, "0.5", "stop time: up from 10.0 wraps"},
            {ScanInfo, "stopTime", "0.5", -1, "10.0", "stop time: down from 0.5 wraps"},
            {ScanInfo, "stopTime", "12", 0, "10.0", "stop time: clamps above"},
            {ScanInfo, "resumeDelay", "0", 0, "0.1", "resume delay: clamps below"},
            {ScanInfo, "resumeDelay", "0.27", 0, "0.2", "resume delay: whole tenths"},
            {ScanInfo, "resumeDelay", "5.0", 1, "0.1", "resume delay: up from 5.0 wraps"},
            {Alarm, "alarmTime", "0", 0, "10", "alarm time: 0 becomes the default"},
            {Alarm, "alarmTime", "x", 0, "10", "alarm time: no number reads as 0"},
            {Alarm, "alarmTime", "255", 1, "1", "alarm time: up from 255 wraps"},
            {Alarm, "cycle", "300", 0, "continuous", "cycle: 300 left shows continuous"},
            {Alarm, "cycle", "continuous", -1, "255", "cycle: down from continuous"},
            {Alarm, "cycle", "1", -1, "continuous", "cycle: down to 0 shows the word"},
            {Alarm, "txInterval", "42", 0, "40", "tx interval: 42 left"},
            {Alarm, "txInterval", "5", 0, "25", "tx interval: 5 left"},
            {Alarm, "txInterval", "62", 0, "25", "tx interval: 62 is out of range, not 60"},
            {Alarm, "txInterval", "42", 1, "45", "tx interval: up from 42"},
            {Alarm, "txInterval", "42", -1, "40", "tx interval: down from 42"},
            {Alarm, "txInterval", "60", 1, "10", "tx interval: up from 60 wraps"},
            {Alarm, "txInterval", "10", -1, "60", "tx interval: down from 10 wraps"},
            {Alarm, "exitDelay", "254", 1, "unlimited", "exit delay: up to 255 shows the word"},
            {Alarm, "exitDelay", "unlimited", 1, "1", "exit delay: the word counts as 0 going up"},
            {Alarm, "exitDelay", "unlimited", -1, "unlimited", "exit delay: the word counts as 0 going down"},
            {Alarm, "exitDelay", "unlimited", 0, "unlimited", "exit delay: the word stays on leaving"},
            {Alarm, "upsidePrePrompt", "60", 0, "5", "upside pre-prompt: 60 becomes the default"},
        };
        // Rows are named by their description, since one key appears in several rows.
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.page << QString::fromLatin1(r.key) << QString::fromLatin1(r.from)
                                  << r.direction << QString::fromLatin1(r.to);
    }
    // The page is opened only to obtain the field's NumberSpec. NormaliseNumberText and
    // ArrowNumberText then work on the text alone and touch no image.
    void numberRules()
    {
        QFETCH(int, page);
        QFETCH(QString, key);
        QFETCH(QString, from);
        QFETCH(int, direction);
        QFETCH(QString, to);
        Codeplug image = NewCodeplug();
        Page p(Def(page), image);
        const NumberSpec& spec = p.form().field(key.toStdString()).number;
        const std::string text = from.toStdString();
        const std::string result =
            direction == 0 ? NormaliseNumberText(spec, text) : ArrowNumberText(spec, text, direction);
        QCOMPARE(QString::fromStdString(result), to);
    }

    // "only whistle" greys the transmit/receive cycle; the greyed values are still stored.
    void alarmTypeRule()
    {
        Codeplug image = NewCodeplug();
        // Per the test's comment, type byte 1 is "only whistle", so the page opens with the cycle
        // fields greyed.
        image.setByte(0x14F0, 1);
        Page p(AlarmPage(), image);
        FormState& form = p.form();
        for (const char* key : {"txTime", "rxTime", "cycle"})
            QVERIFY2(!form.state(key).enabled, key);
        // The alarm time stays editable under every type tested here.
        QVERIFY(form.state("alarmTime").enabled);

        // This value is typed before the type changes, to show that greying keeps it and the store
        // still writes it.
        form.state("txTime").text = "7";
        form.state("alarmType").choice = 2;  // "normal"
        // The enabled states are recomputed only when edited is called for the type; setting the
        // choice alone would not change them.
        p.edited("alarmType");
        for (const char* key : {"txTime", "rxTime", "cycle"})
            QVERIFY2(form.state(key).enabled, key);

        form.state("alarmType").choice = 1;
        p.edited("alarmType");
        QVERIFY(!form.state("txTime").enabled);
        // The greyed txTime still reaches the image: the type byte is 1, and 0x14F5 holds the 7
        // typed earlier.
        p.store();
        QCOMPARE(image.byte(0x14F0), 1);
        QCOMPARE(image.byte(0x14F5), 7);
    }

    // The ID code is typed through the DTMF filter and stored one digit code per byte.
    void alarmIdCode()
    {
        Codeplug image = NewCodeplug();
        Page p(AlarmPage(), image);
        const TextSpec& spec = p.form().field("idCode").text;
        // 'a' is uppercased, '-', 'E' and 'x' are dropped, and the text stops at eight characters,
        // one per byte of the code.
        QCOMPARE(FilterTypedText(spec, "a-E1*#x9999999"), std::string("A1*#9999"));
        p.form().state("idCode").text = "12*#";
        p.store();
        // '1' and '2' store as their digit values, '*' and '#' as 0x0E and 0x0F, and the unused
        // bytes are filled with 0xFF.
        const std::uint8_t expected[] = {0x01, 0x02, 0x0E, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(image.byte(0x14F8 + i), expected[i]);
    }

    void passwordStore()
    {
        Codeplug image = NewCodeplug();
        // 0x1491 lies between the permit byte and the password, and the store must leave it as
        // set.
        image.setByte(0x1491, 0x5A);
        image.setText(0x1492, 6, "987654", 6);
        Page p(PasswordPage(), image);
        // All six stored characters load as the password.
        QCOMPARE(Shown(p.form(), "password"), QStringLiteral("987654"));
        p.form().state("passwordPermit").checked = true;
        p.form().state("password").text = "12";
        p.store();
        // Permit on stores 0x00. "12" is written from 0x1492, and the rest of the six password
        // bytes become 0xFF.
        const std::uint8_t expected[] = {0x00, 0x5A, '1', '2', 0xFF, 0xFF, 0xFF, 0xFF};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(image.byte(0x1490 + i), expected[i]);

        p.form().state("passwordPermit").checked = false;
        p.store();
        // Permit off stores 0xFF in the permit byte.
        QCOMPARE(image.byte(0x1490), 0xFF);
    }

    // The priority list holds the scan channels, the specified list every channel in use;
    // a channel whose highest frequency byte is 0 is not in use even with its scan flag.
    void scanChannelLists()
    {
        Codeplug image = NewCodeplug();
        // Clearing all 199 records of 24 bytes to 0xFF leaves only the channels set below in use.
        for (int n = 1; n <= 199; ++n)
            image.fill(ChannelRecordOffset(n), 24, 0xFF);
        SetChannel(image, 3, true);
        SetChannel(image, 7, false);
        SetChannel(image, 12, true);
        // Channel 9 is set after 12, yet the lists below come out in channel order.
        SetChannel(image, 9, true);
        // Zeroing byte 3 of the first frequency word removes channel 9 from both lists, despite
        // its scan flag.
        image.setByte(ChannelRecordOffset(9) + 3, 0x00);
        image.setByte(0x14C8, 12);
        image.setByte(0x14CA, 7);

        Page p(ScanInfoPage(), image);
        // Channel 7 has no scan flag, so it appears only in the specified list.
        QCOMPARE(Entries(p.form(), "priorityChannel"), (QStringList{"None", "3", "12"}));
        QCOMPARE(Entries(p.form(), "specifiedChannel"), (QStringList{"None", "3", "7", "12"}));
        QCOMPARE(Shown(p.form(), "priorityChannel"), QStringLiteral("12"));
        QCOMPARE(Shown(p.form(), "specifiedChannel"), QStringLiteral("7"));

        // findEntry gives the list index of the entry "3", not the channel number.
        p.form().state("priorityChannel").choice = p.form().findEntry("priorityChannel", "3");
        p.store();
        QCOMPARE(image.byte(0x14C8), 3);
        QCOMPARE(image.byte(0x14CA), 7);

        // Channel 3 leaves the scan: it leaves the priority list, and the stored 3 shows "None",
        // which the byte keeps until the person edits the field.
        image.setByte(ChannelRecordOffset(3) + 16, 0xCC);
        Page reopened(ScanInfoPage(), image);
        QCOMPARE(Entries(reopened.form(), "priorityChannel"), (QStringList{"None", "12"}));
        QCOMPARE(Shown(reopened.form(), "priorityChannel"), QStringLiteral("None"));
        // A store without an edit leaves 3 in the byte, even though the field shows "None".
        reopened.store();
        QCOMPARE(image.byte(0x14C8), 3);
        // Only once the field is marked edited does the store write 0 for "None".
        reopened.form().touch("priorityChannel");
        reopened.store();
        QCOMPARE(image.byte(0x14C8), 0);
    }
};

// The core tests create no widgets, so the slots run without a QApplication.
QTEST_APPLESS_MAIN(TestSettingsPages)
#include "test_settings_pages.moc"
