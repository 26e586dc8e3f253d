/*
 * Converts byte runs of the image to and from text form words, and supplies the quoting,
 * hexadecimal and decimal helpers the text form shares. Each codec pairs a format with a parse.
 * The format returns false when no text would store the bytes back exactly. The parse returns
 * false when the text is no value of the field, so a formatted run parses back to the same bytes.
 * Parsers receive text with its quotes already taken off, and the quoted flag tells a string from
 * a bare word such as none, end or empty.
 */
#include "operations/run_codecs.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "codeplug/offsets.h"
#include "dpmr/messages.h"
#include "values/digits.h"

namespace dpmr::textform {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::string QuoteText(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        // Only the quote and the backslash need a backslash before them, so a reader can find the
        // closing quote: a"b becomes "a\"b".
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string HexBytes(std::span<const std::uint8_t> bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += kHexDigits[b >> 4];
        text += kHexDigits[b & 0x0F];
    }
    return text;
}

bool ParseHexBytes(std::string_view text, std::span<std::uint8_t> bytes)
{
    // The text must hold exactly two digits per byte, so an odd or short text is refused before
    // any byte is written.
    if (text.size() != bytes.size() * 2)
        return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int hi = HexDigitValue(text[2 * i]);
        const int lo = HexDigitValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return true;
}

bool ParseDecimal(std::string_view text, int& value)
{
    // Nine digits always fit an int, so from_chars cannot overflow here; an empty text is refused
    // outright.
    if (text.empty() || text.size() > 9)
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus, so the sign check refuses "-5"; the end check refuses
    // trailing text such as "5x".
    return ec == std::errc() && end == text.data() + text.size() && text[0] != '-' && text[0] != '+';
}

std::string TextFieldProblem(std::string_view text, int most, bool dtmf)
{
    // Length is checked first: 13 characters against most 12 gives "at most 12 characters" before
    // any character is looked at.
    if (static_cast<int>(text.size()) > most)
        return "at most " + Decimal(most) + (dtmf ? " digits" : " characters");
    constexpr std::string_view kDtmfDigits = "0123456789ABCD*#";
    for (const char c : text) {
        const bool printable = c >= ' ' && c <= '~';
        // In DTMF mode a character must be one of the sixteen digits listed; otherwise any
        // printable ASCII character from space to tilde passes.
        if (dtmf ? kDtmfDigits.find(c) != std::string_view::npos : printable)
            continue;
        const auto byte = static_cast<std::uint8_t>(c);
        // A printable character is named in single quotes, any other as its byte, so a tab reads
        // "the byte 0x09".
        return (printable ? "'" + std::string(1, c) + "'" : "the byte 0x" + HexBytes(std::span(&byte, 1))) +
               " cannot be stored: the field holds " +
               (dtmf ? "only the digits 0-9, A-D, * and #" : "only printable ASCII characters");
    }
    // Reached only when the length and every character pass the checks above.
    return "cannot be stored as it stands";
}

std::string Decimal(int value) { return std::to_string(value); }

namespace {

bool IsPrintable(std::uint8_t c) { return c >= 0x20 && c <= 0x7E; }

// Bytes shown as hexadecimal digits (an encryption key).
bool FormatHex(std::span<const std::uint8_t> bytes, std::string& text)
{
    text = HexBytes(bytes);
    return true;
}
bool ParseHex(std::string_view text, bool, std::span<std::uint8_t> bytes) { return ParseHexBytes(text, bytes); }

// A contact number: one digit per byte, 10 for '*'; a free slot is all 0xFF.
bool FormatContactNumber(std::span<const std::uint8_t> bytes, std::string& text)
{
    // A run of all 0xFF is an erased record and reads as the bare word none.
    if (std::ranges::all_of(bytes, [](std::uint8_t b) { return b == 0xFF; })) {
        text = "none";
        return true;
    }
    std::string digits;
    for (std::uint8_t b : bytes) {
        // A byte above 10 has no digit, so there is no text that stores it back and the format
        // fails.
        if (b > 10)
            return false;
        digits += b == 10 ? '*' : static_cast<char>('0' + b);
    }
    text = QuoteText(digits);
    return true;
}
bool ParseContactNumber(std::string_view text, bool quoted, std::span<std::uint8_t> bytes)
{
    if (!quoted && text == "none") {
        std::ranges::fill(bytes, std::uint8_t{0xFF});
        return true;
    }
    // Anything but bare none must be quoted with one digit per byte: seven bytes take "0004711",
    // and "471" is refused.
    if (!quoted || text.size() != bytes.size())
        return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = text[i];
        if (c == '*')
            bytes[i] = 10;
        else if (c >= '0' && c <= '9')
            bytes[i] = static_cast<std::uint8_t>(c - '0');
        else
            return false;
    }
    return true;
}

// An index table entry (16-bit offset of a slot): "slot k", "end" for 0xFFFF.
template <int First, int Size, int Count>
bool FormatIndexEntry(std::span<const std::uint8_t> bytes, std::string& text)
{
    // The word is stored low byte first: bytes 20 10 give 0x1020.
    const int value = bytes[0] | (bytes[1] << 8);
    if (value == 0xFFFF) {
        text = "end";
        return true;
    }
    // The offset must fall on a record boundary within the Count records: with First 0x1000 and
    // Size 0x10, 0x1020 reads "slot 3" and 0x1028 fails.
    if (value < First || value >= First + Size * Count || (value - First) % Size != 0)
        return false;
    text = "slot " + Decimal((value - First) / Size + 1);
    return true;
}
template <int First, int Size, int Count>
bool ParseIndexEntry(std::string_view text, bool quoted, std::span<std::uint8_t> bytes)
{
    int value = 0xFFFF;
    if (quoted)
        return false;
    // "end" keeps 0xFFFF; "slot k" with k in 1..Count stores First + Size * (k - 1), low byte
    // first.
    if (text != "end") {
        int slot = 0;
        if (!text.starts_with("slot ") || !ParseDecimal(text.substr(5), slot) || slot < 1 || slot > Count)
            return false;
        value = First + Size * (slot - 1);
    }
    bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
    return true;
}

// A message slot: the text, one 0x00, 0xFF up to the last byte but one, 0x00 last; an
// erased slot is all 0xFF ("empty").
void EncodeMessage(std::string_view text, std::span<std::uint8_t> bytes)
{
    // The caller must give a text of at most size - 1 bytes: "HI" in a 6-byte slot becomes 48 49
    // 00 FF FF 00.
    std::ranges::fill(bytes, std::uint8_t{0xFF});
    std::ranges::copy(text, bytes.begin());
    bytes[text.size()] = 0x00;
    bytes[bytes.size() - 1] = 0x00;
}
bool FormatMessage(std::span<const std::uint8_t> bytes, std::string& text)
{
    if (std::ranges::all_of(bytes, [](std::uint8_t b) { return b == 0xFF; })) {
        text = "empty";
        return true;
    }
    std::string message;
    // Takes printable bytes up to one short of the end, then encodes them again and compares. A
    // slot that differs from the stored layout anywhere, such as a missing 0x00 or stray bytes
    // after it, therefore fails the format.
    while (message.size() < bytes.size() - 1 && IsPrintable(bytes[message.size()]))
        message += static_cast<char>(bytes[message.size()]);
    std::array<std::uint8_t, messages::kSlotSize> expected{};
    EncodeMessage(message, expected);
    if (!std::ranges::equal(expected, bytes))
        return false;
    text = QuoteText(message);
    return true;
}
bool ParseMessage(std::string_view text, bool quoted, std::span<std::uint8_t> bytes)
{
    if (!quoted) {
        if (text != "empty")
            return false;
        std::ranges::fill(bytes, std::uint8_t{0xFF});
        return true;
    }
    // The text must leave room for its closing 0x00 and hold only printable ASCII, the same set
    // the format reads back.
    if (text.size() > bytes.size() - 1 || !std::ranges::all_of(text, [](char c) { return IsPrintable(static_cast<std::uint8_t>(c)); }))
        return false;
    EncodeMessage(text, bytes);
    return true;
}

// Group list members: eight bytes as numbers, 0xFF as "-".
bool FormatMembers(std::span<const std::uint8_t> bytes, std::string& text)
{
    // Each byte becomes a decimal number or "-", separated by single spaces, so every byte value
    // has a text.
    text.clear();
    for (std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += b == 0xFF ? std::string("-") : Decimal(b);
    }
    return true;
}
bool ParseMembers(std::string_view text, bool quoted, std::span<std::uint8_t> bytes)
{
    if (quoted)
        return false;
    std::size_t i = 0;
    // Splits on spaces and skips empty tokens, so doubled spaces are accepted. Exactly one token
    // per byte is needed: "5 12 - - - - - -" gives 05 0C FF FF FF FF FF FF.
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view token = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (token.empty())
            continue;
        // A ninth token for eight bytes fails here rather than writing past the run.
        if (i == bytes.size())
            return false;
        int value = 0;
        if (token == "-")
            value = 0xFF;
        else if (!ParseDecimal(token, value) || value > 0xFF)
            return false;
        bytes[i++] = static_cast<std::uint8_t>(value);
    }
    return i == bytes.size();
}

