/*
 * Builds the channel and VFO record field tables from a single set of constexpr field definitions,
 * each naming its byte run or bit mask, its label and its entries. The channel table takes the
 * fields as they stand, with only rx and the signal type hidden. The VFO table relabels the
 * frequency and tone rows, drops the alias, adds VFO scan, offset direction, offset and step, and
 * gives only rx its own entry texts. PullIntoBand is the shared clamp for typed frequencies.
 */
#include "channels/record_fields.h"

#include <array>

#include "codeplug/offsets.h"
#include "values/channel_record.h"
#include "values/frequency.h"

namespace dpmr {

namespace {

using namespace settings;
namespace k = fieldkey;

constexpr std::string_view kChannelTypes[] = {"Analog", "Digit", "Mixed(Digit)", "Mixed(Analog)"};
constexpr std::string_view kPowers[] = {"Low", "High"};
// Runs parallel to kPowers: "Low" stores 0 and "High" stores 3 in the power bits.
constexpr int kPowerValues[] = {0, 3};
constexpr std::string_view kBandwidths[] = {"Wide", "Narrow"};
constexpr std::string_view kChannelOnlyRx[] = {"None", "only rx"};
constexpr std::string_view kVfoOnlyRx[] = {"None", "Only rx"};
constexpr std::string_view kSignalTypes[] = {"None", "DTMF"};
constexpr std::string_view kDirections[] = {"Off", "+", "-"};
constexpr std::string_view kSteps[] = {"5", "6.25", "10", "12.5", "20", "25", "50", "100"};

// Base 1 makes the alias run start at offset 0 of the channel's alias rather than of its record.
constexpr int kAliasBase = 1;

// Each bit of the record is described once, here; the two tables below pick and label.
constexpr Field kRxFreq = frequency(k::kRxFreq, "Rx freq (MHz)", run(rec::kRx, 4));
constexpr Field kTxFreq = frequency(k::kTxFreq, "Tx freq (MHz)", run(rec::kTx, 4));
constexpr Field kRxTone = tone(k::kRxTone, "Rx tone", run(rec::kRxTone, 2));
constexpr Field kTxTone = tone(k::kTxTone, "Tx tone", run(rec::kTxTone, 2));
// The offset shows 0.00000 for 00 00 00 00; only FF in its highest byte means none. It has
// no character filter.
constexpr Field kOffsetFreq = [] {
    // With zeroIsAbsent false, 00 00 00 00 reads as a real offset of zero.
    Field f = frequency(k::kOffsetFreq, "Offset freq (MHz)", run(rec::kOffset, 4), 8, /*zeroIsAbsent*/ false);
    f.text.allowed = {};
    return f;
}();
constexpr Field kChannelType =
    choice(k::kChannelType, "Channel type", bits(rec::kFlags18, rec::kChannelTypeMask), kChannelTypes, 0, 1);
constexpr Field kTxPower =
    valuedChoice(k::kTxPower, "Tx power", bits(rec::kFlags16, rec::kPowerMask), kPowers, kPowerValues, 1, 3);
constexpr Field kBandwidth =
    choice(k::kBandwidth, "Bandwidth", bits(rec::kFlags16, rec::kNarrowMask), kBandwidths, 0, 0);
constexpr Field kBusy = check(k::kBusy, "Busy", bits(rec::kFlags18, rec::kBusyMask));
constexpr Field kReverse = check(k::kReverse, "Reverse", bits(rec::kFlags16, rec::kReverseMask));
constexpr Field kScan = check(k::kScan, "Scan", bits(rec::kFlags16, rec::kScanMask));
constexpr Field kTalkAround = check(k::kTalkAround, "Talk around", bits(rec::kFlags16, rec::kTalkAroundMask));
constexpr Field kPttId = check(k::kPttId, "PTTID", bits(rec::kFlags17, rec::kPttIdMask));
constexpr Field kEncryptKey = listChoice(k::kEncryptKey, "Encrypt key", at(rec::kKey), ListId::Keys, 0, 0);
constexpr Field kContact = listChoice(k::kContact, "Contact", at(rec::kContact), ListId::Contacts, 0, 0xFF);
constexpr Field kGroupRxList =
    listChoice(k::kGroupRxList, "Group rx list", at(rec::kGroupList), ListId::GroupLists, 0, 0);
constexpr Field kOnlyRx = choice(k::kOnlyRx, "Only rx", bits(rec::kFlags17, rec::kOnlyRxMask), kChannelOnlyRx, 0, 0);
constexpr Field kSignalType = choice(k::kSignalType, "Signal type", bits(rec::kFlags17, rec::kSignalMask),
                                     kSignalTypes, 0, 0, Visibility::Hidden);
// Holds at most off::kAliasMaxChars printable ASCII characters, with case kept, in an
// off::kAliasSize-byte run.
constexpr Field kAlias = text(k::kAlias, "Alias", run(0, off::kAliasSize, kAliasBase),
                              {off::kAliasMaxChars, kPrintableChars, Encoding::Ascii, /*upperCase*/ false});
constexpr Field kOffsetDirection =
    choice(k::kOffsetDirection, "Offset direction", bits(rec::kFlags18, rec::kDirectionMask), kDirections, 0, 0);
constexpr Field kVfoScan = listChoice(k::kVfoScan, "VFO scan", at(rec::kVfoScan), ListId::PmsScan, 0, 0);
constexpr Field kStep = choice(k::kStep, "Step", at(rec::kStep), kSteps, 3, 3);

constexpr Field kChannelRecord[] = {
    kRxFreq, kTxFreq,  kRxTone,     kTxTone,      kChannelType, kTxPower,     kBandwidth,
    kAlias,  kBusy,    kReverse,    kScan,        kTalkAround,  kPttId,       kEncryptKey,
    kContact, kGroupRxList, hidden(kOnlyRx), kSignalType,
};

constexpr Field kVfoRecord[] = {
    relabel(kRxFreq, "Rx Freq (MHz)"),
    relabel(kTxFreq, "Tx Freq (MHz)"),
    relabel(kRxTone, "Rx Tone"),
    relabel(kTxTone, "Tx Tone"),
    kChannelType,
    kTxPower,
    kBandwidth,
    kVfoScan,
    kOffsetDirection,
    kOffsetFreq,
    [] {
        // Uses the same bits and entry values as the channel's only rx; only the entry texts
        // differ ("Only rx").
        Field f = kOnlyRx;
        f.entries = kVfoOnlyRx;
        return f;
    }(),
    kEncryptKey,
    kContact,
    kStep,
    kGroupRxList,
    kBusy,
    kReverse,
    kScan,
    kTalkAround,
    kPttId,
    kSignalType,
};

}  // namespace

// Both spans view constexpr arrays with static storage, so they stay valid for the whole run of
// the program.
std::span<const Field> ChannelRecordFields() { return kChannelRecord; }
std::span<const Field> VfoRecordFields() { return kVfoRecord; }

std::int32_t PullIntoBand(std::int32_t count, const BandLimits& band)
{
    // The lower limit is tested first. When a damaged image gives a lower limit of 5 above an
    // upper limit of 3, a count of 4 becomes 5 and a count of 6 becomes 3.
    if (count < band.lower)
        count = band.lower;
    else if (count > band.upper)
        count = band.upper;
    // The raster is applied to the clamped count, after the clamp.
    return ApplyChannelRaster(count);
}

}  // namespace dpmr
