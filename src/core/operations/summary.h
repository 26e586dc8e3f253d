// A read-only overview of an image for the command-line "info" verb: the band limits,
// the channels in use as the channel table shows them, and the contact list.
#pragma once

#include <string>
#include <vector>

#include "codeplug/band_limits.h"

namespace dpmr {

class Codeplug;

struct ChannelSummary {
    int number = 0;        // 1..199
    std::string rx;        // "446.00625"
    std::string tx;        // empty when the record holds no Tx frequency
    std::string rxTone;    // "None", "88.5", "D023N" ...
    std::string txTone;
    std::string power;     // "High", "Low"
    std::string scan;      // "Add", "Del"
    std::string bandwidth; // "Wide", "Narrow"
    std::string type;      // "Analog", "Digit", "Mixed(Digit)", "Mixed(Analog)"
    std::string alias;
};

struct ContactSummary {
    int position = 0;      // 1.. in list order
    int slot = 0;          // 1..64, the number channels refer to
    std::string number;    // "0000001"
    std::string name;
    std::string type;      // "Single call", "Group call", "All call"
};

struct CodeplugSummary {
    BandLimits band;
    std::string range;                      // the "Freq Range" entry the table selects
    std::vector<ChannelSummary> channels;  // channels in use, in number order
    std::vector<ContactSummary> contacts;  // in index-table order
};

// The channels are the non-empty rows of the channel table loaded from the image. The
// contact list follows the index table at 0x1600 up to the first entry outside the
// record area 0x1680-0x1A70.
CodeplugSummary SummarizeCodeplug(const Codeplug& image);

}  // namespace dpmr
