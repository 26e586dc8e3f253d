/*
 * Fills a new image with 0xFF, then writes the band limits.
 */
#include "codeplug/defaults.h"

namespace dpmr {

void WriteNewCodeplugDefaults(Codeplug& image, const BandLimits& band)
{
    image.fillAll(0xFF);
    WriteBandLimits(image, band);
}

}  // namespace dpmr
