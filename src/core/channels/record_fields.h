// The channel record and the VFO record as field tables.
//
// Rows are relative to the record's first byte (base 0); the channel's alias is a row
// relative to its alias (base 1). The VFO record uses the same rows under its own labels,
// plus its scan, step and offset rows. Layout of the record: channel_record.h.
//
//  byte  bits  key              channel edit label   VFO label
//  0-3         rxFreq           "Rx freq (MHz)"      "Rx Freq (MHz)"
//  4-7         txFreq           "Tx freq (MHz)"      "Tx Freq (MHz)"
//  8-9         rxTone           "Rx tone"            "Rx Tone"
//  10-11       txTone           "Tx tone"            "Tx Tone"
//  12-15       offsetFreq       -                    "Offset freq (MHz)"
//  16    0     scan             "Scan"
//  16    1     bandwidth        "Bandwidth"
//  16    4     talkAround       "Talk around"
//  16    5     reverse          "Reverse"
//  16    6-7   txPower          "Tx power"           ("Low" 0, "High" 3)
//  17    0-1   signalType       "Signal type" (hidden in both)
//  17    2     pttId            "PTTID"
//  17    7     onlyRx           "Only rx" (hidden in channel edit, entries "None", "only rx")
//  18    0-1   busy             "Busy" (stores bit 0, clears bit 1)
//  18    4-5   offsetDirection  -                    "Offset direction"
//  18    6-7   channelType      "Channel type"
//  19          vfoScan          -                    "VFO scan"
//  20          groupRxList      "Group rx list"
//  21          contact          "Contact"
//  22          encryptKey       "Encrypt key"
//  23          step             -                    "Step"
//  alias       alias            "Alias" (12 characters, 16 bytes)
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "codeplug/band_limits.h"
#include "settings/field.h"

namespace dpmr {

namespace fieldkey {
inline constexpr std::string_view kChannelNo = "channelNo";
inline constexpr std::string_view kRxFreq = "rxFreq";
inline constexpr std::string_view kTxFreq = "txFreq";
inline constexpr std::string_view kRxTone = "rxTone";
inline constexpr std::string_view kTxTone = "txTone";
inline constexpr std::string_view kChannelType = "channelType";
inline constexpr std::string_view kTxPower = "txPower";
inline constexpr std::string_view kBandwidth = "bandwidth";
inline constexpr std::string_view kAlias = "alias";
inline constexpr std::string_view kBusy = "busy";
inline constexpr std::string_view kReverse = "reverse";
inline constexpr std::string_view kScan = "scan";
inline constexpr std::string_view kTalkAround = "talkAround";
inline constexpr std::string_view kPttId = "pttId";
inline constexpr std::string_view kEncryptKey = "encryptKey";
inline constexpr std::string_view kContact = "contact";
inline constexpr std::string_view kGroupRxList = "groupRxList";
inline constexpr std::string_view kOnlyRx = "onlyRx";
inline constexpr std::string_view kSignalType = "signalType";
inline constexpr std::string_view kVfoScan = "vfoScan";
inline constexpr std::string_view kOffsetDirection = "offsetDirection";
inline constexpr std::string_view kOffsetFreq = "offsetFreq";
inline constexpr std::string_view kStep = "step";
}  // namespace fieldkey

// Entry indices the forms' rules refer to.
namespace entry {
inline constexpr int kPowerHigh = 1;
inline constexpr int kBandwidthWide = 0;
inline constexpr int kChannelTypeDigit = 1;
inline constexpr int kNone = 0;  // "None" of the signal type, only rx, contact, key and group lists
inline constexpr int kDirectionOff = 0;
inline constexpr int kDirectionPlus = 1;
inline constexpr int kDirectionMinus = 2;
}  // namespace entry

// "Channel edit": the record's fields in form order, the alias last but one and the two
// hidden fields last.
std::span<const settings::Field> ChannelRecordFields();
// "VFO mode": the VFO record's fields in form order.
std::span<const settings::Field> VfoRecordFields();

// A typed frequency outside the band goes to the nearer limit, then onto the channel
// raster: the one rule of the channel table, "Channel edit", "VFO mode" and "PMS Channel".
// Limits read from a damaged image may be crossed; the lower one is then tested first.
std::int32_t PullIntoBand(std::int32_t count, const BandLimits& band);

}  // namespace dpmr
