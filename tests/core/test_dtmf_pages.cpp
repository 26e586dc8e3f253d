// The "DTMF" dialog's pages over the image: what a new codeplug shows, which bytes opening and
// closing the pages changes on damaged images, the number rules of the page's fields, the
// encodings a store writes, and the auto-dial list.
#include <QtTest>

#include "form_edits.h"
#include "image_changes.h"

#include <map>

#include "codeplug/codeplug.h"
#include "operations/new_codeplug.h"
#include "settings/dtmf_pages.h"

using namespace dpmr;
using namespace dpmr::settings;
namespace k = dpmr::settings::dtmfkey;

namespace {

// Band limits handed to WriteNewCodeplugDefaults, so every test here starts from the same default
// image.
constexpr BandLimits kBand{40000000, 47000000};

using formedits::OpenEditEveryFieldAndClose;
using testimage::Changes;

using testimage::Diff;

using testimage::Show;

// Each test takes its own fresh default image by value, so a Diff against a copy shows only the
// bytes that the test or the pages wrote.
Codeplug NewCodeplug()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kBand);
    return image;
}

// Closing the "DTMF" dialog right after opening it: every page stores. Without an edit that
// changes nothing; with every field of the two field pages edited as shown, their store rules
// write each value shown (the auto-dial list, whose entries are not edited, stays).
void OpenAndCloseDialog(Codeplug& image, bool everyField = false)
{
    // The basic page stores first, then the auto-dial list, then the decode page. The auto-dial
    // list is only loaded and stored, even when everyField is set, so its entries go back as they
    // were read.
    if (everyField)
        OpenEditEveryFieldAndClose(DtmfBasicPage(), image);
    else
        OpenAndClose(DtmfBasicPage(), image);
    AutoDialList list;
    list.load(image);
    list.store(image);
    if (everyField)
        OpenEditEveryFieldAndClose(DtmfDecodePage(), image);
    else
        OpenAndClose(DtmfDecodePage(), image);
}

// The field's shown text as a QString, so QCOMPARE can print both sides on a mismatch.
QString Text(const FormState& form, std::string_view key) { return QString::fromStdString(form.state(key).text); }

// Gives the text of the chosen entry. A negative choice (no entry chosen) gives an empty string
// instead of indexing the entry list with it.
QString Chosen(const FormState& form, std::string_view key)
{
    const int choice = form.state(key).choice;
    const auto entries = form.entries(key);
    return choice < 0 ? QString() : QString::fromStdString(entries[static_cast<std::size_t>(choice)].text);
}

}  // namespace

// Each slot builds its own image with NewCodeplug, so no state carries from one slot to the next.
class TestDtmfPages : public QObject {
    Q_OBJECT
private slots:
    // Reads what each page shows for a default image, then closes the dialog without an edit. An
    // empty Show(Diff) means not one byte of the image differs.
    void newCodeplugShowsItsDefaultsAndCloseChangesNothing()
    {
        Codeplug image = NewCodeplug();
        const Codeplug before = image;
        {
            Page basic(DtmfBasicPage(), image);
            const FormState& f = basic.form();
            QCOMPARE(Chosen(f, k::kSpeed), QStringLiteral("100"));
            QCOMPARE(Text(f, k::kFirstDigitDelay), QStringLiteral("100"));
            QCOMPARE(Text(f, k::kFirstDigit), QStringLiteral("0"));
            QCOMPARE(Text(f, k::kStarHashTone), QStringLiteral("0"));
            QCOMPARE(Chosen(f, k::kPttIdType), QStringLiteral("On-line"));
            QCOMPARE(Chosen(f, k::kSideTone), QStringLiteral("Allow"));
            QCOMPARE(Chosen(f, k::kShortBeep), QStringLiteral("Inhibit"));
            QCOMPARE(Text(f, k::kHoldTime), QStringLiteral("1.0"));
            QCOMPARE(Text(f, k::kOnlineCode), QString());
            QCOMPARE(Text(f, k::kOfflineCode), QString());
            QCOMPARE(Text(f, k::kResponseWaitTime), QStringLiteral("5.0"));
        }
        {
            Page decode(DtmfDecodePage(), image);
            const FormState& f = decode.form();
            QCOMPARE(Chosen(f, k::kGroupCallCode), QStringLiteral("*"));
            QCOMPARE(Chosen(f, k::kDecodeResponse), QStringLiteral("remind and response"));
            QCOMPARE(Text(f, k::kAutoResetTime), QStringLiteral("10"));
            QCOMPARE(Chosen(f, k::kDecodeDisplay), QStringLiteral("allow"));
            QCOMPARE(Chosen(f, k::kStunType), QStringLiteral("tx inhibit"));
        }
        OpenAndCloseDialog(image);
        QCOMPARE(Show(Diff(before, image)), QString());
    }

