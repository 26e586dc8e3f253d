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
    static constexpr Band kBands[] = {
        {"136-174MHz", {13600000, 17400000}},
        {"350-390MHz", {35000000, 39000000}},
        {"400-470MHz", {40000000, 47000000}},
    };
    return kBands;
}

std::optional<BandLimits> ParseBandName(std::string_view text)
{
    if (text.ends_with("MHz"))
        text.remove_suffix(3);
    for (const Band& band : StandardBands()) {
        std::string_view name = band.name;
        name.remove_suffix(3);
        if (name == text)
            return band.limits;
    }
    return std::nullopt;
}

std::optional<BandLimits> ParseBandEntry(std::string_view entry)
{
    std::int32_t mhz[2] = {};
    std::size_t at = 0;
    for (std::int32_t& value : mhz) {
        while (at < entry.size() && !IsDigit(entry[at]))
            ++at;
        const std::size_t first = at;
        while (at < entry.size() && IsDigit(entry[at])) {
            if (at - first == 4)
                return std::nullopt;  // above 9999 MHz the limit would not fit 8 BCD digits
            value = value * 10 + (entry[at] - '0');
            ++at;
        }
        if (at == first)
            return std::nullopt;
    }
    return BandLimits{mhz[0] * 100000, mhz[1] * 100000};
}

std::string BandName(const BandLimits& limits)
{
    return std::to_string(limits.lower / 100000) + "-" + std::to_string(limits.upper / 100000) + "MHz";
}

BandLimits ReadBandLimits(const Codeplug& image)
{
    return {static_cast<std::int32_t>(image.bcdFreq(off::kBandLower)),
            static_cast<std::int32_t>(image.bcdFreq(off::kBandUpper))};
}

void WriteBandLimits(Codeplug& image, const BandLimits& limits)
{
    image.setBcdFreq(off::kBandLower, static_cast<std::uint32_t>(limits.lower));
    image.setBcdFreq(off::kBandUpper, static_cast<std::uint32_t>(limits.upper));
}

}  // namespace dpmr
