// The "Menu" page of the "Basic setting" dialog: the time after which the radio's menu
// returns to standby (0x1450, seconds 5..30; out of range becomes 10) and the menu language
// (0x1451, index; anything else shows "English" and stores 0).
#pragma once

#include "settings/page.h"

namespace dpmr::settings {

const PageDef& MenuPage();

}  // namespace dpmr::settings
