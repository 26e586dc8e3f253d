/*
 * Lists how two images differ, first for each field of the field catalogue in its order, then byte
 * by byte for the bits no field owns. Each differing field gives its section, label, both values
 * as FormatFieldValue writes them, and its catalogue index. Each differing unowned byte gives only
 * a label naming its offset and the two masked values. DescribeDifference turns either kind into
 * one printed line.
 */
#include "operations/codeplug_diff.h"

#include <cstdio>

#include "codeplug/codeplug.h"
#include "operations/field_catalogue.h"

namespace dpmr {

namespace {

std::string Hex(unsigned value, int digits)
{
    char text[16];
    // Zero-padded upper-case hex of the given width: Hex(0x1A2B, 4) gives "1A2B", Hex(10, 2) gives
    // "0A".
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

}  // namespace

std::vector<FieldDifference> DiffCodeplugs(const Codeplug& before, const Codeplug& after)
{
    const FieldCatalogue& catalogue = FieldCatalogue::Get();
    std::vector<FieldDifference> out;
    const std::span<const CatalogueField> fields = catalogue.fields();
    for (std::size_t index = 0; index < fields.size(); ++index) {
        const CatalogueField& field = fields[index];
        // The catalogue decides what counts as a difference; the values are then formatted from
        // each image.
        if (catalogue.differs(field, before, after))
            out.push_back({field.section, field.label, FormatFieldValue(field, before).text,
                           FormatFieldValue(field, after).text, static_cast<int>(index)});
    }
    // Bytes no field owns, or the bits of a byte that no field owns.
    const auto owned = catalogue.ownedMask();
    for (int i = 0; i < kImageSize; ++i) {
        // Keeps only the bits no field owns: with owned 0xF0, free is 0x0F. A fully owned byte
        // gives 0, so a and b are equal and it is never listed.
        const unsigned free = ~owned[static_cast<std::size_t>(i)] & 0xFFu;
        const unsigned a = before.byte(i) & free;
        const unsigned b = after.byte(i) & free;
        if (a != b)
            out.push_back({{}, "byte 0x" + Hex(static_cast<unsigned>(i), 4), Hex(a, 2), Hex(b, 2)});
    }
    return out;
}

std::string DescribeDifference(const FieldDifference& difference)
{
    std::string line;
    // An unowned byte has no section, so its line is the label alone, e.g. "byte 0x1A2B: 0A ->
    // 0B".
    if (!difference.section.empty())
        line = difference.section + " \"" + difference.label + "\"";
    else
        line = difference.label;
    return line + ": " + difference.before + " -> " + difference.after;
}

}  // namespace dpmr
