/*
 * Defines the password page as two fields over the password area, a permit check and a
 * six-character text run. The same KeepDigits hook trims the text both after load and before
 * store.
 */
#include "settings/password_page.h"

#include "codeplug/offsets.h"

namespace dpmr::settings {

namespace {

constexpr int kPermit = off::kPassword;
constexpr int kDigits = off::kPassword + 2;
constexpr int kDigitCount = 6;

constexpr Field kFields[] = {
    check("passwordPermit", "Password Permit", at(kPermit), 0x00, 0xFF),
    text("password", "Power on pasword", run(kDigits, kDigitCount), {kDigitCount, kDigitChars}),
};

// The text field reads printable characters; a password ends at its first non-digit.
void KeepDigits(FormState& form, const Codeplug&)
{
    std::string& password = form.state("password").text;
    password = LeadingDigits(password);
}

constexpr PageDef kPage{kFields, 0, {.afterLoad = KeepDigits, .beforeStore = KeepDigits}};

}  // namespace

std::string LeadingDigits(std::string_view text)
{
    std::size_t n = 0;
    // Stops at the first character outside '0'..'9'. For example, "12a4" gives "12", and a text
    // that is empty or starts with a non-digit gives "".
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    return std::string(text.substr(0, n));
}

const PageDef& PasswordPage() { return kPage; }

}  // namespace dpmr::settings
