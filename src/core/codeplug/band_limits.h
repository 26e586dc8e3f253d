// Band limits: the lower and upper frequency of the selected band, in 10 Hz steps.
// A value, never a global: the document and the tools each hold their own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dpmr {

class Codeplug;

struct BandLimits {
    std::int32_t lower = 40000000;
    std::int32_t upper = 47000000;

    bool contains(std::int32_t v) const { return lower <= v && v <= upper; }
    friend bool operator==(const BandLimits&, const BandLimits&) = default;
};

// The three bands the program offers, in the order of the "Freq Range" list.
struct Band {
    std::string_view name;  // "136-174MHz"
    BandLimits limits;
};
std::span<const Band> StandardBands();

inline constexpr BandLimits kStartupBand{40000000, 47000000};

// 10 Hz steps in one MHz.
inline constexpr std::int32_t kStepsPerMHz = 100000;

// "136-174", "350-390" or "400-470" (also with the "MHz" suffix) -> limits.
std::optional<BandLimits> ParseBandName(std::string_view text);
// A "Freq Range" entry ("400-470MHz", or one made for other limits, "420.5-450MHz"): its
// first two numbers are the limits in MHz, each a run of digits with up to five decimals
// after a point. Nothing when the text holds fewer than two, a run too long to be a
// frequency or a decimal finer than 10 Hz.
std::optional<BandLimits> ParseBandEntry(std::string_view entry);
// A limit in MHz with the decimals it needs: "400", "420.5", "446.00625".
std::string MegahertzText(std::int32_t steps);
// The limits exactly, as an entry names them: "420-450MHz", "420.5-450MHz".
std::string BandName(const BandLimits& limits);

// 0x3FA0 lower, 0x3FA4 upper, each a BCD frequency.
BandLimits ReadBandLimits(const Codeplug& image);
void WriteBandLimits(Codeplug& image, const BandLimits& limits);

}  // namespace dpmr
