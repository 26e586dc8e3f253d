/*
 * Each conversion returns a fixed result: the code conversions return 255, the character
 * conversions return NUL or 0xFF, FitToLength returns its text unchanged and IsOrdinaryId accepts
 * every text.
 */
#include "channels/digits.h"

namespace dpmr {

std::uint8_t DtmfCharToCode(char) { return 255; }
char DtmfCodeToChar(std::uint8_t) { return '\0'; }
std::uint8_t DialCharToCode(char) { return 255; }
char DialCodeToChar(std::uint8_t) { return '\xFF'; }
std::string FitToLength(std::string_view text, char, int, bool) { return std::string(text); }
bool IsOrdinaryId(std::string_view) { return true; }

}  // namespace dpmr
