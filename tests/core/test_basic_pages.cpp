// The Basic, Side Key and One key call pages over the image: what each changes when opened and
// closed, the fallbacks and clamps, the lists built from the image, the Monitor pairing and the
// one-key rows.
#include <QtTest>

#include "form_edits.h"
#include "image_changes.h"

#include <map>

#include "codeplug/codeplug.h"
#include "operations/new_codeplug.h"
#include "settings/basic_page.h"
#include "settings/one_key_page.h"
#include "settings/side_key_page.h"
#include "values/channel_record.h"

using namespace dpmr;
using namespace dpmr::settings;

namespace {

using formedits::OpenEditEveryFieldAndClose;
using testimage::Changes;

// Every test starts from a fresh new codeplug for kStartupBand, so its expected values are the
// new-codeplug defaults.
Codeplug DefaultImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    return image;
}

using testimage::Diff;

// Changes are rendered as space-separated "OFFSET=VALUE" pairs in upper-case hex, such as "1428=58
// 1429=02". An empty string means the images are identical.
QString Show(const Changes& changes)
{
    return testimage::Show(changes, testimage::HexCase::Upper);
}

// Lists contact `slot` named `name` at position `position` of the contact index.
void AddContact(Codeplug& image, int position, int slot, const std::string& name)
{
    // Contact record slot s sits at 0x1680 + 16(s - 1), so slot 3 is at 0x16A0. Index entry p at
    // 0x1600 + 2p holds the record's offset. The record's first 8 bytes are zeroed and the name
    // goes at +8, up to 8 characters. Position 0 already holds the default contact.
    const int record = 0x1680 + 16 * (slot - 1);
    image.setWord(0x1600 + 2 * position, static_cast<std::uint16_t>(record));
    image.fill(record, 8, 0x00);
    image.setText(record + 8, 8, name, 8);
}

// A 0xFFFF index entry ends the contact list. EndContacts(image, 0) leaves no contacts at all.
void EndContacts(Codeplug& image, int position) { image.setWord(0x1600 + 2 * position, 0xFFFF); }

void UseChannel(Codeplug& image, int channel) { image.setByte(ChannelRecordOffset(channel) + 3, 0x44); }

// Contacts "Name 1" (slot 1), "Bob" (slot 3) and a second "Bob" (slot 5); auto-dial entries
// 2 "123" and 5 "9#"; messages: index 0 names slot 4, index 1 slot 1.
Codeplug OneKeyImage()
{
    Codeplug image = DefaultImage();
    AddContact(image, 1, 3, "Bob");
    AddContact(image, 2, 5, "Bob");
    EndContacts(image, 3);
    image.setDtmf(0x3060 + 16 * 1, 16, "123");
    image.setDtmf(0x3060 + 16 * 4, 16, "9#");
    image.setWord(0x2280, 0x1A80 + 128 * 3);
    image.setWord(0x2282, 0x1A80);
    image.setWord(0x2284, 0x2280);  // outside the message records: the walk ends
    return image;
}

// Collects the texts of columns 1 to kOneKeyColumns of one row. Column 0, the number column, is
// left out.
QStringList Row(const OneKeyCalls& calls, int row)
{
    QStringList cells;
    for (int c = 1; c <= kOneKeyColumns; ++c)
        cells << QString::fromStdString(calls.cell(row, c).text);
    return cells;
}

// Returns an empty string when no entry is chosen (choice < 0). Otherwise it returns the chosen
// entry's text.
std::string ChoiceText(const Page& page, std::string_view key)
{
    const int choice = page.form().state(key).choice;
    return choice < 0 ? std::string() : page.form().entries(key)[static_cast<std::size_t>(choice)].text;
}

}  // namespace

class TestBasicPages : public QObject {
    Q_OBJECT

private slots:
    // Opening and closing each page on a new codeplug without an edit changes nothing. With
    // every field edited as shown, the Monitor long press of P4 follows its short press; the
    // Basic page keeps every byte.
    void defaultImageOpenAndClose()
    {
        const Codeplug before = DefaultImage();
        // Opening and closing a page without an edit must write nothing, even where a value would
        // be clamped or paired once edited.
        for (const PageDef* def : {&BasicPage(), &SideKeyPage()}) {
            Codeplug image = before;
            OpenAndClose(*def, image);
            QCOMPARE(Show(Diff(before, image)), QString());
        }
        Codeplug oneKey = before;
        // The One key calls page has its own open and close function rather than a PageDef, so it
        // is checked on its own.
        OpenAndCloseOneKeyCalls(oneKey);
        QCOMPARE(Show(Diff(before, oneKey)), QString());

        Codeplug basic = before;
        OpenEditEveryFieldAndClose(BasicPage(), basic);
        QCOMPARE(Show(Diff(before, basic)), QString());
        Codeplug sideKeys = before;
        OpenEditEveryFieldAndClose(SideKeyPage(), sideKeys);
        // Only P4's long press changes: its byte is 0x1442 + 2 × 4 + 1 = 0x144B. The defaults hold
        // 03 for the short press and 00 for the long press, and once edited the long press follows
        // the short Monitor, storing 03.
        QCOMPARE(Show(Diff(before, sideKeys)), QStringLiteral("144B=03"));
    }

