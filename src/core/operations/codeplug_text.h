// The whole image as a readable text, and back: every field of the field catalogue on its
// own line under its section, then every byte no field owns as hex, so a codeplug can be kept
// under version control, reviewed in a diff and carried to another radio.
//
//   # dpmr-cps codeplug text
//   [channel 5]
//   "Rx freq (MHz)" = 446.00625
//   "Contact" = 3  # shown as "ALICE"
//   [Alarm]
//   "Tx time (s)" = raw:3F  # shown as 25
//   [unowned bytes]
//   0x0000 = FF * 256
//   0x0110 = 00 00 00 FF
//
// Values are written as stored (field_catalogue.h), so reading the text back gives the very
// same image for any image. Reading refuses an unknown section (also an empty one) or field, a
// malformed section heading, a field given twice, a bad value (saying which limit or character
// a text breaks), a byte given twice or not at all, and every field left out, each with its
// line number, and then gives no image. An empty text is refused as such.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/codeplug.h"

namespace dpmr {

std::string WriteCodeplugText(const Codeplug& image);

struct CodeplugTextResult {
    std::optional<Codeplug> image;    // set only when the text had no error
    std::vector<std::string> errors;  // "line 12: ..." in line order, then what is missing; the
                                      // first 50, then a line that counts the others
    std::size_t errorCount = 0;       // every error, also those not listed
};

CodeplugTextResult ReadCodeplugText(std::string_view text);

}  // namespace dpmr
