// The radio's own dPMR identity, the "Radio id" of the dPMR basic page.
//
//   0x1528-0x152E  7 DTMF digit codes, right-aligned: the last character in 0x152E, the one
//                  before it in 0x152D, ...; unused leading bytes 0xFF
//
//   "12345" -> FF FF 01 02 03 04 05
//
// Codes: '0'-'9' and 'A'-'F' (either case) their value, '*' 14, '#' 15; any other character
// is stored as 0xFF. Reading walks back from 0x152E and stops at the first byte of 16 or more,
// so whatever stands in front of such a byte is not part of the id.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dpmr {

class Codeplug;

inline constexpr int kRadioIdFirst = 0x1528;
inline constexpr int kRadioIdLast = 0x152E;
inline constexpr int kRadioIdDigits = 7;

// The id as the page shows it.
std::string ReadRadioId(const Codeplug& image);
// Stores text as the page does: all 7 bytes 0xFF, then at most the last 7 characters,
// right-aligned. Touches no other byte.
void WriteRadioId(Codeplug& image, std::string_view text);

// Ids for a row of radios programmed with one codeplug: first, first + 1, ... (count of
// them). first is 1 to 7 decimal digits; each id keeps its width (leading zeros stay:
// "0001001" gives "0001002") and grows only when the number needs more digits. Fails with
// the reason when an id would need more than 7 digits or, padded to 7 digits, is one of the
// reserved identities ("0000000", "1000000" ... "9000000").
struct RadioIdSequence {
    std::vector<std::string> ids;
    std::string error;  // empty on success
};
RadioIdSequence MakeRadioIdSequence(std::string_view first, int count);

}  // namespace dpmr
