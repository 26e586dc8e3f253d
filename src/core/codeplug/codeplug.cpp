/*
 * Holds the radio image as a 16384-byte array and gives typed reads and writes over it. Every
 * typed accessor goes through byte and setByte, which clamp each offset. range, setRange and fill
 * clamp the start, then clamp the length against the room left. Bit fields, little-endian words,
 * packed BCD bytes and 4-byte BCD frequencies are built on those. Text and DTMF fields are read up
 * to the first byte not valid for them, and are written over a field first filled with 0xFF.
 */
#include "codeplug/codeplug.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "codeplug/bcd.h"

namespace dpmr {

namespace {

// Keeps an offset inside the image; an offset outside is a caller's mistake.
int Clamp(int offset)
{
    assert(offset >= 0 && offset < kImageSize);
    // With assertions off, an offset of 16384 becomes 16383.
    return std::clamp(offset, 0, kImageSize - 1);
}

// Keeps a run [offset, offset + length) inside the image.
int ClampLength(int offset, int length)
{
    assert(length >= 0 && offset + length <= kImageSize);
    // Called with the already clamped offset: offset 16380 with length 10 gives 4.
    return std::clamp(length, 0, kImageSize - offset);
}

bool IsPrintable(std::uint8_t b) { return b >= 0x20 && b <= 0x7E; }

// The codes match the table dtmf decodes with. 0xFF marks a character setDtmf skips, and
// lower-case a-d map like upper case.
std::uint8_t DigitCode(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'D')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'd')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c == '*')
        return 14;
    if (c == '#')
        return 15;
    return 0xFF;
}

}  // namespace

Codeplug::Codeplug() { bytes_.fill(0xFF); }

std::uint8_t Codeplug::byte(int offset) const { return bytes_[Clamp(offset)]; }

void Codeplug::setByte(int offset, std::uint8_t value) { bytes_[Clamp(offset)] = value; }

std::span<const std::uint8_t> Codeplug::range(int offset, int length) const
{
    offset = Clamp(offset);
    length = ClampLength(offset, length);
    // The span points into the image itself, so later writes are seen through it.
    return std::span<const std::uint8_t>(bytes_).subspan(offset, length);
}

void Codeplug::setRange(int offset, std::span<const std::uint8_t> data)
{
    offset = Clamp(offset);
    const int length = ClampLength(offset, static_cast<int>(data.size()));
    // Data longer than the room left is cut at the end of the image.
    std::copy_n(data.begin(), length, bytes_.begin() + offset);
}

void Codeplug::fill(int offset, int length, std::uint8_t value)
{
    offset = Clamp(offset);
    length = ClampLength(offset, length);
    std::fill_n(bytes_.begin() + offset, length, value);
}

void Codeplug::fillAll(std::uint8_t value) { bytes_.fill(value); }

std::uint8_t Codeplug::bits(int offset, std::uint8_t mask) const
{
    // A zero mask selects nothing, so this reads 0 and setBits writes nothing.
    if (mask == 0)
        return 0;
    // The lowest set bit of the mask gives the shift: mask 0x0C on byte 0x0B reads 0x08 >> 2 = 2.
    const int shift = std::countr_zero(mask);
    return static_cast<std::uint8_t>((byte(offset) & mask) >> shift);
}

void Codeplug::setBits(int offset, std::uint8_t mask, std::uint8_t value)
{
    if (mask == 0)
        return;
    const int shift = std::countr_zero(mask);
    const std::uint8_t old = byte(offset);
    // Bits of value beyond the mask are dropped: mask 0x03 with value 5 stores 1.
    const auto placed = static_cast<std::uint8_t>((value << shift) & mask);
    setByte(offset, static_cast<std::uint8_t>((old & ~mask) | placed));
}

bool Codeplug::bit(int offset, int bitIndex) const
{
    assert(bitIndex >= 0 && bitIndex < 8);
    // The & 7 keeps the shift within a byte when the assertion is compiled out.
    return (byte(offset) >> (bitIndex & 7)) & 1;
}

void Codeplug::setBit(int offset, int bitIndex, bool on)
{
    assert(bitIndex >= 0 && bitIndex < 8);
    const auto mask = static_cast<std::uint8_t>(1u << (bitIndex & 7));
    const std::uint8_t old = byte(offset);
    setByte(offset, static_cast<std::uint8_t>(on ? (old | mask) : (old & ~mask)));
}

std::uint16_t Codeplug::word(int offset) const
{
    // Bytes 0x34 then 0x12 read as 0x1234.
    return static_cast<std::uint16_t>(byte(offset) | (byte(offset + 1) << 8));
}

void Codeplug::setWord(int offset, std::uint16_t value)
{
    setByte(offset, static_cast<std::uint8_t>(value & 0xFF));
    setByte(offset + 1, static_cast<std::uint8_t>(value >> 8));
}

int Codeplug::bcd(int offset) const { return FromBcd(byte(offset)); }

void Codeplug::setBcd(int offset, int value) { setByte(offset, ToBcd(value)); }

std::uint32_t Codeplug::bcdFreq(int offset) const
{
    std::uint32_t value = 0;
    // Reads the highest byte first: 25 06 60 44 builds 44, 4460, 446006, then 44600625.
    for (int i = 3; i >= 0; --i)
        value = value * 100 + static_cast<std::uint32_t>(bcd(offset + i));
    return value;
}

void Codeplug::setBcdFreq(int offset, std::uint32_t value)
{
    // Writes the lowest pair first; digits above the eighth are dropped, since only four bytes are
    // written.
    for (int i = 0; i < 4; ++i) {
        setBcd(offset + i, static_cast<int>(value % 100));
        value /= 100;
    }
}

std::string Codeplug::text(int offset, int maxChars) const
{
    std::string out;
    // The 0xFF padding is not printable, so it ends the text; the bound also stops at the end of
    // the image.
    for (int i = 0; i < maxChars && offset + i < kImageSize; ++i) {
        const std::uint8_t b = byte(offset + i);
        if (!IsPrintable(b))
            break;
        out.push_back(static_cast<char>(b));
    }
    return out;
}

void Codeplug::setText(int offset, int fieldLength, std::string_view value, int maxChars)
{
    // The whole field is erased first, so a shorter value leaves 0xFF after it.
    fill(offset, fieldLength, 0xFF);
    // The shortest of value, maxChars and fieldLength. Characters are written as given, printable
    // or not.
    const int n = std::min({static_cast<int>(value.size()), maxChars, fieldLength});
    for (int i = 0; i < n; ++i)
        setByte(offset + i, static_cast<std::uint8_t>(value[static_cast<std::size_t>(i)]));
}

std::string Codeplug::dtmf(int offset, int maxDigits) const
{
    static constexpr char kChars[] = "0123456789ABCD*#";
    std::string out;
    for (int i = 0; i < maxDigits && offset + i < kImageSize; ++i) {
        const std::uint8_t code = byte(offset + i);
        // Codes 0 to 15 index the 16 characters of kChars; an erased 0xFF byte ends the digits.
        if (code >= 16)
            break;
        out.push_back(kChars[code]);
    }
    return out;
}

void Codeplug::setDtmf(int offset, int fieldLength, std::string_view digits)
{
    fill(offset, fieldLength, 0xFF);
    int pos = 0;
    for (char c : digits) {
        if (pos >= fieldLength)
            break;
        const std::uint8_t code = DigitCode(c);
        // pos advances only for accepted characters, so "1-2" stores 01 02 with no gap.
        if (code == 0xFF)
            continue;
        setByte(offset + pos++, code);
    }
}

}  // namespace dpmr
