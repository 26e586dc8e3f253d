// The Side Key page: the function of the short and the long press of the programmable keys
// P0 to P4, and the time that makes a press long.
//
//   0x1440  long key time in tenths of a second, 5..25 (shown 0.5 .. 2.5)
//   0x1441  not ours
//   0x1442 + 2p      key Pp short press: a key function code
//   0x1442 + 2p + 1  key Pp long press
//
// A key function code indexes a table of 27 functions (27 also reads as "None"); the lists
// offer 21 of them, in their own order. A code of 28 or more loads as the press's load
// default; a listed-nowhere function loads as no choice, and no choice stores the press's
// store default. The two defaults differ for the long presses of P0, P3 and P4.
//
// "Monitor" is always on both presses of a key or on neither: choosing it on one press puts
// it on the other, choosing anything else on a press whose partner shows it clears the
// partner to "None". The same rule runs at load, with each short press as the changed one,
// and at store on a key where a press with nothing chosen takes its store default.
#pragma once

#include <string>
#include <string_view>

#include "settings/page.h"

namespace dpmr::settings {

inline constexpr int kSideKeyCount = 5;
inline constexpr int kFunctionCount = 27;  // codes 0..26
inline constexpr int kMonitorCode = 3;

// The function name of a code (27 reads as "None"); empty for 28 and above.
std::string_view KeyFunctionName(int code);
// Whether the lists offer the function of this code.
bool IsKeyFunctionListed(int code);

// "p0Short", "p0Long", ... and the long key time.
std::string SideKeyField(int key, bool longPress);
inline constexpr std::string_view kLongKeyTime = "longKeyTime";

struct PressDefaults {
    int load = 0;   // replaces a code of 28 or more
    int store = 0;  // written when nothing is chosen
};
PressDefaults SideKeyDefaults(int key, bool longPress);

const PageDef& SideKeyPage();

// The Monitor pairing after the press `key` of the form changed (also run at load).
void PairMonitor(FormState& form, std::string_view changed);

}  // namespace dpmr::settings