    // Damaged bytes written over a new codeplug; closing the dialog without an edit changes
    // nothing, with every field edited as shown exactly the listed bytes, and a second time
    // nothing more.
    void closeChangesExactlyTheCorrectedBytes_data()
    {
        // offset is where the damaged bytes start and bytes is what gets written there. changes is
        // the expected Diff as hex "offset=byte" pairs. For example, a speed byte of 0x20 is not
        // 50, 75 or 100, so it becomes 100, shown as "3000=64".
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("changes");

        // Builds a QByteArray from ints. Values above 127 pass through char, and the uint8_t cast
        // in the test slot brings them back, so 0xFF is written as 0xFF.
        const auto b = [](std::initializer_list<int> v) {
            QByteArray a;
            for (int x : v)
                a.append(static_cast<char>(x));
            return a;
        };
        QTest::newRow("speed not 50/75/100 -> 100") << 0x3000 << b({0x20}) << "3000=64";
        QTest::newRow("speed 75 kept") << 0x3000 << b({75}) << "";
        QTest::newRow("first digit delay 0 -> 100 ms") << 0x3001 << b({0}) << "3001=01";
        // The three millisecond bytes hold hundreds of ms, so 0x0B is 1100 ms and 0xFF is far
        // above 1000. Each of the three is stored back as 0x0a, which is 1000 ms.
        QTest::newRow("milliseconds above 1000 clamp") << 0x3001 << b({0x0B, 0xFF, 0x0C}) << "3001=0a 3002=0a 3003=0a";
        QTest::newRow("PTT-ID type 3 -> On-line") << 0x3005 << b({3}) << "3005=00";
        QTest::newRow("0x3007 all set: every bit kept") << 0x3007 << b({0xFF}) << "";
        QTest::newRow("0x3007 bits 2-6 kept") << 0x3007 << b({0x7C}) << "";
        // Hold time is held in tenths of a second: 4 (0.4 s) rises to 5 (0.5 s), and 21 (2.1 s)
        // falls to 0x14 (2.0 s).
        QTest::newRow("hold time below 0.5 s") << 0x3008 << b({4}) << "3008=05";
        QTest::newRow("hold time above 2.0 s") << 0x3008 << b({21}) << "3008=14";
        QTest::newRow("hidden response wait time passes") << 0x3009 << b({0xFF}) << "";
        QTest::newRow("hidden response wait time 0 passes") << 0x3009 << b({0}) << "";
        // The code shows only "12", because 0x1F is no code. Storing it writes 0xFF over the
        // cut-off bytes at 0x3012 and 0x3013.
        QTest::newRow("on-line code cut at a non-code") << 0x3010 << b({1, 2, 0x1F, 3}) << "3012=ff 3013=ff";
        QTest::newRow("off-line code full 16") << 0x3020 << QByteArray(16, 0x0F) << "";
        QTest::newRow("group call code digit -> None") << 0x3030 << b({9}) << "3030=ff";
        QTest::newRow("group call code 0x20 -> None") << 0x3030 << b({0x20}) << "3030=ff";
        QTest::newRow("group call code # kept") << 0x3030 << b({15}) << "";
        QTest::newRow("decode response 5 -> 4") << 0x3031 << b({5}) << "3031=04";
        QTest::newRow("auto reset 255 s kept") << 0x3034 << b({0xFF}) << "";
        // The stun type sits in bits 6-7. With 0xFE those bits hold 3, which becomes 0 (tx
        // inhibit), while bits 0-5 stay, giving 0xFE & 0x3F = 0x3e. Stun (0x80) is a valid type
        // and stays.
        QTest::newRow("stun type 3 -> tx inhibit, bits 1-5 kept") << 0x3037 << b({0xFE}) << "3037=3e";
        QTest::newRow("stun type stun kept") << 0x3037 << b({0x80}) << "";
        QTest::newRow("person ID cut at a non-code") << 0x3040 << b({5, 0xAA, 6}) << "3041=ff 3042=ff";
        // 15 codes of the stun code; the byte after them belongs to no field.
        QTest::newRow("stun code 15 bytes, 0x305F untouched") << 0x3050 << QByteArray(16, 0x01) << "";
        // An auto-dial entry shows up to its first byte that is no code and keeps its bytes
        // until the person edits it.
        QTest::newRow("auto-dial entry cut at a non-code") << 0x3080 << b({5, 0x10, 7}) << "";
        // Auto-dial entries are never edited in OpenAndCloseDialog, so even a damaged entry
        // produces no change.
        QTest::newRow("auto-dial entry not a code: empty") << 0x3150 << b({0xFE, 1, 2}) << "";

        // Every byte from 0x3000 to 0x315F erased.
        QTest::newRow("all 0xFF") << 0x3000 << QByteArray(0x160, char(0xFF))
                                  << "3000=64 3001=0a 3002=0a 3003=0a 3005=00 3008=14 3031=04 3037=3f";
    }
    // Damage is kept by a close without edits. A close with every field edited as shown writes
    // exactly the expected changes. A second such close then finds nothing left to mend.
    void closeChangesExactlyTheCorrectedBytes()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, changes);
        Codeplug image = NewCodeplug();
        for (int i = 0; i < bytes.size(); ++i)
            image.setByte(offset + i, static_cast<std::uint8_t>(bytes[i]));
        const Codeplug before = image;
        OpenAndCloseDialog(image);
        QCOMPARE(Show(Diff(before, image)), QString());
        OpenAndCloseDialog(image, true);
        QCOMPARE(Show(Diff(before, image)), changes);
        const Codeplug once = image;
        OpenAndCloseDialog(image, true);
        QCOMPARE(Show(Diff(once, image)), QString());
    }

    // key names the basic-page field, and start is the text put into it. action is "leave"
    // (normalise on leaving the field) or "up"/"down" (an arrow step). shown is the text that
    // results.
    void numberFieldsStepAndNormalise_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("shown");

        // First digit moves on a 100 ms grid. A value that leaves the field rounds down (250
        // becomes 200). An arrow moves to the next grid point in its direction, so 250 goes up to
        // 300 and down to 200.
        QTest::newRow("250 left -> 200") << "firstDigit" << "250" << "leave" << "200";
        QTest::newRow("1500 left -> 1000") << "starHashTone" << "1500" << "leave" << "1000";
        QTest::newRow("delay 0 left -> 100") << "firstDigitDelay" << "0" << "leave" << "100";
        QTest::newRow("250 up") << "firstDigit" << "250" << "up" << "300";
        QTest::newRow("250 down") << "firstDigit" << "250" << "down" << "200";
        QTest::newRow("300 up") << "firstDigit" << "300" << "up" << "400";
        // Arrows wrap at the ends of the range. First digit and star/hash tone run from 0 to 1000,
        // but the first digit delay runs from 100 to 1000, so it wraps to 100 and from 100.
        QTest::newRow("1000 up wraps to 0") << "firstDigit" << "1000" << "up" << "0";
        QTest::newRow("0 down wraps to 1000") << "starHashTone" << "0" << "down" << "1000";
        QTest::newRow("delay 100 down wraps to 1000") << "firstDigitDelay" << "100" << "down" << "1000";
        QTest::newRow("delay 1000 up wraps to 100") << "firstDigitDelay" << "1000" << "up" << "100";
        QTest::newRow("hold 1.0 up") << "holdTime" << "1.0" << "up" << "1.1";
        QTest::newRow("hold 2.0 up wraps to 0.5") << "holdTime" << "2.0" << "up" << "0.5";
        QTest::newRow("hold 0.5 down wraps to 2.0") << "holdTime" << "0.5" << "down" << "2.0";
        // Hold time keeps whole tenths: 1.57 becomes 1.5, 9 clamps to 2.0, and an empty text shows
        // the minimum 0.5.
        QTest::newRow("hold 1.57 left -> 1.5") << "holdTime" << "1.57" << "leave" << "1.5";
        QTest::newRow("hold 9 left -> 2.0") << "holdTime" << "9" << "leave" << "2.0";
        QTest::newRow("hold empty left -> 0.5") << "holdTime" << "" << "leave" << "0.5";
    }
    // "leave" goes through the page's own leave handling. The arrows call ArrowNumberText directly
    // with the field's number spec, using +1 for up and -1 for down.
    void numberFieldsStepAndNormalise()
    {
        QFETCH(QString, key);
        QFETCH(QString, start);
        QFETCH(QString, action);
        QFETCH(QString, shown);
        Codeplug image = NewCodeplug();
        Page page(DtmfBasicPage(), image);
        const std::string name = key.toStdString();
        const Field& field = page.form().field(name);
        FieldState& state = page.form().state(name);
        state.text = start.toStdString();
        if (action == QLatin1String("leave"))
            page.leave(name);
        else
            state.text = ArrowNumberText(field.number, state.text, action == QLatin1String("up") ? 1 : -1);
        QCOMPARE(QString::fromStdString(state.text), shown);
    }

    // Worked encodings: speed 75 is 0x4b, first digit 750 ms is stored rounded down to hundreds
    // (7), and hold 1.5 s is 0x0f. Code digits are nibble values with A-D as 10-13, '*' as 14 and
    // '#' as 15. So the full on-line code fills 0x3010-0x301F with 00 to 0f, and "12" writes 01 02
    // at 0x3020.
    void basicPageStoresItsEncodings()
    {
        Codeplug image = NewCodeplug();
        // Only the two choices changed below live in bits 0 and 1: 0x7D becomes 0x7e, and bits 2-6
        // are written back unchanged.
        image.setByte(0x3007, 0x7D);  // bits 2-6 set, side tone Allow, short beep Inhibit
        const Codeplug before = image;
        Page page(DtmfBasicPage(), image);
        FormState& f = page.form();
        f.state(k::kSpeed).choice = f.findEntry(k::kSpeed, "75");
        f.state(k::kFirstDigit).text = "750";  // stored rounded down: 7
        f.state(k::kHoldTime).text = "1.5";
        f.state(k::kSideTone).choice = 0;
        f.state(k::kShortBeep).choice = 1;
        f.state(k::kPttIdType).choice = 2;
        f.state(k::kOnlineCode).text = "0123456789ABCD*#";
        f.state(k::kOfflineCode).text = "12";
        page.store();
        QCOMPARE(Show(Diff(before, image)),
                 QStringLiteral("3000=4b 3002=07 3005=02 3007=7e 3008=0f 3010=00 "
                                "3011=01 3012=02 3013=03 3014=04 3015=05 3016=06 3017=07 3018=08 3019=09 "
                                "301a=0a 301b=0b 301c=0c 301d=0d 301e=0e 301f=0f 3020=01 3021=02"));
    }

    // The stored byte for each group call choice: None is 0xFF, the letters count on from 10, '*'
    // is 14 and '#' is 15.
    void decodePageStoresItsEncodings_data()
    {
        QTest::addColumn<QString>("groupCall");
        QTest::addColumn<int>("stored");
        QTest::newRow("None") << "None" << 0xFF;
        QTest::newRow("A") << "A" << 10;
        QTest::newRow("D") << "D" << 13;
        QTest::newRow("*") << "*" << 14;
        QTest::newRow("#") << "#" << 15;
    }
    // The stun code holds 15 codes at 0x3050-0x305E, so the sixteenth typed character is dropped
    // and 0x305F keeps its 0x5A. Person ID "7" writes 7 with 0xFF after it. Stun type choice 2
    // sets the top bits to 0x80 and keeps bit 0, giving 0x81.
    void decodePageStoresItsEncodings()
    {
        QFETCH(QString, groupCall);
        QFETCH(int, stored);
        Codeplug image = NewCodeplug();
        image.setByte(0x305F, 0x5A);  // belongs to no field
        Page page(DtmfDecodePage(), image);
        FormState& f = page.form();
        f.state(k::kGroupCallCode).choice = f.findEntry(k::kGroupCallCode, groupCall.toStdString());
        f.state(k::kStunCode).text = "0123456789ABCD#*";  // one more than the field holds
        f.state(k::kPersonId).text = "7";
        f.state(k::kStunType).choice = 2;
        page.store();
        QCOMPARE(int(image.byte(0x3030)), stored);
        QCOMPARE(QString::fromStdString(image.dtmf(0x3050, 16)), QStringLiteral("0123456789ABCD#"));
        QCOMPARE(image.byte(0x305F), 0x5A);
        QCOMPARE(image.byte(0x3040), 7);
        QCOMPARE(image.byte(0x3041), 0xFF);
        QCOMPARE(image.byte(0x3037), 0x81);  // stun, decode display kept
    }

    // EntryOffset numbers entries from 1. Entry 16 holds all 16 codes, and the byte just after it
    // is set so the test can show that the store leaves it alone.
    void autoDialListLoadsAndStoresItsEntries()
    {
        Codeplug image = NewCodeplug();
        image.setRange(AutoDialList::EntryOffset(1), std::array<std::uint8_t, 3>{1, 14, 15});
        image.setRange(AutoDialList::EntryOffset(16), std::array<std::uint8_t, 16>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        image.setByte(0x3160, 0x42);  // the byte after the list
        AutoDialList list;
        list.load(image);
        QCOMPARE(QString::fromStdString(list.code(1)), QStringLiteral("1*#"));
        QCOMPARE(QString::fromStdString(list.code(2)), QString());
        QCOMPARE(QString::fromStdString(list.code(16)), QStringLiteral("0123456789ABCD*#"));
        QVERIFY(!AutoDialList::IsEmpty(image, 1));
        QVERIFY(AutoDialList::IsEmpty(image, 2));

        // Setting entry 2 writes its two 9s, and emptying entry 16 fills its 16 bytes with 0xFF.
        // The untouched entry 1 contributes no changes.
        list.setCode(2, "99");
        list.setCode(16, "");
        const Codeplug before = image;
        list.store(image);
        Changes expected{{AutoDialList::EntryOffset(2), 9}, {AutoDialList::EntryOffset(2) + 1, 9}};
        for (int i = 0; i < 16; ++i)
            expected[AutoDialList::EntryOffset(16) + i] = 0xFF;
        QCOMPARE(Show(Diff(before, image)), Show(expected));
    }

    // The in-place editor's text as it reaches the cell.
    void autoDialEditIsFiltered_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::newRow("upper-cased") << 3 << "12ab#*" << "12AB#*";
        QTest::newRow("other characters dropped") << 3 << "1 e-F,x9" << "19";
        QTest::newRow("cut to 16") << 3 << "0123456789ABCD#*55" << "0123456789ABCD#*";
        QTest::newRow("emptied") << 3 << "" << "";
        QTest::newRow("no entry 0") << 0 << "12" << "";
        QTest::newRow("no entry 17") << 17 << "12" << "";
    }
    // setCode filters what was typed before the cell keeps it: it upper-cases, drops non-DTMF
    // characters and cuts to 16. Entry numbers outside 1-16 are ignored, so code() reads empty for
    // them.
    void autoDialEditIsFiltered()
    {
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        AutoDialList list;
        list.setCode(entry, typed.toStdString());
        QCOMPARE(QString::fromStdString(list.code(entry)), cell);
    }
};

QTEST_APPLESS_MAIN(TestDtmfPages)
#include "test_dtmf_pages.moc"
