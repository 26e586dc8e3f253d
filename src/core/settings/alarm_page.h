// The "Alarm" dialog: the emergency alarm (0x14F0-0x14FF), the automatic contact
// (0x1510-0x1512), the lone-worker function "Work alone" (0x1500-0x1502) and the man-down
// function "Upside" (0x1508-0x150B, 0x150E-0x150F). The window shows the alarm fields and the
// "Auto contact" group; the "Work alone" and "Upside" fields are never shown but load,
// normalise and store like the others, so their bytes pass through.
//
// Numbers out of range are replaced by the field's default (which is also the new
// codeplug's value); "Cycle" shows 0 as "continuous" and "Exit delay (s)" shows 255 as
// "unlimited". "Tx interval (s)" keeps to a grid of 5 within 10..60.
//
// While "only whistle" is the alarm type, "Tx time (s)", "Rx time (s)" and "Cycle" are
// disabled (their values are still stored).
#pragma once

#include "settings/page.h"

namespace dpmr::settings {

const PageDef& AlarmPage();

}  // namespace dpmr::settings
