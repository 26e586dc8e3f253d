// Differences between two images, named as the editors name them: a field that differs is
// given by its section ("channel 5", "Alarm", "contact slot 3") and its label, with both
// values as the text form writes them; bytes that no field owns follow as raw bytes.
#pragma once

#include <string>
#include <vector>

namespace dpmr {

class Codeplug;

struct FieldDifference {
    std::string section;  // "channel 5", "Alarm"; empty for a byte no field owns
    std::string label;    // the field's label; "byte 0x1A2B" for a byte no field owns
    std::string before;
    std::string after;
    int field = -1;  // the field's index in FieldCatalogue::fields(); -1 for a byte
};

// Every field whose stored bits differ, in the text form's order, then every byte no field
// owns that differs, in offset order. Empty when the images are equal.
std::vector<FieldDifference> DiffCodeplugs(const Codeplug& before, const Codeplug& after);

// One line: `channel 5 "Rx freq (MHz)": 446.00625 -> 446.01250`, `byte 0x1A2B: 0A -> 0B`.
std::string DescribeDifference(const FieldDifference& difference);

}  // namespace dpmr