    // What the default image shows. STE and both wired-copy lists show what the bytes hold
    // (0x1427 = CE: STE entry 3, both wired-copy bits on).
    void defaultImageShowsItsValues()
    {
        Codeplug image = DefaultImage();
        Page basic(BasicPage(), image);
        namespace k = basickey;
        // Fields whose value is a list choice, compared by the chosen entry's text.
        const std::pair<std::string_view, std::string> expected[] = {
            {k::kSql, "5"},           {k::kSavingMode, "1:9"},    {k::kApo, "Off"},
            {k::kSte, "240"},         {k::kLampMode, "Off"},      {k::kWiredCopy, "On"},
            {k::kWiredCopy2, "On"},   {k::kVox, "Off"},           {k::kVoxSense, "5"},
            {k::kGpsMessage, "None"}, {k::kGpsMessageTime, "None"}, {k::kGpsContact, "Name 1"},
        };
        for (const auto& [key, text] : expected)
            QCOMPARE(ChoiceText(basic, key), text);
        // Number fields, compared by their displayed text instead of a choice.
        const std::pair<std::string_view, std::string> numbers[] = {
            {k::kTot, "30"},       {k::kTotPreAlert, "Off"}, {k::kTotRekey, "Off"},
            {k::kTotReset, "Off"}, {k::kSavingDelay, "10"},  {k::kVoxDelay, "1.0"},
        };
        for (const auto& [key, text] : numbers)
            QCOMPARE(basic.form().state(key).text, text);

        Page keys(SideKeyPage(), image);
        // The short press and long press texts for P0 to P4. Only P4 shows Monitor on both
        // presses, by the pairing at load.
        const char* presses[5][2] = {{"Function key", "None"}, {"None", "None"}, {"VFO key", "None"},
                                     {"Scan", "None"},         {"Monitor", "Monitor"}};
        for (int key = 0; key < 5; ++key) {
            QCOMPARE(ChoiceText(keys, SideKeyField(key, false)), std::string(presses[key][0]));
            QCOMPARE(ChoiceText(keys, SideKeyField(key, true)), std::string(presses[key][1]));
        }
        // 0x1440 holds tenths of a second: the default 0x0A = 10 reads as 1.0.
        QCOMPARE(keys.form().state(kLongKeyTime).text, std::string("1.0"));
    }

