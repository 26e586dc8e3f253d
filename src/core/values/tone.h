// Tone values: 2 bytes, L at the lower offset, H at the higher.
//
//   H == 0xFF        no tone, "None"
//   H <  0x80        CTCSS, tenths of Hz = BCD(H)*100 + BCD(L); "88.5" is 85 08
//   0x80 <= H < 0xC0 DCS normal, code = (H-0x80)*100 + BCD(L); "D754N" is 54 87
//   H >= 0xC0        DCS inverted, code = (H-0xC0)*100 + BCD(L); "D017I" is 17 C0
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dpmr {

struct ToneBytes {
    std::uint8_t low = 0xFF;
    std::uint8_t high = 0xFF;
    friend bool operator==(const ToneBytes&, const ToneBytes&) = default;
};

ToneBytes EncodeTone(std::string_view text);
std::string DecodeTone(std::uint8_t low, std::uint8_t high);
// Cleans a tone the person typed: keeps a CTCSS text with a point as typed when it lies in
// 60.0..280.0 Hz, makes "D%03dN"/"D%03dI" of a DCS code 1..777, "None" for anything else.
// The result always stores as an entry of ToneList() (or is "None", or empty for an empty
// text): a cleaned text that would store a tone the list does not hold becomes "None".
std::string NormalizeToneText(std::string_view text);

inline constexpr int kToneCount = 264;
// "None", 51 CTCSS tones, 106 DCS codes with "N", the same 106 with "I".
const std::array<std::string, kToneCount>& ToneList();

}  // namespace dpmr
