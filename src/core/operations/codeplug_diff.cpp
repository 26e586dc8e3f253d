#include "operations/codeplug_diff.h"

#include <cstdio>

#include "codeplug/codeplug.h"

namespace dpmr {

namespace {

std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

}  // namespace

// Byte by byte until the field catalogue names them.
std::vector<FieldDifference> DiffCodeplugs(const Codeplug& before, const Codeplug& after)
{
    std::vector<FieldDifference> out;
    for (int i = 0; i < kImageSize; ++i) {
        if (before.byte(i) != after.byte(i))
            out.push_back({{}, "byte 0x" + Hex(static_cast<unsigned>(i), 4), Hex(before.byte(i), 2),
                           Hex(after.byte(i), 2)});
    }
    return out;
}

std::string DescribeDifference(const FieldDifference& difference)
{
    std::string line;
    if (!difference.section.empty())
        line = difference.section + " \"" + difference.label + "\"";
    else
        line = difference.label;
    return line + ": " + difference.before + " -> " + difference.after;
}

}  // namespace dpmr
