/*
 * Converts between band texts and BandLimits kept in 10 Hz steps, and moves the limits between
 * those values and the image. ParseBandName matches only the three standard bands, while
 * ParseBandEntry reads any two numbers with optional decimals. MegahertzText and BandName build
 * texts of the form ParseBandEntry reads. ReadBandLimits and WriteBandLimits store both limits as
 * BCD frequencies at the fixed lower and upper offsets.
 */
#include "codeplug/band_limits.h"

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"

namespace dpmr {

namespace {
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
}  // namespace

std::span<const Band> StandardBands()
{
    // Static storage, so the returned span stays valid for the life of the program.
    static constexpr Band kBands[] = {
        {"136-174MHz", {13600000, 17400000}},
        {"350-390MHz", {35000000, 39000000}},
        {"400-470MHz", {40000000, 47000000}},
    };
    return kBands;
}

std::optional<BandLimits> ParseBandName(std::string_view text)
{
    // The suffix is optional: "400-470" and "400-470MHz" both reach the comparison as "400-470".
    if (text.ends_with("MHz"))
        text.remove_suffix(3);
    for (const Band& band : StandardBands()) {
        std::string_view name = band.name;
        // Every standard name ends in "MHz", so this leaves its bare range.
        name.remove_suffix(3);
        if (name == text)
            return band.limits;
    }
    return std::nullopt;
}

std::optional<BandLimits> ParseBandEntry(std::string_view entry)
{
    std::int32_t limits[2] = {};
    std::size_t at = 0;
    for (std::int32_t& value : limits) {
        // Anything before a run of digits, such as the dash between the limits, is skipped; a
        // minus sign is never read.
        while (at < entry.size() && !IsDigit(entry[at]))
            ++at;
        const std::size_t first = at;
        std::int32_t mhz = 0;
        while (at < entry.size() && IsDigit(entry[at])) {
            // Reached on a fifth digit. Four digits allow at most 9999 MHz, which is 999900000
            // steps.
            if (at - first == 4)
                return std::nullopt;  // above 9999 MHz the limit would not fit 8 BCD digits
            mhz = mhz * 10 + (entry[at] - '0');
            ++at;
        }
        // No digits were left, so the text held fewer than two numbers.
        if (at == first)
            return std::nullopt;
        value = mhz * kStepsPerMHz;
        // An entry named by exact limits ("420.5-450MHz"): up to five decimals, the 10 Hz
        // steps a limit is kept in.
        if (at + 1 < entry.size() && entry[at] == '.' && IsDigit(entry[at + 1])) {
            std::int32_t unit = kStepsPerMHz;
            for (++at; at < entry.size() && IsDigit(entry[at]); ++at) {
                // unit reaches 1 after five decimals, so a sixth digit refuses the entry.
                if (unit == 1)
                    return std::nullopt;  // finer than 10 Hz: no limit the image can hold
                unit /= 10;
                value += (entry[at] - '0') * unit;
            }
        }
    }
    return BandLimits{limits[0], limits[1]};
}

std::string MegahertzText(std::int32_t steps)
{
    std::string text = std::to_string(steps / kStepsPerMHz);
    std::int32_t rest = steps % kStepsPerMHz;
    if (rest < 0)
        rest = -rest;
    if (rest != 0) {
        // Adding 100000 zero-pads the remainder to five digits: 625 gives "100625", then "00625",
        // so 44600625 reads "446.00625".
        std::string fraction = std::to_string(kStepsPerMHz + rest).substr(1);  // 5 digits
        // Trailing zeros are dropped, so 42050000 reads "420.5" and a whole MHz has no point.
        while (fraction.back() == '0')
            fraction.pop_back();
        text += '.' + fraction;
    }
    return text;
}

std::string BandName(const BandLimits& limits)
{
    return MegahertzText(limits.lower) + "-" + MegahertzText(limits.upper) + "MHz";
}

BandLimits ReadBandLimits(const Codeplug& image)
{
    // bcdFreq gives at most 99999999, which fits the 32-bit limit.
    return {static_cast<std::int32_t>(image.bcdFreq(off::kBandLower)),
            static_cast<std::int32_t>(image.bcdFreq(off::kBandUpper))};
}

void WriteBandLimits(Codeplug& image, const BandLimits& limits)
{
    image.setBcdFreq(off::kBandLower, static_cast<std::uint32_t>(limits.lower));
    image.setBcdFreq(off::kBandUpper, static_cast<std::uint32_t>(limits.upper));
}

}  // namespace dpmr