// The key presence word: one character per key, key 1 first, '1' present.
bool FormatPresence(std::span<const std::uint8_t> bytes, std::string& text)
{
    // Bit 0 of the little-endian word is key 1 and comes first in the text, so the word 0x0007
    // reads 1110000000000000.
    const int value = bytes[0] | (bytes[1] << 8);
    text.clear();
    for (int bit = 0; bit < 16; ++bit)
        text += ((value >> bit) & 1) ? '1' : '0';
    return true;
}
bool ParsePresence(std::string_view text, bool quoted, std::span<std::uint8_t> bytes)
{
    if (quoted || text.size() != 16)
        return false;
    // Exactly sixteen characters of 0 or 1; character n sets bit n, the mirror of the format.
    int value = 0;
    for (int bit = 0; bit < 16; ++bit) {
        const char c = text[static_cast<std::size_t>(bit)];
        if (c != '0' && c != '1')
            return false;
        if (c == '1')
            value |= 1 << bit;
    }
    bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
    return true;
}

}  // namespace

const RunCodec kHexCodec{FormatHex, ParseHex};
const RunCodec kContactNumberCodec{FormatContactNumber, ParseContactNumber};
const RunCodec kContactIndexCodec{FormatIndexEntry<off::kContacts, off::kContactRecordSize, off::kContactCount>,
                                      ParseIndexEntry<off::kContacts, off::kContactRecordSize, off::kContactCount>};
const RunCodec kMessageIndexCodec{
    FormatIndexEntry<messages::kSlots, messages::kSlotSize, messages::kMaxMessages>,
    ParseIndexEntry<messages::kSlots, messages::kSlotSize, messages::kMaxMessages>};
const RunCodec kMessageCodec{FormatMessage, ParseMessage};
const RunCodec kMembersCodec{FormatMembers, ParseMembers};
const RunCodec kPresenceCodec{FormatPresence, ParsePresence};

}  // namespace dpmr::textform
