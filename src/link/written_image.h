// What a radio holds after a write: the blocks a write sends come from the image written;
// every other byte (0x0000..0x00FF, which no transfer moves, and the radio's own
// 0x3E00..0x3EFF, which a write leaves out) stays as the radio had it. Comparing this with
// what the radio held names exactly what a write changes.
#pragma once

namespace dpmr {
class Codeplug;
}

namespace dpmr::link {

Codeplug ImageAfterWrite(const Codeplug& radio, const Codeplug& written);

}  // namespace dpmr::link
