// "Channel edit", "VFO mode" and "PMS Channel" form logic over the image.
#include <QtTest>

#include "image_changes.h"

#include <map>

#include "channels/channel_edit_form.h"
#include "channels/pms_form.h"
#include "channels/vfo_form.h"
#include "codeplug/codeplug.h"
#include "operations/new_codeplug.h"
#include "values/channel_record.h"
#include "values/frequency.h"

using namespace dpmr;
namespace k = dpmr::fieldkey;

namespace {

constexpr BandLimits kBand{40000000, 47000000};
// Base offset of the VFO record in the image. The tests read Rx at +0, Tx at +4, the offset at
// +12, direction in bits 0x30 of +18, the scan value at +19 and the step at +23.
constexpr int kVfo = 0x13A8;
// Base offset of the PMS table. Entry n takes 8 bytes from kPms + 8(n-1), low frequency first,
// high at +4. So entry 10's high starts at kPms + 76.
constexpr int kPms = 0x13C0;

using testimage::Changes;

using testimage::Diff;

using testimage::Show;

// Each test builds its own image from the defaults for kBand, so no test sees another's edits.
Codeplug NewCodeplug()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kBand);
    return image;
}

// A channel in use: 446.00625 both ways, tones, High, Scan, Digit, alias "Base".
void SetChannel(Codeplug& image, int n)
{
    // r is the start of channel n's 24-byte record. The alias is written apart from it, at its own
    // offset.
    const int r = ChannelRecordOffset(n);
    WriteFrequency(image, r + 0, 44600625);
    WriteFrequency(image, r + 4, 44600625);
    image.setRange(r + 8, std::array<std::uint8_t, 4>{0x85, 0x08, 0x23, 0x80});
    image.setRange(r + 16, std::array<std::uint8_t, 8>{0xCD, 0x04, 0x5D, 0xFF, 0x00, 0x00, 0x00, 0xFF});
    WriteAlias(image, n, "Base");
}

// Out-of-range values in every field of channel 7, the VFO and the PMS table.
Codeplug OutOfRangeImage()
{
    // Starting from the defaults keeps every byte other than those set below at its normal value.
    // A diff then shows only what a form wrote.
    Codeplug image = NewCodeplug();
    SetChannel(image, 7);
    const int r = ChannelRecordOffset(7);
    image.setByte(r + 16, 0x4D);  // power 1, bits 2-3 set
    image.setByte(r + 17, 0x7B);  // signal type 3, bits 3-6 set
    image.setByte(r + 18, 0x6E);  // busy 2, bits 2-3 set, direction 2, type 1
    image.setByte(r + 20, 1);     // group list 1, which does not exist
    image.setByte(r + 21, 40);    // a contact slot not in the index
    image.setByte(r + 22, 9);     // key 9 with no keys present
    // VFO setting bytes +16..+23 get values the VFO lists do not offer. Step 9 at +23 is shown as
    // choice 3, as vfoScanAndStep also expects.
    image.setByte(kVfo + 16, 0x8D);
    image.setByte(kVfo + 17, 0x7A);
    image.setByte(kVfo + 18, 0x3E);  // busy 2, direction 3
    image.setByte(kVfo + 19, 0x83);  // PMS 4, not set
    image.setByte(kVfo + 20, 17);
    image.setByte(kVfo + 21, 0);
    image.setByte(kVfo + 22, 1);
    image.setByte(kVfo + 23, 9);
    WriteFrequency(image, kVfo + 12, 9900000);  // 99 MHz offset
    WriteFrequency(image, kVfo, 44600000);     // an Rx: the record is not being made
    // Only the first PMS entry gets irregular bytes. Entry 2 keeps the new-codeplug content that
    // the "entry 2 low" row then overwrites.
    image.setRange(kPms, std::array<std::uint8_t, 8>{0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0x5A, 0x44});
    return image;
}

}  // namespace

