#include "codeplug/band_limits.h"

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"

namespace dpmr {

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
