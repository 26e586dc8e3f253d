/*
 * Converts frequencies between typed MHz text, counts of 10 Hz steps and the four stored BCD
 * bytes, and moves counts onto the channel raster. Text goes through LeadingNumber and
 * DecimalMultiply to a count. WriteFrequency and ReadFrequency move the count to and from the
 * image, and ApplyChannelRaster keeps on-raster counts and snaps the others.
 */
#include "values/frequency.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "codeplug/bcd.h"
#include "codeplug/codeplug.h"
#include "values/decimal.h"

namespace dpmr {

namespace {

// Truncates toward zero and keeps the result inside the 32-bit range, so a huge typed
// number cannot overflow the conversion.
std::int32_t TruncateToInt32(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    if (v >= kMax)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= kMin)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t TextToFrequency(std::string_view text)
{
    const std::string copy(text);
    // "446.00625" gives 44600625; the copy supplies the terminating zero that LeadingNumber reads
    // up to.
    return TruncateToInt32(DecimalMultiply(LeadingNumber(copy.c_str()), 100000.0));
}

std::int32_t TypedTextToFrequency(std::string_view text)
{
    std::string copy(text);
    std::replace(copy.begin(), copy.end(), ',', '.');
    return TextToFrequency(copy);
}

std::string FrequencyToText(std::int32_t count)
{
    // count x 0.00001 printed with five decimals is exactly the count's digits with a
    // point before the last five; integer formatting keeps it free of the locale.
    const std::int64_t v = count;
    // The 64-bit copy lets the magnitude of the lowest 32-bit value be taken; -5 prints as
    // "-0.00005".
    const long long magnitude = v < 0 ? -v : v;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%s%lld.%05lld", v < 0 ? "-" : "", magnitude / 100000,
                                     magnitude % 100000);
    return std::string(text, static_cast<std::size_t>(length));
}

void WriteFrequency(Codeplug& image, int offset, std::int32_t count)
{
    std::int32_t v = count;
    for (int i = 0; i < 4; ++i) {
        // Stores two decimal digits per byte, lowest pair first: 44600625 is stored as 0x25, 0x06,
        // 0x60, 0x44.
        image.setByte(offset + i, ToBcd(static_cast<int>(v % 100)));
        v /= 100;
    }
}

std::int32_t ReadFrequency(const Codeplug& image, int offset)
{
    std::int32_t v = 0;
    // Reads from the highest byte down, undoing WriteFrequency.
    for (int i = 3; i >= 0; --i)
        v = v * 100 + FromBcd(image.byte(offset + i));
    return v;
}

bool IsFrequencyAbsent(const Codeplug& image, int offset)
{
    const std::uint8_t top = image.byte(offset + 3);
    return top == 0xFF || top == 0x00;
}

bool IsBcdFrequency(const Codeplug& image, int offset)
{
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t b = image.byte(offset + i);
        if ((b >> 4) > 9 || (b & 0x0F) > 9)
            return false;
    }
    return true;
}

bool IsOnRaster(std::int32_t count)
{
    return count % 250 == 0 || count % 625 == 0;
}

std::int32_t SnapToRaster(std::int32_t count)
{
    const std::int32_t r1 = count % 500;
    const std::int32_t r2 = count % 625;
    // Example: 44600700 gives r1 = 200 and r2 = 75, so it becomes 44600625; on a tie the 5 kHz
    // point is taken.
    return r1 <= r2 ? count - r1 : count - r2;
}

std::int32_t ApplyChannelRaster(std::int32_t count)
{
    return IsOnRaster(count) ? count : SnapToRaster(count);
}

}  // namespace dpmr
