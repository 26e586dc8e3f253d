// How the text form writes the fields that no settings table describes: runs of bytes of the
// dPMR lists (contact numbers, index tables, messages, group list members, keys), each a pair
// of functions between the bytes and a text. Also the small text helpers the text form
// shares: quoting, hexadecimal bytes and plain decimal numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dpmr::textform {

struct RunCodec {
    // The text of the bytes; false when there is none that stores them back exactly.
    bool (*format)(std::span<const std::uint8_t> bytes, std::string& text);
    // The bytes of a text (quotes already taken off); false when it is no value of the field.
    bool (*parse)(std::string_view text, bool quoted, std::span<std::uint8_t> bytes);
};

// "5D2B8E61": the bytes as hexadecimal digits (an encryption key).
extern const RunCodec kHexCodec;
// "0004711" (one digit per byte, '*' for 10), none for an erased record.
extern const RunCodec kContactNumberCodec;
// slot k, or end for 0xFFFF: an entry of the contact or message index table.
extern const RunCodec kContactIndexCodec;
extern const RunCodec kMessageIndexCodec;
// "text" for a slot laid out as the message page stores it, empty for an erased slot.
extern const RunCodec kMessageCodec;
// 5 12 - - - - - -: the eight member bytes of a group list, 0xFF as "-".
extern const RunCodec kMembersCodec;
// 1110000000000000: the key presence word, key 1 first.
extern const RunCodec kPresenceCodec;

// A string in double quotes, " and \ escaped with a backslash.
std::string QuoteText(std::string_view text);
// Bytes as two upper-case hexadecimal digits each, and back (exactly two per byte).
std::string HexBytes(std::span<const std::uint8_t> bytes);
bool ParseHexBytes(std::string_view text, std::span<std::uint8_t> bytes);
// Why a text does not fit a text field of at most `most` characters, ASCII or (dtmf) DTMF
// digits: "at most 12 characters", "'x' cannot be stored: the field holds only ...".
std::string TextFieldProblem(std::string_view text, int most, bool dtmf);
// A plain decimal number of up to 9 digits, no sign.
bool ParseDecimal(std::string_view text, int& value);
std::string Decimal(int value);

}  // namespace dpmr::textform
