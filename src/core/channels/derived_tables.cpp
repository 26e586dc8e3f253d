#include "channels/derived_tables.h"

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"

namespace dpmr {

void RecomputeDerivedChannelTables(Codeplug&, const BandLimits&) {}

}  // namespace dpmr
