// The codeplug image: the radio's whole configuration as one 16384-byte array.
//
// Every editor is a view onto fixed offsets of this image. The type offers typed access
// so that callers never shift and mask by hand:
//
//   byte      one byte
//   range     a run of bytes
//   bits      a field inside one byte, selected by a mask; a store touches only its bits
//   word      16-bit little-endian number (low byte at the lower offset)
//   bcd       one packed-BCD byte, 0..99
//   bcdFreq   8 decimal digits in 4 BCD bytes, least significant pair first
//             (446.00625 MHz = 44600625 -> 25 06 60 44)
//   text      fixed ASCII field: characters from the first byte, rest 0xFF, no terminator
//   dtmf      one digit code per byte (0-9, A-D = 10-13, * = 14, # = 15), 0xFF = empty
//
// Offsets are always within 0..kImageSize-1; an access outside is a programming error
// and is caught by an assertion in debug builds and clamped away in release builds.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dpmr {

inline constexpr int kImageSize = 16384;

class Codeplug {
public:
    using Bytes = std::array<std::uint8_t, kImageSize>;

    Codeplug();  // every byte 0xFF, as erased memory

    std::uint8_t byte(int offset) const;
    void setByte(int offset, std::uint8_t value);

    std::span<const std::uint8_t> range(int offset, int length) const;
    void setRange(int offset, std::span<const std::uint8_t> data);
    void fill(int offset, int length, std::uint8_t value);
    void fillAll(std::uint8_t value);

    // Value of the bits selected by mask, shifted down to bit 0.
    std::uint8_t bits(int offset, std::uint8_t mask) const;
    // Stores value (not shifted) into the bits selected by mask; other bits stay.
    void setBits(int offset, std::uint8_t mask, std::uint8_t value);
    bool bit(int offset, int bitIndex) const;
    void setBit(int offset, int bitIndex, bool on);

    std::uint16_t word(int offset) const;
    void setWord(int offset, std::uint16_t value);

    int bcd(int offset) const;               // decoded without validity check
    void setBcd(int offset, int value);      // value 0..99

    std::uint32_t bcdFreq(int offset) const;  // 4 bytes, no check for 0xFF
    void setBcdFreq(int offset, std::uint32_t value);

    // Up to maxChars printable characters from offset, stopping at the first byte that
    // is not printable ASCII (0x20..0x7E).
    std::string text(int offset, int maxChars) const;
    // Fills fieldLength bytes with 0xFF, then writes at most maxChars characters of value.
    void setText(int offset, int fieldLength, std::string_view value, int maxChars);

    // DTMF digits from offset: reads at most maxDigits codes, stopping at the first code
    // of 16 or more.
    std::string dtmf(int offset, int maxDigits) const;
    // Fills fieldLength bytes with 0xFF, then writes one code per character (unknown
    // characters are skipped).
    void setDtmf(int offset, int fieldLength, std::string_view digits);

    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    friend bool operator==(const Codeplug&, const Codeplug&) = default;

private:
    Bytes bytes_;
};

}  // namespace dpmr
