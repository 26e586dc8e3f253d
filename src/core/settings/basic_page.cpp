/*
 * Defines the Basic settings page as a constant field table that the settings engine reads; the
 * page has no hooks. Fixed choices store their list index. Bit fields share byte 0x1427, each
 * writing only through its own mask. The three list-backed choices take their entries from lists
 * built from the image. The number specs carry the ranges, grids and "Off" word that the engine
 * uses to show, step and normalise values.
 */
#include "settings/basic_page.h"

namespace dpmr::settings {

namespace {

namespace k = basickey;

// Each entry's index equals its digit, so SQL and VOX sense store the digit itself.
constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::string_view kSte[] = {"Freq", "120", "180", "240"};
constexpr std::string_view kApo[] = {"Off", "10M", "30M", "1H", "2H"};
constexpr std::string_view kOffOn[] = {"Off", "On"};
constexpr std::string_view kLamp[] = {"Off", "On", "Auto"};
constexpr std::string_view kSaving[] = {"Off", "1:1", "1:2", "1:3", "1:4",  "1:5", "1:6",
                                        "1:7", "1:8", "1:9", "1:10", "1:11", "1:12"};

// With a grid of 30, normalising a stored 45 floors it to 30. The arrows move from 45 up to 60 or
// down to 30, and up from 600 wraps to 0, which shows "Off".
constexpr NumberSpec kTotSpec{.min = 0, .max = 600, .grid = 30, .step = 30, .word = "Off"};
constexpr NumberSpec kPreAlertSpec{.min = 0, .max = 15, .word = "Off"};
constexpr NumberSpec kRekeySpec{.min = 0, .max = 60, .word = "Off"};
constexpr NumberSpec kResetSpec{.min = 0, .max = 30, .word = "Off"};
// A stored 7 floors to 5, which is below 10 and so clamps to 10; a stored 62 floors to 60.
constexpr NumberSpec kSavingDelaySpec{.min = 10, .max = 60, .grid = 5, .step = 5};
constexpr NumberSpec kVoxDelaySpec{.min = 1, .max = 20, .decimals = 1};

constexpr Field kFields[] = {
    choice(k::kSql, "SQL", at(0x1420), kDigits, 5, 5),
    choice(k::kSte, "STE", bits(0x1427, 0x0C), kSte, 3, 3),
    choice(k::kApo, "APO (h)", at(0x1423), kApo, 0, 0),
    choice(k::kWiredCopy, "Wired copy", bits(0x1427, 0x80), kOffOn, 1, 1),
    choice(k::kLampMode, "Lamp mode", bits(0x1427, 0x30), kLamp, 0, 0),
    listChoice(k::kGpsMessage, "GPS Message", at(0x1452), ListId::ChannelsInUse, 0, 0),
    listChoice(k::kGpsMessageTime, "GPS Message Time", at(0x1453), ListId::Count255, 0, 0),
    // The listed contacts only; nothing chosen (no contacts at all) stores 0xFF.
    listChoice(k::kGpsContact, "GPS Contact", at(0x1454), ListId::ContactNames, 0, 0xFF),
    number(k::kTot, "TOT (s)", word(0x1428), kTotSpec, 3),
    number(k::kTotPreAlert, "TOT pre-alert (s)", at(0x142A), kPreAlertSpec, 2),
    number(k::kTotRekey, "TOT re-key time (s)", at(0x142B), kRekeySpec, 2),
    number(k::kTotReset, "TOT reset time (s)", at(0x142C), kResetSpec, 2),
    // On the form but never shown; their bytes go through load and store all the same.
    choice(k::kSavingMode, "Saving mode", at(0x1421), kSaving, 9, 9, Visibility::Hidden),
    number(k::kSavingDelay, "Saving delay time (s)", at(0x1422), kSavingDelaySpec, 2, Visibility::Hidden),
    choice(k::kWiredCopy2, "Wired copy", bits(0x1427, 0x40), kOffOn, 1, 1, Visibility::Hidden),
    choice(k::kVox, "VOX", at(0x1430), kOffOn, 0, 0, Visibility::Hidden),
    choice(k::kVoxSense, "VOX sense", at(0x1431), kDigits, 5, 5, Visibility::Hidden),
    number(k::kVoxDelay, "VOX delay tiem(s)", at(0x1432), kVoxDelaySpec, 3, Visibility::Hidden),
};

// No hooks: no field on this page enables or disables another.
constexpr PageDef kPage{kFields, 0, {}};

}  // namespace

// Returns a static constant, so the reference stays valid for the whole run.
const PageDef& BasicPage() { return kPage; }

}  // namespace dpmr::settings
