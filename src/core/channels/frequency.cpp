/*
 * The conversions and the readers here return fixed values. IsOnRaster accepts counts divisible by
 * 250 or 625: 1875 (3 x 625) and 1000 (4 x 250) pass, while 1100 does not.
 */
#include "channels/frequency.h"

namespace dpmr {

std::int32_t TextToFrequency(std::string_view) { return 0; }
std::string FrequencyToText(std::int32_t) { return {}; }
void WriteFrequency(Codeplug&, int, std::int32_t) {}
std::int32_t ReadFrequency(const Codeplug&, int) { return 0; }
bool IsFrequencyAbsent(const Codeplug&, int) { return true; }
bool IsOnRaster(std::int32_t count) { return count % 250 == 0 || count % 625 == 0; }
std::int32_t SnapToRaster(std::int32_t count) { return count; }
std::int32_t ApplyChannelRaster(std::int32_t count) { return count; }

}  // namespace dpmr
