// The "Tone and Light" page of the "Basic setting" dialog: which prompt tones the radio
// sounds (0x1438, one bit each, 1 = on), and a "Shock" bit (0x1439 bit 0) and the indicator
// light switches (0x143A bits 7-3) that the form carries without showing them. A store
// changes only these bits; 0x143B is never touched.
#pragma once

#include "settings/page.h"

namespace dpmr::settings {

const PageDef& ToneLightPage();

}  // namespace dpmr::settings
