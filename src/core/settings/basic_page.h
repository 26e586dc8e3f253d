// The Basic page: squelch, tail elimination, power-off, wired copy, lamp, the GPS message
// settings and the transmit time-out group, plus fields the form never shows (battery saving,
// a second wired-copy list, VOX) whose bytes still go through load and store.
//
//   0x1420  SQL, index 0..9 (fallback 5)
//   0x1421  saving mode, index 0..12 ("Off", "1:1" ... "1:12"; fallback 9)       hidden
//   0x1422  saving delay, seconds 10..60 on a grid of 5                           hidden
//   0x1423  APO, index 0..4 (fallback "Off")
//   0x1427  bit 7 wired copy, bit 6 second wired copy (hidden), bits 4-5 lamp mode,
//           bits 2-3 STE; bits 0-1 belong to others and stay as they are
//   0x1428  TOT, seconds 0..600 on a grid of 30, 16-bit LE; 0 shows "Off"
//   0x142A  TOT pre-alert 0..15, 0x142B re-key time 0..60, 0x142C reset time 0..30; 0 "Off"
//   0x1430  VOX, 0x1431 VOX sense, 0x1432 VOX delay in tenths 1..20                hidden
//   0x1452  GPS message: a channel in use, 0 for "None"
//   0x1453  GPS message time: 0 for "None", else 1..255
//   0x1454  GPS contact: the slot of a listed contact; 0xFF when there is no contact
//
// Number fields clamp into their range. The page touches no other bytes.
#pragma once

#include <string_view>

#include "settings/page.h"

namespace dpmr::settings {

namespace basickey {
inline constexpr std::string_view kSql = "sql";
inline constexpr std::string_view kSte = "ste";
inline constexpr std::string_view kApo = "apo";
inline constexpr std::string_view kWiredCopy = "wiredCopy";
inline constexpr std::string_view kLampMode = "lampMode";
inline constexpr std::string_view kGpsMessage = "gpsMessage";
inline constexpr std::string_view kGpsMessageTime = "gpsMessageTime";
inline constexpr std::string_view kGpsContact = "gpsContact";
inline constexpr std::string_view kTot = "tot";
inline constexpr std::string_view kTotPreAlert = "totPreAlert";
inline constexpr std::string_view kTotRekey = "totRekeyTime";
inline constexpr std::string_view kTotReset = "totResetTime";
inline constexpr std::string_view kSavingMode = "savingMode";
inline constexpr std::string_view kSavingDelay = "savingDelay";
inline constexpr std::string_view kWiredCopy2 = "wiredCopy2";
inline constexpr std::string_view kVox = "vox";
inline constexpr std::string_view kVoxSense = "voxSense";
inline constexpr std::string_view kVoxDelay = "voxDelay";
}  // namespace basickey

const PageDef& BasicPage();

}  // namespace dpmr::settings
