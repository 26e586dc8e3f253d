// The image of a new codeplug: every byte 0xFF, then the fixed defaults, then the band
// limits in force.
#pragma once

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"

namespace dpmr {

void WriteNewCodeplugDefaults(Codeplug& image, const BandLimits& band);

}  // namespace dpmr
