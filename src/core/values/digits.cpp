/*
 * Converts between characters and the digit codes stored for DTMF and dial strings, pads or cuts
 * texts to a fixed length, and flags reserved identities.
 */
#include "values/digits.h"

#include <algorithm>
#include <array>

namespace dpmr {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::uint8_t DtmfCharToCode(char c)
{
    // '#' and '*' are tested before the hex digits, so they take 15 and 14, which 'F' and 'E' also
    // map to; decoding 14 and 15 gives '*' and '#'.
    if (c == '#')
        return 15;
    if (c == '*')
        return 14;
    const int v = HexDigitValue(c);
    return v < 0 ? std::uint8_t{255} : static_cast<std::uint8_t>(v);
}

char DtmfCodeToChar(std::uint8_t code)
{
    if (code > 15)
        return '\0';
    if (code == 14)
        return '*';
    if (code == 15)
        return '#';
    return kHexDigits[code];
}

std::uint8_t DialCharToCode(char c)
{
    // '*' shares code 10 with 'A'; DialCodeToChar turns 10 back into '*'.
    if (c == '*')
        return 10;
    const int v = HexDigitValue(c);
    return v < 0 ? std::uint8_t{255} : static_cast<std::uint8_t>(v);
}

char DialCodeToChar(std::uint8_t code)
{
    if (code > 10)
        return static_cast<char>(0xFF);
    if (code == 10)
        return '*';
    return kHexDigits[code];
}

std::string FitToLength(std::string_view text, char fill, int length, bool padFront)
{
    // length is clamped to 0..255, so a negative length gives an empty text.
    const auto n = static_cast<std::size_t>(std::clamp(length, 0, 255));
    if (text.size() >= n)
        return std::string(text.substr(0, n));
    const std::string padding(n - text.size(), fill);
    return padFront ? padding + std::string(text) : std::string(text) + padding;
}

bool IsOrdinaryId(std::string_view text)
{
    if (text.size() != 7 || text[0] < '0' || text[0] > '9')
        return true;
    return text.substr(1) != "000000";
}

}  // namespace dpmr
