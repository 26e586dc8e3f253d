// Tables derived from the channel records before a save or a write:
//   0x3160-0x3178 valid-channel bit map (Rx within the band limits)
//   0x14D0-0x14E8 scan member bit map (valid and Scan bit set)
//   0x3FB8        first valid channel, 255 when none
//   0x3FBB        0
//   0x1427 bit 1  set
//   contact byte 7 bit 7  set when some channel names the contact
//   0x13BB        VFO scan naming an empty PMS entry goes back to 0
#pragma once

namespace dpmr {

class Codeplug;
struct BandLimits;

void RecomputeDerivedChannelTables(Codeplug& image, const BandLimits& band);

}  // namespace dpmr
