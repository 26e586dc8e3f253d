// The "Password" page of the "Basic setting" dialog: the power-on password. Its tab is taken
// away when the dialog opens, so the page is never shown; it loads when the dialog opens and
// stores when it closes, which carries the password bytes through.
//
//   0x1490         "Password Permit": 0x00 when checked, 0xFF when clear; any other byte
//                  loads as checked
//   0x1491         not touched
//   0x1492-0x1497  up to six ASCII digits, the rest 0xFF; the password ends at the first
//                  byte that is not a digit, and what follows is lost at store
#pragma once

#include <string>
#include <string_view>

#include "settings/page.h"

namespace dpmr::settings {

const PageDef& PasswordPage();

// The leading digits of text (the part of a password the page keeps).
std::string LeadingDigits(std::string_view text);

}  // namespace dpmr::settings
