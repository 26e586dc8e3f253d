/*
 * Builds the image a radio holds after a write: a copy of the radio's image, with each block the
 * write visits taken from the written image.
 */
#include "link/written_image.h"

#include "codeplug/codeplug.h"
#include "link/transfer.h"

namespace dpmr::link {

Codeplug ImageAfterWrite(const Codeplug& radio, const Codeplug& written)
{
    Codeplug after = radio;
    for (int address = kFirstBlock; address <= kLastBlock; address = NextBlock(Direction::Write, address))
        after.setRange(address, written.range(address, kBlockSize));
    return after;
}

}  // namespace dpmr::link
