/*
 * Defines the Menu page as a two-row field table. Reset time uses Policy::Reset, so a stored 40
 * loads as 10 rather than clamping to 30.
 */
#include "settings/menu_page.h"

#include <string_view>

#include "codeplug/offsets.h"

namespace dpmr::settings {

namespace {

constexpr std::string_view kLanguages[] = {"English", "Chinese"};

constexpr Field kFields[] = {
    number("menuResetTime", "Menu reset time (s)", at(off::kMenu),
           {.min = 5, .max = 30, .policy = Policy::Reset, .resetValue = 10}, 2),
    choice("menuLanguage", "Menu language", at(off::kMenu + 1), kLanguages, 0, 0),
};

constexpr PageDef kPage{kFields, 0, {}};

}  // namespace

const PageDef& MenuPage() { return kPage; }

}  // namespace dpmr::settings