    // Out-of-range values in every Basic field: what one open and close writes, and nothing
    // else. The bytes between the fields (0x1424-0x1426, 0x142D-0x142F) are set to show they
    // stay.
    void basicOutOfRange_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("changes");
        auto row = [](const char* name, int offset, QByteArray bytes, const char* changes) {
            QTest::newRow(name) << offset << bytes << QString::fromLatin1(changes);
        };
        row("SQL 10 -> 5", 0x1420, QByteArray("\x0A", 1), "1420=05");
        row("saving mode 13 -> 9", 0x1421, QByteArray("\x0D", 1), "1421=09");
        row("saving delay 7 -> 10", 0x1422, QByteArray("\x07", 1), "1422=0A");
        row("saving delay 63 -> 60", 0x1422, QByteArray("\x3F", 1), "1422=3C");
        row("APO 5 -> Off", 0x1423, QByteArray("\x05", 1), "1423=00");
        // 0xF3 becomes 0xC3, so only bits 4 and 5 are cleared. Bits 0 and 1 and bits 6 and 7 keep
        // their values.
        row("lamp 3 -> Off, bits 0-1 kept", 0x1427, QByteArray("\xF3", 1), "1427=C3");
        // The TOT bytes 80 02 are 640. Clamped to 600 (0x0258), only 0x1428 changes because 0x1429
        // already holds 02.
        row("TOT 640 -> 600", 0x1428, QByteArray("\x80\x02", 2), "1428=58");
        row("TOT 45 -> 30", 0x1428, QByteArray("\x2D\x00", 2), "1428=1E");
        row("TOT 0xFFFF -> 600", 0x1428, QByteArray("\xFF\xFF", 2), "1428=58 1429=02");
        // 0x10 = 16 clamps to 15, 0xC8 = 200 to 60 (0x3C), and 0x1F = 31 to 30.
        row("pre-alert, re-key, reset clamp", 0x142A, QByteArray("\x10\xC8\x1F", 3), "142A=0F 142B=3C 142C=1E");
        row("VOX 2, sense 10, delay 0", 0x1430, QByteArray("\x02\x0A\x00", 3), "1430=00 1431=05 1432=01");
        row("VOX delay 21 -> 20", 0x1432, QByteArray("\x15", 1), "1432=14");
        row("GPS channel not in use -> None", 0x1452, QByteArray("\x07", 1), "1452=00");
        // The GPS time byte accepts any value, so even 0xFF is left as it is.
        row("GPS time any byte kept", 0x1453, QByteArray("\xFF", 1), "");
        row("GPS contact slot 0 -> first", 0x1454, QByteArray("\x00", 1), "1454=01");
        row("GPS contact slot 200 -> first", 0x1454, QByteArray("\xC8", 1), "1454=01");
        // These bytes lie between fields, and neither pass may touch them.
        row("bytes between fields", 0x1424, QByteArray("\x11\x22\x33", 3), "");
        row("bytes after TOT", 0x142D, QByteArray("\x44\x55\x66", 3), "");
    }
    void basicOutOfRange()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, stored);
        QFETCH(QString, changes);
        Codeplug image = DefaultImage();
        for (int i = 0; i < stored.size(); ++i)
            image.setByte(offset + i, static_cast<std::uint8_t>(stored[i]));
        const Codeplug before = image;
        // A plain open and close keeps even out-of-range bytes. Clamping happens only for edited
        // fields.
        OpenAndClose(BasicPage(), image);
        QCOMPARE(Show(Diff(before, image)), QString());  // kept until edited
        OpenEditEveryFieldAndClose(BasicPage(), image);
        QCOMPARE(Show(Diff(before, image)), changes);
        const Codeplug once = image;
        // A second edited pass must find nothing to change, so every clamped value written is
        // itself in range.
        OpenEditEveryFieldAndClose(BasicPage(), image);
        QCOMPARE(Show(Diff(once, image)), QString());
    }

    // Leaving a number field and its arrows on the page's own specs.
    void basicNumberFields_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("action");  // 0 leave, +1 up, -1 down
        // Rows show that leaving a field snaps to the spec's steps and range: 45 gives 30 and 999
        // gives 600. The arrows step to the next value and wrap from the top end to the bottom and
        // back.
        QTest::addColumn<QString>("shown");
        QTest::newRow("TOT 45 leaves as 30") << "tot" << "45" << 0 << "30";
        QTest::newRow("TOT 0 leaves as Off") << "tot" << "0" << 0 << "Off";
        QTest::newRow("TOT 999 leaves as 600") << "tot" << "999" << 0 << "600";
        QTest::newRow("TOT Off up") << "tot" << "Off" << 1 << "30";
        QTest::newRow("TOT Off down wraps") << "tot" << "Off" << -1 << "600";
        QTest::newRow("TOT 45 up") << "tot" << "45" << 1 << "60";
        QTest::newRow("TOT 45 down") << "tot" << "45" << -1 << "30";
        QTest::newRow("TOT 600 up wraps") << "tot" << "600" << 1 << "Off";
        QTest::newRow("pre-alert 15 up wraps") << "totPreAlert" << "15" << 1 << "Off";
        QTest::newRow("re-key Off down wraps") << "totRekeyTime" << "Off" << -1 << "60";
        QTest::newRow("reset 40 leaves as 30") << "totResetTime" << "40" << 0 << "30";
        QTest::newRow("saving delay 23 leaves as 20") << "savingDelay" << "23" << 0 << "20";
        QTest::newRow("saving delay 60 up wraps") << "savingDelay" << "60" << 1 << "10";
        QTest::newRow("VOX delay 2.0 up wraps") << "voxDelay" << "2.0" << 1 << "0.1";
        QTest::newRow("VOX delay 0.05 leaves as 0.1") << "voxDelay" << "0.05" << 0 << "0.1";
    }
    void basicNumberFields()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, action);
        QFETCH(QString, shown);
        Codeplug image = DefaultImage();
        Page page(BasicPage(), image);
        const std::string k = key.toStdString();
        // The text is set straight into the form state, as typing would set it. The page does not
        // see it until leave or an arrow.
        page.form().state(k).text = text.toStdString();
        if (action == 0)
            page.leave(k);
        else
            page.form().state(k).text = ArrowNumberText(page.form().field(k).number, text.toStdString(), action);
        QCOMPARE(QString::fromStdString(page.form().state(k).text), shown);
    }

    // "GPS Message" offers the channels in use; a deleted channel is gone from the list and a
    // selection of it shows "None", which the field stores (0) once the person edits it.
    void gpsMessageFollowsTheChannelsInUse()
    {
        Codeplug image = DefaultImage();
        UseChannel(image, 5);
        UseChannel(image, 7);
        image.setByte(ChannelRecordOffset(9) + 3, 0x00);  // a top byte of 0 is not in use
        // The GPS message byte names channel 7.
        image.setByte(0x1452, 7);
        {
            Page page(BasicPage(), image);
            QStringList texts;
            for (const ListEntry& e : page.form().entries(basickey::kGpsMessage))
                texts << QString::fromStdString(e.text);
            // The default image has no channel in use, so the list is just "None" and the two used
            // channels. Channel 9, with a top byte of 0, is left out.
            QCOMPARE(texts, (QStringList{"None", "5", "7"}));
            QCOMPARE(ChoiceText(page, basickey::kGpsMessage), std::string("7"));
            // A store without an edit keeps the byte.
            page.store();
            QCOMPARE(int(image.byte(0x1452)), 7);
        }
        ClearChannelRecord(image, 7);
        Page page(BasicPage(), image);
        // With channel 7 cleared, only "None" and "5" remain, and the stored 7 matches no entry.
        QCOMPARE(int(page.form().entries(basickey::kGpsMessage).size()), 2);
        QCOMPARE(ChoiceText(page, basickey::kGpsMessage), std::string("None"));
        page.store();
        QCOMPARE(int(image.byte(0x1452)), 7);  // kept until the person edits the field
        page.form().touch(basickey::kGpsMessage);
        page.store();
        // Once touched, the unmatched selection stores 0, the value of "None".
        QCOMPARE(int(image.byte(0x1452)), 0);
    }

    // "GPS Contact": the contact whose name the slot's record holds, else the first contact;
    // no contacts: nothing shown, 0xFF stored (once the person edits the field).
    void gpsContactFallback_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("noContacts");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("listed slot") << 3 << false << "Bob" << 3;
        // Slot 9 is not in the index, but its record's name "Bob" matches listed slot 3. The field
        // shows Bob and stores 3 after an edit.
        QTest::newRow("unlisted slot, listed name") << 9 << false << "Bob" << 3;
        // Slot 10's record is not written by this test and holds no name, so the field falls back
        // to the first contact, slot 1.
        QTest::newRow("unlisted slot, empty name") << 10 << false << "Name 1" << 1;
        QTest::newRow("slot 0") << 0 << false << "Name 1" << 1;
        QTest::newRow("no contacts") << 1 << true << "" << 0xFF;
    }
    void gpsContactFallback()
    {
        QFETCH(int, slot);
        QFETCH(bool, noContacts);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        Codeplug image = DefaultImage();
        AddContact(image, 1, 3, "Bob");
        EndContacts(image, 2);
        // 0x1680 + 16 × 8 is slot 9's record. Only its name is set, and no index entry points at
        // it.
        image.setText(0x1680 + 16 * 8 + 8, 8, "Bob", 8);  // slot 9: named, not listed
        if (noContacts)
            EndContacts(image, 0);
        image.setByte(0x1454, static_cast<std::uint8_t>(slot));
        Page page(BasicPage(), image);
        QCOMPARE(QString::fromStdString(ChoiceText(page, basickey::kGpsContact)), shown);
        page.form().touch(basickey::kGpsContact);
        page.store();
        QCOMPARE(int(image.byte(0x1454)), stored);
    }

    // Stored codes of one press, every field edited as shown: unlisted functions show nothing
    // and store the press's store default; 27 reads "None"; 28 and above load the press's load
    // default. The other presses keep the new-codeplug values, so P4's Monitor pairing takes
    // part.
    void sideKeyCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("longPress");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("P0 long unlisted: store default") << 0 << true << 5 << "" << 2;
        QTest::newRow("P0 long 28: load default") << 0 << true << 28 << "None" << 0;
        QTest::newRow("P0 short unlisted") << 0 << false << 25 << "" << 2;
        QTest::newRow("P1 short 27 reads None") << 1 << false << 27 << "None" << 0;
        QTest::newRow("P2 short unlisted") << 2 << false << 26 << "" << 1;
        QTest::newRow("P3 long unlisted: Scan stored") << 3 << true << 17 << "" << 4;
        QTest::newRow("P3 long 200: None") << 3 << true << 200 << "None" << 0;
        QTest::newRow("P3 long listed kept") << 3 << true << 24 << "Channel type" << 24;
        // P4's short press keeps its default Monitor, so the unlisted long press is paired to
        // Monitor and stores 3.
        QTest::newRow("P4 long unlisted beside Monitor") << 4 << true << 9 << "Monitor" << 3;
        QTest::newRow("P4 short 255: Monitor") << 4 << false << 255 << "Monitor" << 3;
        QTest::newRow("P4 short unlisted: Monitor stored") << 4 << false << 6 << "" << 3;
    }
    void sideKeyCodes()
    {
        QFETCH(int, key);
        QFETCH(bool, longPress);
        QFETCH(int, code);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        Codeplug image = DefaultImage();
        // Each key has two bytes from 0x1442, short then long. For example, P3 long is 0x1442 + 6
        // + 1 = 0x1449.
        const int offset = 0x1442 + 2 * key + (longPress ? 1 : 0);
        image.setByte(offset, static_cast<std::uint8_t>(code));
        Page page(SideKeyPage(), image);
        QCOMPARE(QString::fromStdString(ChoiceText(page, SideKeyField(key, longPress))), shown);
        // Touching every field makes store write each press, not just the one set here.
        page.form().touchAll();
        page.store();
        QCOMPARE(int(image.byte(offset)), stored);
    }

    // A press with nothing chosen stores its store default ("Monitor" on both presses of P4)
    // and the pairing runs over it as the next load would: what is written pairs "Monitor",
    // and a second open and close changes nothing.
    void sideKeyUnchosenPressStoresPairedDefault_data()
    {
        QTest::addColumn<int>("shortCode");
        QTest::addColumn<int>("longCode");
        QTest::addColumn<int>("shortStored");
        QTest::addColumn<int>("longStored");
        // Unlisted short codes store P4's default Monitor (3). The pairing then makes the long
        // press Monitor too, whatever it held.
        QTest::newRow("short unlisted, long Monitor") << 6 << 3 << 3 << 3;
        QTest::newRow("short unlisted, long Scan") << 6 << 4 << 3 << 3;
        // The unlisted long press would store Monitor, but next to a short Scan the pairing turns
        // it into None (0).
        QTest::newRow("short Scan, long unlisted") << 4 << 9 << 4 << 0;
        QTest::newRow("both unlisted") << 25 << 26 << 3 << 3;
        QTest::newRow("short Power, long listed") << 7 << 4 << 7 << 4;
    }
    void sideKeyUnchosenPressStoresPairedDefault()
    {
        QFETCH(int, shortCode);
        QFETCH(int, longCode);
        QFETCH(int, shortStored);
        QFETCH(int, longStored);
        Codeplug image = DefaultImage();
        // P4's short and long presses, at 0x1442 + 8 and 0x1442 + 9.
        image.setByte(0x144A, static_cast<std::uint8_t>(shortCode));
        image.setByte(0x144B, static_cast<std::uint8_t>(longCode));
        OpenEditEveryFieldAndClose(SideKeyPage(), image);
        QCOMPARE(int(image.byte(0x144A)), shortStored);
        QCOMPARE(int(image.byte(0x144B)), longStored);
        const Codeplug once = image;
        // Reopening must find the written pair already paired and change nothing.
        OpenEditEveryFieldAndClose(SideKeyPage(), image);
        QCOMPARE(Show(Diff(once, image)), QString());
    }

    // The pairing at load: the short press decides.
    void monitorPairingAtLoad_data()
    {
        QTest::addColumn<int>("shortCode");
        QTest::addColumn<int>("longCode");
        QTest::addColumn<QString>("shortShown");
        QTest::addColumn<QString>("longShown");
        QTest::addColumn<int>("longStored");
        // A long Monitor beside a short press that is not Monitor loads as None. A short Monitor
        // pulls the long press to Monitor. Pairs without Monitor, such as Scan and Power, load as
        // stored.
        QTest::newRow("Scan / Monitor") << 4 << 3 << "Scan" << "None" << 0;
        QTest::newRow("Monitor / None") << 3 << 0 << "Monitor" << "Monitor" << 3;
        QTest::newRow("Monitor / Scan") << 3 << 4 << "Monitor" << "Monitor" << 3;
        QTest::newRow("None / Monitor") << 0 << 3 << "None" << "None" << 0;
        QTest::newRow("Scan / Power") << 4 << 7 << "Scan" << "Power" << 7;
    }
    void monitorPairingAtLoad()
    {
        QFETCH(int, shortCode);
        QFETCH(int, longCode);
        QFETCH(QString, shortShown);
        QFETCH(QString, longShown);
        QFETCH(int, longStored);
        Codeplug image = DefaultImage();
        // P3's short and long presses, at 0x1442 + 6 and 0x1442 + 7.
        image.setByte(0x1448, static_cast<std::uint8_t>(shortCode));
        image.setByte(0x1449, static_cast<std::uint8_t>(longCode));
        Page page(SideKeyPage(), image);
        QCOMPARE(QString::fromStdString(ChoiceText(page, "p3Short")), shortShown);
        QCOMPARE(QString::fromStdString(ChoiceText(page, "p3Long")), longShown);
        page.form().touchAll();
        page.store();
        QCOMPARE(int(image.byte(0x1449)), longStored);
    }

    // The pairing on a change, from either press.
    void monitorPairingOnChange()
    {
        Codeplug image = DefaultImage();
        Page page(SideKeyPage(), image);
        // findEntry gives each entry's index in that field's list. The index is what goes into
        // state().choice.
        const int monitor = page.form().findEntry("p3Long", "Monitor");
        const int scan = page.form().findEntry("p3Short", "Scan");
        const int power = page.form().findEntry("p3Long", "Power");

        page.form().state("p3Long").choice = monitor;
        // edited() runs the pairing. Choosing Monitor for the long press makes the short press
        // Monitor as well.
        page.edited("p3Long");
        QCOMPARE(ChoiceText(page, "p3Short"), std::string("Monitor"));

        page.form().state("p3Short").choice = scan;
        // Moving the short press off Monitor turns the long Monitor into None.
        page.edited("p3Short");
        QCOMPARE(ChoiceText(page, "p3Long"), std::string("None"));

        // A change that involves no Monitor leaves the partner alone.
        page.form().state("p3Long").choice = power;
        page.edited("p3Long");
        QCOMPARE(ChoiceText(page, "p3Short"), std::string("Scan"));

        page.store();
        // 4 is Scan and 7 is Power, the same codes used in the data rows above.
        QCOMPARE(int(image.byte(0x1448)), 4);
        QCOMPARE(int(image.byte(0x1449)), 7);
    }

    // "Long key time (s)", edited: out of range in the image reads 1.0; typed values clamp on
    // leaving; an empty field stores 10.
    void longKeyTime_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("typed");  // null: not touched
        QTest::addColumn<bool>("leave");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("written");
        // 0x1440 is valid from 5 to 25 tenths (0.5 to 2.5 s). Values outside that range read as
        // 1.0 and write 10.
        QTest::newRow("4 reads 1.0") << 4 << QString() << false << "1.0" << 10;
        QTest::newRow("26 reads 1.0") << 26 << QString() << false << "1.0" << 10;
        QTest::newRow("5 kept") << 5 << QString() << false << "0.5" << 5;
        QTest::newRow("25 kept") << 25 << QString() << false << "2.5" << 25;
        QTest::newRow("typed 3.0 clamps") << 10 << "3.0" << true << "2.5" << 25;
        QTest::newRow("typed 0.4 clamps") << 10 << "0.4" << true << "0.5" << 5;
        // 1.25 is cut to one decimal, 1.2, and stored as 12 tenths.
        QTest::newRow("typed 1.25 keeps tenths") << 10 << "1.25" << true << "1.2" << 12;
        // The emptied field is not left, so its text stays empty while store writes 10.
        QTest::newRow("emptied stores 10") << 20 << "" << false << "" << 10;
    }
    void longKeyTime()
    {
        QFETCH(int, stored);
        QFETCH(QString, typed);
        QFETCH(bool, leave);
        QFETCH(QString, shown);
        QFETCH(int, written);
        Codeplug image = DefaultImage();
        image.setByte(0x1440, static_cast<std::uint8_t>(stored));
        Page page(SideKeyPage(), image);
        // The field is touched first, so store writes it even in rows where nothing is typed.
        page.form().touch(kLongKeyTime);
        if (!typed.isNull())
            page.form().state(kLongKeyTime).text = typed.toStdString();
        if (leave)
            page.leave(kLongKeyTime);
        QCOMPARE(QString::fromStdString(page.form().state(kLongKeyTime).text), shown);
        page.store();
        QCOMPARE(int(image.byte(0x1440)), written);
        // The byte after the long key time belongs to no field on this page and must keep its
        // 0xFF.
        QCOMPARE(int(image.byte(0x1441)), 0xFF);  // not the page's
    }

    // The lists the One key page builds from the image.
    void oneKeyLists()
    {
        const OneKeyLists lists(OneKeyImage());
        auto texts = [](const std::vector<ListEntry>& list) {
            QStringList out;
            for (const ListEntry& e : list)
                out << QString("%1=%2").arg(QString::fromStdString(e.text)).arg(e.value);
            return out;
        };
        // Each list starts with "None" = 0. Contacts follow index order with their slots as
        // values, so the two "Bob" entries stay separate as 3 and 5.
        QCOMPARE(texts(lists.contact), (QStringList{"None=0", "Name 1=1", "Bob=3", "Bob=5"}));
        QCOMPARE(texts(lists.autoDial), (QStringList{"None=0", "123=2", "9#=5"}));
        // A message entry's text is its 1-based index position, and its value is the slot its
        // record offset names.
        QCOMPARE(texts(lists.message), (QStringList{"None=0", "1=4", "2=1"}));
    }

    // One record of each kind through load and store: what the row shows and what is written.
    void oneKeyRows_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QByteArray>("written");
        auto row = [](const char* name, QByteArray record, QStringList cells, QByteArray written) {
            QTest::newRow(name) << record << cells << written;
        };
        const QByteArray ff("\xFF\xFF\xFF\xFF", 4);
        // Record bytes: 0 is the mode (1 Digit, 2 Analog, 0 None), 1 is the contact slot or
        // auto-dial entry, 2 is the type (1 Call, 2 Msg), and 3 is the message slot. Bytes 4 to 7
        // are always written back as 0xFF.
        row("digit call", QByteArray("\x01\x03\x01\x00", 4) + ff, {"Digit", "Bob", "Call", "None"},
            QByteArray("\x01\x03\x01\x00", 4) + ff);
        row("digit, second of two names", QByteArray("\x01\x05\x01\x00", 4) + ff, {"Digit", "Bob", "Call", "None"},
            QByteArray("\x01\x05\x01\x00", 4) + ff);
        row("digit message", QByteArray("\x01\x01\x02\x04", 4) + ff, {"Digit", "Name 1", "Msg", "1"},
            QByteArray("\x01\x01\x02\x04", 4) + ff);
        // Message slot 9 is not in the message list, so it shows "None" and stores 0.
        row("digit message gone", QByteArray("\x01\x01\x02\x09", 4) + ff, {"Digit", "Name 1", "Msg", "None"},
            QByteArray("\x01\x01\x02\x00", 4) + ff);
        row("digit contact gone", QByteArray("\x01\x07\x01\x00", 4) + ff, {"Digit", "None", "Call", "None"},
            QByteArray("\x01\x00\x01\x00", 4) + ff);
        row("digit contact 65", QByteArray("\x01\x41\x01\x00", 4) + ff, {"Digit", "None", "Call", "None"},
            QByteArray("\x01\x00\x01\x00", 4) + ff);
        row("digit call type 3", QByteArray("\x01\x03\x03\x05", 4) + ff, {"Digit", "Bob", "", "None"},
            QByteArray("\x01\x03\x03\x00", 4) + ff);
        // A Call row shows no message, and its stored message byte 4 is cleared to 0.
        row("digit call keeps no message", QByteArray("\x01\x03\x01\x04", 4) + ff, {"Digit", "Bob", "Call", "None"},
            QByteArray("\x01\x03\x01\x00", 4) + ff);
        row("analog call", QByteArray("\x02\x05\x01\x00", 4) + ff, {"Analog", "9#", "Call", "None"},
            QByteArray("\x02\x05\x01\x00", 4) + ff);
        row("analog entry gone", QByteArray("\x02\x04\x01\x00", 4) + ff, {"Analog", "None", "Call", "None"},
            QByteArray("\x02\x00\x01\x00", 4) + ff);
        row("analog type 2, stray byte 3", QByteArray("\x02\x02\x02\x07", 4) + ff, {"Analog", "123", "", "None"},
            QByteArray("\x02\x02\x02\x00", 4) + ff);
        row("mode None", QByteArray("\x00\x03\x01\x00", 4) + ff, {"", "", "", ""},
            QByteArray("\x00\x00\x00\x00", 4) + ff);
        // An erased record and a mode-None record are both stored as four zeros followed by 0xFF.
        row("erased", ff + ff, {"", "", "", ""}, QByteArray("\x00\x00\x00\x00", 4) + ff);
        row("bytes 4-7 not FF", QByteArray("\x01\x03\x01\x00\x12\x34\x56\x78", 8), {"Digit", "Bob", "Call", "None"},
            QByteArray("\x01\x03\x01\x00", 4) + ff);
    }
    void oneKeyRows()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, cells);
        QFETCH(QByteArray, written);
        Codeplug image = OneKeyImage();
        // Row 3's record is at 0x1468 + 8 × 2 = 0x1478, since records are 8 bytes apart from row 1
        // at 0x1468.
        for (int i = 0; i < 8; ++i)
            image.setByte(0x1478 + i, static_cast<std::uint8_t>(record[i]));
        const Codeplug before = image;
        OneKeyCalls calls(image);
        QCOMPARE(Row(calls, 3), cells);
        calls.store(image);
        // Without a touch, store writes nothing, even for records it would otherwise normalise.
        QVERIFY(image == before);  // closed without an edit
        calls.touchAll();
        calls.store(image);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(int(image.byte(0x1478 + i)), int(static_cast<std::uint8_t>(written[i])));
        // Nothing outside the five records.
        for (const auto& [offset, value] : Diff(before, image))
            QVERIFY2(offset >= 0x1468 && offset < 0x1490, qPrintable(QString::number(offset, 16)));
        // 0x1460, just before the first record, must keep its 0xFF.
        QCOMPARE(int(image.byte(0x1460)), 0xFF);
    }

    // Which list a press on a cell opens, by the row's state.
    void oneKeyCellLists_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("editColumn");
        QTest::addColumn<int>("list");
        const QByteArray empty("\xFF\xFF\xFF\xFF", 4);
        const QByteArray digitCall("\x01\x03\x01\x00", 4);
        const QByteArray digitMsg("\x01\x03\x02\x04", 4);
        const QByteArray analog("\x02\x02\x01\x00", 4);
        auto L = [](OneKeyList l) { return int(l); };
        QTest::newRow("number column") << digitCall << 0 << 0 << L(OneKeyList::None);
        // For an empty row, a press on any list column is redirected to the mode column (1) with
        // the Mode list.
        QTest::newRow("empty row, list column") << empty << 2 << 1 << L(OneKeyList::Mode);
        QTest::newRow("empty row, msg column") << empty << 4 << 1 << L(OneKeyList::Mode);
        QTest::newRow("mode column") << digitCall << 1 << 1 << L(OneKeyList::Mode);
        QTest::newRow("digit list") << digitCall << 2 << 2 << L(OneKeyList::Contact);
        QTest::newRow("digit type") << digitCall << 3 << 3 << L(OneKeyList::DigitalType);
        // On a Call row the message column opens nothing: column 0 and list None.
        QTest::newRow("digit call, msg column") << digitCall << 4 << 0 << L(OneKeyList::None);
        QTest::newRow("digit msg, msg column") << digitMsg << 4 << 4 << L(OneKeyList::Message);
        QTest::newRow("analog list") << analog << 2 << 2 << L(OneKeyList::AutoDial);
        QTest::newRow("analog type") << analog << 3 << 3 << L(OneKeyList::AnalogType);
        QTest::newRow("analog msg column") << analog << 4 << 0 << L(OneKeyList::None);
    }
    void oneKeyCellLists()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, column);
        QFETCH(int, editColumn);
        QFETCH(int, list);
        Codeplug image = OneKeyImage();
        // The record under test is row 1, at 0x1468.
        for (int i = 0; i < 4; ++i)
            image.setByte(0x1468 + i, static_cast<std::uint8_t>(record[i]));
        const OneKeyCalls calls(image);
        const OneKeyEdit edit = calls.editFor(1, column);
        QCOMPARE(edit.column, editColumn);
        QCOMPARE(int(edit.list), list);
    }

    // A new call mode and what it does to the rest of the row.
    void oneKeyModeChange_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QByteArray>("written");
        const QByteArray ff("\xFF\xFF\xFF\xFF", 4);
        QTest::newRow("empty row to Digit") << ff << "Digit" << QStringList{"Digit", "None", "None", "None"}
                                            << QByteArray("\x01\x00\x00\x00", 4);
        QTest::newRow("empty row to Analog") << ff << "Analog" << QStringList{"Analog", "None", "None", "None"}
                                             << QByteArray("\x02\x00\x00\x00", 4);
        QTest::newRow("row to None") << QByteArray("\x01\x03\x02\x04", 4) << "None" << QStringList{"", "", "", ""}
                                     << QByteArray("\x00\x00\x00\x00", 4);
        QTest::newRow("Digit msg to Analog") << QByteArray("\x01\x03\x02\x04", 4) << "Analog"
                                             << QStringList{"Analog", "None", "None", "None"}
                                             << QByteArray("\x02\x00\x00\x00", 4);
        QTest::newRow("Digit call to Analog keeps Call") << QByteArray("\x01\x03\x01\x00", 4) << "Analog"
                                                         << QStringList{"Analog", "None", "Call", "None"}
                                                         << QByteArray("\x02\x00\x01\x00", 4);
        QTest::newRow("Analog to Digit") << QByteArray("\x02\x02\x01\x00", 4) << "Digit"
                                         << QStringList{"Digit", "None", "Call", "None"}
                                         << QByteArray("\x01\x00\x01\x00", 4);
        QTest::newRow("Digit to Digit keeps the contact") << QByteArray("\x01\x05\x02\x01", 4) << "Digit"
                                                          << QStringList{"Digit", "Bob", "Msg", "2"}
                                                          << QByteArray("\x01\x05\x02\x01", 4);
    }
    void oneKeyModeChange()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, mode);
        QFETCH(QStringList, cells);
        QFETCH(QByteArray, written);
        Codeplug image = OneKeyImage();
        // "123" is a contact name as well as an auto-dial entry: Analog -> Digit finds it.
        for (int i = 0; i < 4; ++i)
            image.setByte(0x1470 + i, static_cast<std::uint8_t>(record[i]));
        OneKeyCalls calls(image);
        // editFor(2, 1) is row 2's mode cell, whose record is at 0x1470.
        const OneKeyEdit edit = calls.editFor(2, 1);
        QCOMPARE(int(edit.list), int(OneKeyList::Mode));
        // Finds the mode entry by its text. -1 is left if no entry has that text.
        const int entry = [&] {
            for (std::size_t i = 0; i < calls.lists().mode.size(); ++i) {
                if (calls.lists().mode[i].text == mode.toStdString())
                    return static_cast<int>(i);
            }
            return -1;
        }();
        calls.choose(2, edit, entry);
        QCOMPARE(Row(calls, 2), cells);
        calls.store(image);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(image.byte(0x1470 + i)), int(static_cast<std::uint8_t>(written[i])));
    }

    // A text found in both lists keeps its place when the mode changes, and a choice stores
    // the chosen entry's value.
    void oneKeyTextSharedByTwoLists()
    {
        Codeplug image = OneKeyImage();
        // A contact named "123" is added as slot 7 at index position 3, so the contact list
        // becomes None, Name 1, Bob, Bob, 123.
        AddContact(image, 3, 7, "123");
        EndContacts(image, 4);
        image.setDtmf(0x3060, 16, "123");  // auto-dial entry 1 has the same digits as entry 2
        const QByteArray record("\x02\x02\x01\x00", 4);
        for (int i = 0; i < 4; ++i)
            image.setByte(0x1468 + i, static_cast<std::uint8_t>(record[i]));
        OneKeyCalls calls(image);
        // Entry 2 is chosen by the record's value, not by the first entry with the text "123",
        // which is entry 1.
        QCOMPARE(calls.cell(1, 2).value, 2);  // the entry the record names, not the first "123"
        calls.store(image);
        QCOMPARE(int(image.byte(0x1469)), 2);

        // Mode entry 1 is "Digit". The contact is found by the text "123", so slot 7 is stored.
        calls.choose(1, calls.editFor(1, 1), 1);  // "Digit"
        QCOMPARE(Row(calls, 1), (QStringList{"Digit", "123", "Call", "None"}));
        calls.store(image);
        QCOMPARE(int(image.byte(0x1469)), 7);

        const OneKeyEdit list = calls.editFor(1, 2);
        // The current contact "123" sits at index 4 of the contact list.
        QCOMPARE(calls.entryOf(1, list), 4);
        // Entry 2 of the contact list is the first "Bob", slot 3, and that slot is what store
        // writes.
        calls.choose(1, list, 2);  // "Bob", slot 3
        calls.store(image);
        QCOMPARE(int(image.byte(0x1469)), 3);
    }
};

// Runs the tests without creating any application object, since these tests use no Qt event loop.
QTEST_APPLESS_MAIN(TestBasicPages)
#include "test_basic_pages.moc"
