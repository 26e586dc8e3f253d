// Packed BCD, as the radio stores its numbers: value 0..99 in one byte, tens in the high
// nibble. Decoding applies the formula without checking the nibbles, as the radio does.
#pragma once

#include <cstdint>

namespace dpmr {

constexpr std::uint8_t ToBcd(int value)
{
    return static_cast<std::uint8_t>((value % 10) + 16 * (value / 10));
}

constexpr int FromBcd(std::uint8_t b)
{
    return (b >> 4) * 10 + (b & 0x0F);
}

}  // namespace dpmr
