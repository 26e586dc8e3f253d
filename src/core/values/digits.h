// Digit and text helpers shared by the DTMF, one-key call, alarm and dPMR pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dpmr {

// '#' 15, '*' 14, hex digit its value (either case), anything else 255.
// Value of a hexadecimal digit of either case, or -1.
int HexDigitValue(char c);

std::uint8_t DtmfCharToCode(char c);
// Above 15 '\0'; 14 '*', 15 '#'; otherwise the "%X" digit.
char DtmfCodeToChar(std::uint8_t code);
// '*' 10, hex digit its value, anything else 255.
std::uint8_t DialCharToCode(char c);
// Above 10 the byte 0xFF; 10 '*'; otherwise the "%X" digit.
char DialCodeToChar(std::uint8_t code);
// Cuts a text to length, or pads it with fill in front (padFront) or at the end.
std::string FitToLength(std::string_view text, char fill, int length, bool padFront);
// False for the ten reserved identities "0000000", "1000000" ... "9000000".
bool IsOrdinaryId(std::string_view text);

}  // namespace dpmr