// Each private slot is a Qt test. A slot ending in _data supplies rows that QFETCH reads in the
// slot of the same name.
class TestChannelForms : public QObject {
    Q_OBJECT

private slots:
    // Opening and closing each form changes exactly the bytes of what the person edited:
    // nothing without an edit, whatever odd values the image holds (each shows a fallback
    // and keeps its bytes), and only the edited fields' bits with one.
    void openCloseWithoutEdit_data()
    {
        QTest::addColumn<int>("form");  // 0 channel edit, 1 VFO, 2 PMS
        QTest::addColumn<bool>("outOfRange");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("changes");
        // Formats one change the way Show(Diff(...)) prints it: a four-digit hex offset, "=", then
        // a two-digit hex byte. For example, at(0x13A8 + 23, 5) gives "13bf=05".
        auto at = [](int offset, int value) {
            return QStringLiteral("%1=%2").arg(offset, 4, 16, QChar('0')).arg(value, 2, 16, QChar('0'));
        };
        // Rows with an empty edit must produce no change at all, whether the image is fresh or
        // full of odd values.
        QTest::newRow("new codeplug, empty channel 1") << 0 << false << 1 << "" << "";
        QTest::newRow("new codeplug, VFO") << 1 << false << 0 << "" << "";
        QTest::newRow("new codeplug, PMS") << 2 << false << 0 << "" << "";
        QTest::newRow("out of range, channel 7") << 0 << true << 7 << "" << "";
        QTest::newRow("out of range, VFO") << 1 << true << 0 << "" << "";
        QTest::newRow("out of range, PMS") << 2 << true << 0 << "" << "";
        const int c7 = ChannelRecordOffset(7);
        // "Base" becomes "Yard", but both have 'a' second, so alias7 + 1 is absent from the
        // expected changes. Byte c7 + 16 goes from 0x4D to 0x0D: power 1 becomes 0 in bits 6-7,
        // and bits 2-3 and bit 0 stay.
        const int alias7 = AliasOffset(7);
        // Power 1 chosen "Low": only the power bits; signal type 3, busy 2, the references
        // no list offers and the unused bits stay.
        QTest::newRow("out of range, channel 7, alias and power")
            << 0 << true << 7 << "alias Yard, power Low"
            << QStringList{at(c7 + 16, 0x0D), at(alias7, 'Y'), at(alias7 + 2, 'r'), at(alias7 + 3, 'd')}
                   .join(' ');
        // Choosing step "25" stores 5 at +23. The other odd VFO bytes stay because the record
        // already has an Rx.
        QTest::newRow("out of range, VFO, step") << 1 << true << 0 << "step 25" << at(kVfo + 23, 5);
        // The four bytes are WriteFrequency's form of 446 MHz at entry 2's low field. Entry 1's
        // irregular bytes and entry 2's high field are untouched.
        QTest::newRow("out of range, PMS, entry 2 low")
            << 2 << true << 0 << "PMS 2 low 446"
            << QStringList{at(kPms + 8, 0x00), at(kPms + 9, 0x00), at(kPms + 10, 0x60), at(kPms + 11, 0x44)}
                   .join(' ');
    }
    void openCloseWithoutEdit()
    {
        QFETCH(int, form);
        QFETCH(bool, outOfRange);
        QFETCH(int, channel);
        QFETCH(QString, edit);
        QFETCH(QString, changes);
        // The copy taken before any form opens is the baseline for the whole diff.
        Codeplug image = outOfRange ? OutOfRangeImage() : NewCodeplug();
        const Codeplug before = image;
        if (form == 0) {
            ChannelEditForm f(image, kBand, channel);
            // Any non-empty edit label makes the same edit here: alias "Yard" and power choice 0.
            // The label text is only for the row name.
            if (!edit.isEmpty()) {
                f.setText(k::kAlias, "Yard");
                f.setChoice(k::kTxPower, 0);
            }
            f.close();
        } else if (form == 1) {
            VfoForm f(image, kBand);
            if (!edit.isEmpty())
                f.setChoice(k::kStep, f.form().findEntry(k::kStep, "25"));
            f.close();
        } else {
            PmsForm f(image, kBand);
            if (!edit.isEmpty())
                f.commit(2, kPmsLowColumn, "446");
            f.close();
        }
        QCOMPARE(Show(Diff(before, image)), changes);

        // A second open and close changes nothing more.
        const Codeplug once = image;
        // Each temporary form is opened and closed at once. This checks that the first close left
        // nothing for a later close to rewrite.
        if (form == 0)
            ChannelEditForm(image, kBand, channel).close();
        else if (form == 1)
            VfoForm(image, kBand).close();
        else
            PmsForm(image, kBand).close();
        QCOMPARE(Show(Diff(once, image)), QString());
    }

