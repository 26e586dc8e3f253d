// Frequencies: counts of 10 Hz steps, shown in MHz with "%3.5f".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dpmr {

class Codeplug;

// Leading number of the text (MHz) x 100000, truncated; 0 when the text has no number.
std::int32_t TextToFrequency(std::string_view text);
// A frequency as a person typed it into a frequency editor: as TextToFrequency, with ','
// taken as the decimal point ("145,5" is 145.50000 MHz, not 1455).
std::int32_t TypedTextToFrequency(std::string_view text);
// "%3.5f" of count x 0.00001 (decimal): 44600625 -> "446.00625".
std::string FrequencyToText(std::int32_t count);

void WriteFrequency(Codeplug& image, int offset, std::int32_t count);
std::int32_t ReadFrequency(const Codeplug& image, int offset);
// True when the highest byte (offset + 3) is 0xFF or 0x00: no frequency.
bool IsFrequencyAbsent(const Codeplug& image, int offset);
// True when every nibble of the four bytes is a decimal digit, so that ReadFrequency gives
// the value whose WriteFrequency writes these same bytes back.
bool IsBcdFrequency(const Codeplug& image, int offset);

// The channel raster: multiples of 250 (2.5 kHz) or 625 (6.25 kHz) pass as they are.
bool IsOnRaster(std::int32_t count);
// Rounds down to the nearer lower point of the 5 kHz and 6.25 kHz rasters:
// r1 = v mod 500, r2 = v mod 625; v - r1 when r1 <= r2, else v - r2.
std::int32_t SnapToRaster(std::int32_t count);
// The channel editors' rule: values on the raster stay, others are snapped.
std::int32_t ApplyChannelRaster(std::int32_t count);

}  // namespace dpmr
