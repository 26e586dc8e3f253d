// Read-back verification of a write: the blocks a write sent against what the radio gave
// back, and a text that names the differing offsets and what they belong to.
//
// Only the blocks a write sends are compared (0x0100..0x3DE0 and 0x3F00..0x3FE0): the radio's
// own 0x3E00..0x3EFF is never written, so whatever it holds there is no difference.
#pragma once

#include <string>
#include <vector>

namespace dpmr {
class Codeplug;
}

namespace dpmr::link {

struct BlockDifference {
    int address = 0;           // the block's first byte
    std::vector<int> offsets;  // image offsets that differ, ascending
};

std::vector<BlockDifference> CompareWrittenBlocks(const Codeplug& sent, const Codeplug& readBack);

// What an image offset belongs to: "channel 5", "channel 5 alias", "contact slot 3", "VFO",
// "dPMR basic settings", ...; empty for bytes outside every named region.
std::string PlaceOfOffset(int offset);

// One line per differing block, at most maxBlocks of them, then "... and N more blocks":
//   block 0x0100: 0x0105-0x0107 (channel 1), 0x0118 (channel 2)
std::string DifferencesText(const std::vector<BlockDifference>& differences, int maxBlocks = 12);

// "The radio does not hold what was written: 2 blocks differ." (a failure's message).
std::string VerifyFailedText(const std::vector<BlockDifference>& differences);

}  // namespace dpmr::link