    // Typed Rx and Tx are pulled to the nearer band limit, then snapped to the raster.
    void rxTxValidation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Worked values: 470.5 and 9999 end at 470.00000, the upper band limit. Zero, 399.5 and
        // text that does not parse end at 400.00000, the lower limit.
        QTest::newRow("at the upper limit") << "470" << "470.00000";
        QTest::newRow("above the upper limit") << "470.5" << "470.00000";
        QTest::newRow("far above") << "9999" << "470.00000";
        QTest::newRow("below the lower limit") << "399.5" << "400.00000";
        QTest::newRow("zero") << "0" << "400.00000";
        QTest::newRow("not a number") << "." << "400.00000";
        QTest::newRow("off the raster") << "446.0063" << "446.00625";
        QTest::newRow("on the 2.5 kHz raster") << "446.0025" << "446.00250";
        QTest::newRow("snapped to the 5 kHz raster") << "445.0030" << "445.00000";
    }
    // Validation happens on leave(), so the text is read back only after leaving the field. The
    // same input goes through channel Rx, channel Tx and VFO Rx.
    void rxTxValidation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Codeplug image = NewCodeplug();
        // Channel 3 must be in use; in an empty channel Tx is disabled until Rx is entered.
        SetChannel(image, 3);
        ChannelEditForm edit(image, kBand, 3);
        edit.setText(k::kRxFreq, typed.toStdString());
        edit.leave(k::kRxFreq);
        QCOMPARE(QString::fromStdString(edit.state(k::kRxFreq).text), shown);
        edit.setText(k::kTxFreq, typed.toStdString());
        edit.leave(k::kTxFreq);
        QCOMPARE(QString::fromStdString(edit.state(k::kTxFreq).text), shown);

        VfoForm vfo(image, kBand);
        vfo.setText(k::kRxFreq, typed.toStdString());
        vfo.leave(k::kRxFreq);
        QCOMPARE(QString::fromStdString(vfo.state(k::kRxFreq).text), shown);
    }

    // An empty channel offers only Rx. Leaving Rx fills the rest with defaults, and close writes
    // them.
    void typingIntoAnEmptyChannel()
    {
        Codeplug image = NewCodeplug();
        ChannelEditForm edit(image, kBand, 4);
        QVERIFY(edit.state(k::kRxFreq).enabled);
        QVERIFY(!edit.state(k::kTxFreq).enabled);
        QVERIFY(!edit.state(k::kAlias).enabled);
        edit.setText(k::kRxFreq, "446.0063");
        edit.leave(k::kRxFreq);
        // Tx takes the snapped Rx, 446.00625, not the typed 446.0063.
        QVERIFY(edit.state(k::kTxFreq).enabled);
        QCOMPARE(edit.state(k::kTxFreq).text, std::string("446.00625"));
        QCOMPARE(edit.state(k::kRxTone).text, std::string("None"));
        QCOMPARE(edit.state(k::kChannelType).choice, entry::kChannelTypeDigit);
        QCOMPARE(edit.state(k::kTxPower).choice, entry::kPowerHigh);
        QVERIFY(edit.state(k::kScan).checked);
        QVERIFY(!edit.state(k::kBusy).checked);
        QCOMPARE(edit.state(k::kGroupRxList).choice, 0);
        edit.close();
        const int r = ChannelRecordOffset(4);
        QCOMPARE(ReadFrequency(image, r + 4), 44600625);
        QCOMPARE(int(image.byte(r + 8)), 0xFF);
        // 0xC1 carries High in bits 6-7, matching the power bits that channel 7's rows change.
        QCOMPARE(int(image.byte(r + 16)), 0xC1);
        QCOMPARE(int(image.byte(r + 17)), 0x00);
        QCOMPARE(int(image.byte(r + 18)), 0x40);
        QCOMPARE(int(image.byte(r + 21)), 0);

        // A new Rx in a channel in use changes only the Rx field.
        ChannelEditForm again(image, kBand, 4);
        // Scan is unchecked before the new Rx. The checks below prove that a new Rx in a channel
        // in use does not reapply the defaults, which would turn Scan back on and reset Tx.
        again.setChecked(k::kScan, false);
        again.setText(k::kRxFreq, "450");
        again.leave(k::kRxFreq);
        QCOMPARE(again.state(k::kTxFreq).text, std::string("446.00625"));
        QVERIFY(!again.state(k::kScan).checked);
    }

    void clearingRxClearsTheRecord()
    {
        Codeplug image = NewCodeplug();
        SetChannel(image, 5);
        const int r = ChannelRecordOffset(5);
        // Bytes 12-15, 19 and 23 are not set by SetChannel. The expected record below shows that
        // clearing keeps them while the other fields take their empty values.
        image.setRange(r + 12, std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x00});
        image.setByte(r + 19, 0x42);
        image.setByte(r + 23, 0x24);
        ChannelEditForm edit(image, kBand, 5);
        // An empty Rx on leave clears the channel and disables the alias before close writes
        // anything.
        edit.setText(k::kRxFreq, "");
        edit.leave(k::kRxFreq);
        QVERIFY(!edit.state(k::kAlias).enabled);
        QVERIFY(edit.state(k::kAlias).text.empty());
        edit.close();
        const std::array<std::uint8_t, 24> expected{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    0x00, 0x00, 0x00, 0x00, 0x11, 0x22, 0x33, 0x00,
                                                    0xC0, 0x00, 0x40, 0x42, 0x00, 0xFF, 0x00, 0x24};
        const auto record = image.range(r, 24);
        QVERIFY(std::equal(record.begin(), record.end(), expected.begin()));
        QCOMPARE(ReadAlias(image, 5), std::string());
        // The cleared alias fills its field with 0xFF; byte 15 is checked as its last byte.
        QCOMPARE(int(image.byte(AliasOffset(5) + 15)), 0xFF);
        QVERIFY(IsChannelEmpty(image, 5));
    }

    // The arrows wrap round 199 <-> 1 and store the channel being left first; a typed
    // number is brought into 1..199.
    void channelMoves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("move");  // "+", "-" or a typed number
        QTest::addColumn<int>("to");
        QTest::newRow("up from 199") << 199 << "+" << 1;
        QTest::newRow("down from 1") << 1 << "-" << 199;
        QTest::newRow("up") << 10 << "+" << 11;
        QTest::newRow("typed 250") << 10 << "250" << 199;
        QTest::newRow("typed 0") << 10 << "0" << 1;
        QTest::newRow("typed text") << 10 << "x" << 1;
        QTest::newRow("typed 42") << 10 << "42" << 42;
        // "50+" means 50 typed, then an arrow before leaving: the typed number is taken first, so
        // up gives 51. With "0-", 0 becomes 1, then down wraps to 199.
        QTest::newRow("up from a typed 50") << 10 << "50+" << 51;
        QTest::newRow("down from a typed 0") << 10 << "0-" << 199;
    }
    void channelMoves()
    {
        QFETCH(int, from);
        QFETCH(QString, move);
        QFETCH(int, to);
        Codeplug image = NewCodeplug();
        // Both channels are in use with alias "Base". Seeing "Base" after the move shows that the
        // form loaded the target channel.
        SetChannel(image, from);
        SetChannel(image, to);
        ChannelEditForm edit(image, kBand, from);
        // An unsaved alias edit that each kind of move must store into the channel being left
        // before switching.
        edit.setText(k::kAlias, "Left");
        if (move == "+")
            edit.spin(1);
        else if (move == "-")
            edit.spin(-1);
        else if (move.endsWith('+') || move.endsWith('-'))  // an arrow after typing, before leaving
            edit.spin(move.endsWith('+') ? 1 : -1, move.chopped(1).toStdString());
        else
            edit.leaveChannelNo(move.toStdString());
        QCOMPARE(edit.channel(), to);
        QCOMPARE(ReadAlias(image, from), std::string("Left"));
        QCOMPARE(edit.state(k::kAlias).text, std::string("Base"));
    }

    void referencesNoListOffersShowNone()
    {
        Codeplug image = NewCodeplug();
        SetChannel(image, 2);
        const int r = ChannelRecordOffset(2);
        // With these table bytes the key list has three entries, so key byte 2 can be shown. Group
        // list 1, contact 0 and power 2 have no matching entry.
        image.setByte(0x2CC0 + 8 * 1, 1);
        image.setByte(0x2CC0 + 8 * 9, 1);
        image.setWord(0x1556, 0x000B);
        image.setByte(r + 20, 1);
        image.setByte(r + 22, 2);
        // Power 2 is not in the list, so the form shows High as its fallback.
        image.setByte(r + 16, 0x81);  // power 2
        ChannelEditForm edit(image, kBand, 2);
        QCOMPARE(edit.state(k::kGroupRxList).choice, 0);
        QCOMPARE(edit.entries(k::kEncryptKey).size(), std::size_t(3));
        QCOMPARE(edit.state(k::kEncryptKey).choice, 2);
        QCOMPARE(edit.state(k::kTxPower).choice, entry::kPowerHigh);
        QCOMPARE(edit.state(k::kContact).choice, 0);
        // Closed without an edit the bytes stay; the field the person changes is stored.
        const Codeplug before = image;
        edit.close();
        // Showing fallbacks must not write them back: the image stays byte for byte the same.
        QVERIFY(image == before);
        ChannelEditForm again(image, kBand, 2);
        again.setChoice(k::kEncryptKey, 1);
        again.close();
        // Only the key byte changes, to 01. The power, group list and contact bytes keep their
        // unlisted values.
        QCOMPARE(Show(Diff(before, image)), QStringLiteral("%1=01").arg(r + 22, 4, 16, QChar('0')));
    }

    void vfoFreshRecord()
    {
        // A default-constructed Codeplug, not the new-codeplug defaults. The VFO then shows the
        // lower band limit, step choice 3 and no offset.
        Codeplug image;
        VfoForm vfo(image, kBand);
        QCOMPARE(vfo.state(k::kRxFreq).text, std::string("400.00000"));
        QCOMPARE(vfo.state(k::kTxFreq).text, std::string("400.00000"));
        QCOMPARE(vfo.state(k::kStep).choice, 3);
        QVERIFY(vfo.state(k::kOffsetFreq).text.empty());
        vfo.close();
        QVERIFY(image == Codeplug());  // nothing edited, nothing written
        // Once edited, the record is written whole, as shown.
        VfoForm edited(image, kBand);
        // Any edit at all makes close write the whole VFO record as shown: Rx 40000000, 0xFF at
        // +15 and step 3 at +23.
        edited.setChecked(k::kScan, true);
        edited.close();
        QCOMPARE(ReadFrequency(image, kVfo), 40000000);
        QCOMPARE(int(image.byte(kVfo + 15)), 0xFF);
        QCOMPARE(int(image.byte(kVfo + 23)), 3);
    }

    void vfoTxComputation_data()
    {
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("tx");
        QTest::addColumn<int>("directionAfter");
        // Direction 1 adds and 2 subtracts. 446 + 5 = 451 and 446 - 5 = 441; 468 + 5 = 473 is past
        // 470, so Tx stays at Rx and the direction falls back to 0. 465 + 5 = 470 is allowed.
        QTest::newRow("plus") << "446" << "5" << 1 << "451.00000" << 1;
        QTest::newRow("minus") << "446" << "5" << 2 << "441.00000" << 2;
        QTest::newRow("plus past the band falls back to Off") << "468" << "5" << 1 << "468.00000" << 0;
        QTest::newRow("minus past the band falls back to Off") << "401" << "5" << 2 << "401.00000" << 0;
        QTest::newRow("plus up to the limit") << "465" << "5" << 1 << "470.00000" << 1;
        // An offset of 60 is read as 0.6 MHz, giving 446.6. An offset of 0.0063 snaps to 0.00625,
        // and 0.0025 snaps to 0.
        QTest::newRow("offset 60 becomes 0.6") << "446" << "60" << 1 << "446.60000" << 1;
        QTest::newRow("offset snapped") << "446" << "0.0063" << 1 << "446.00625" << 1;
        QTest::newRow("offset snapped down to 0") << "446" << "0.0025" << 1 << "446.00000" << 1;
    }
    void vfoTxComputation()
    {
        QFETCH(QString, rx);
        QFETCH(QString, offset);
        QFETCH(int, direction);
        QFETCH(QString, tx);
        QFETCH(int, directionAfter);
        Codeplug image = NewCodeplug();
        VfoForm vfo(image, kBand);
        // The offset field starts disabled in a fresh VFO. After a direction is chosen it is
        // enabled exactly when the direction is not Off.
        QVERIFY(!vfo.state(k::kOffsetFreq).enabled);
        vfo.setText(k::kRxFreq, rx.toStdString());
        vfo.leave(k::kRxFreq);
        vfo.setText(k::kOffsetFreq, offset.toStdString());
        vfo.leave(k::kOffsetFreq);
        vfo.chooseDirection(direction);
        QCOMPARE(QString::fromStdString(vfo.state(k::kTxFreq).text), tx);
        QCOMPARE(vfo.state(k::kOffsetDirection).choice, directionAfter);
        QCOMPARE(vfo.state(k::kOffsetFreq).enabled, directionAfter != 0);
        vfo.close();
        QCOMPARE(QString::fromStdString(FrequencyToText(ReadFrequency(image, kVfo + 4))), tx);
        // bits() returns the masked field shifted down, so it compares directly with 0, 1 or 2.
        QCOMPARE(image.bits(kVfo + 18, 0x30), directionAfter);
    }

    void vfoScanAndStep_data()
    {
        QTest::addColumn<int>("scanByte");
        QTest::addColumn<bool>("pms2Set");
        QTest::addColumn<QString>("shown");  // empty: no choice
        QTest::addColumn<QString>("choose");  // empty: keep
        QTest::addColumn<int>("stored");
        // Byte 0x81 shows "PMS 2" only while that entry has both frequencies; otherwise there is
        // no choice, and close stores 0. A byte of 3 shows BAND but stores BAND's value 4. 0x40
        // lies past the list, so it shows 1MHz and stores 0.
        QTest::newRow("PMS 2 set") << 0x81 << true << "PMS 2" << "" << 0x81;
        QTest::newRow("PMS 2 empty") << 0x81 << false << "" << "" << 0;
        QTest::newRow("BAND") << 4 << false << "BAND" << "" << 4;
        QTest::newRow("choosing 5MHz") << 4 << false << "BAND" << "5MHz" << 2;
        QTest::newRow("choosing PMS 2") << 0 << true << "1MHz" << "PMS 2" << 0x81;
        QTest::newRow("3 is the index of BAND") << 3 << false << "BAND" << "" << 4;
        QTest::newRow("past the list") << 0x40 << false << "1MHz" << "" << 0;
    }
    void vfoScanAndStep()
    {
        QFETCH(int, scanByte);
        QFETCH(bool, pms2Set);
        QFETCH(QString, shown);
        QFETCH(QString, choose);
        QFETCH(int, stored);
        Codeplug image = NewCodeplug();
        image.setByte(kVfo + 19, static_cast<std::uint8_t>(scanByte));
        // Step byte 9 is outside the list. Because the new codeplug's VFO has no Rx, any edit
        // writes the record whole and the stored step becomes 3.
        image.setByte(kVfo + 23, 9);
        if (pms2Set) {
            WriteFrequency(image, kPms + 8, 44000000);
            WriteFrequency(image, kPms + 12, 45000000);
        }
        VfoForm vfo(image, kBand);
        const int choice = vfo.state(k::kVfoScan).choice;
        const auto list = vfo.entries(k::kVfoScan);
        // A negative choice means nothing is selected, which the "shown" column writes as an empty
        // string.
        QCOMPARE(choice < 0 ? QString() : QString::fromStdString(list[std::size_t(choice)].text), shown);
        QCOMPARE(vfo.state(k::kStep).choice, 3);
        // The person picks the entry shown, or the one named: the store writes the list's
        // value, and the new codeplug's VFO, which has no Rx yet, whole (step "12.5" is 3).
        vfo.setChoice(k::kVfoScan, choose.isEmpty() ? choice : vfo.form().findEntry(k::kVfoScan, choose.toStdString()));
        vfo.close();
        QCOMPARE(int(image.byte(kVfo + 19)), stored);
        QCOMPARE(int(image.byte(kVfo + 23)), 3);
    }

    void pmsCommit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // CommitPmsText clamps to the band and snaps like the frequency fields. "0" and "" empty
        // the cell, while -5 is pulled up to 400.
        QTest::newRow("above the band") << "480" << "470.00000";
        QTest::newRow("below the band") << "390" << "400.00000";
        QTest::newRow("snapped") << "446.0063" << "446.00625";
        QTest::newRow("zero empties") << "0" << "";
        QTest::newRow("nothing empties") << "" << "";
        QTest::newRow("negative pulls up") << "-5" << "400.00000";
    }
    void pmsCommit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(CommitPmsText(typed.toStdString(), kBand)), shown);
    }

    // Entries store as typed, low above high included; an empty cell stores FF.
    void pmsStore()
    {
        Codeplug image = NewCodeplug();
        PmsForm pms(image, kBand);
        // A new codeplug has every PMS cell empty.
        for (int n = 1; n <= kPmsEntries; ++n)
            QVERIFY(pms.cell(n, kPmsLowColumn).empty() && pms.cell(n, kPmsHighColumn).empty());
        pms.commit(1, kPmsLowColumn, "446");
        pms.commit(2, kPmsLowColumn, "460");
        // Entry 2's low 460 above its high 450 is accepted as typed, not reordered.
        pms.commit(2, kPmsHighColumn, "450");
        pms.commit(10, kPmsHighColumn, "401");
        Codeplug before = image;
        // commit only changes the form's cells; the image is written on close.
        QVERIFY(Diff(before, image).empty());  // nothing before the store
        pms.close();
        QCOMPARE(ReadFrequency(image, kPms), 44600000);
        // Entry 1 has no high value, so its last byte at kPms + 7 is 0xFF.
        QCOMPARE(int(image.byte(kPms + 7)), 0xFF);
        QCOMPARE(ReadFrequency(image, kPms + 8), 46000000);
        QCOMPARE(ReadFrequency(image, kPms + 12), 45000000);
        QCOMPARE(ReadFrequency(image, kPms + 76), 40100000);
        // Entry 10 has only a high value, so its low field ends in 0xFF at kPms + 75.
        QCOMPARE(int(image.byte(kPms + 75)), 0xFF);

        // Only a low frequency: not offered to the VFO scan.
        VfoForm vfo(image, kBand);
        // Entries 1 and 10 each hold one frequency and are left out. Entry 2 alone joins the scan
        // list, as its fifth entry.
        QCOMPARE(vfo.entries(k::kVfoScan).size(), std::size_t(5));
        QCOMPARE(vfo.entries(k::kVfoScan)[4].text, std::string("PMS 2"));
    }
};

// Creates main() and runs the tests without constructing a QApplication.
QTEST_APPLESS_MAIN(TestChannelForms)
#include "test_channel_forms.moc"
