/*
 * Turns the differences between two codeplug images into groups, one for each dialog that shows
 * the differing fields, for a comparison window. CompareCodeplugs diffs the images and
 * GroupDifferences walks the differences in their order. For each difference, FindOwner looks up
 * the section's owner in kOwners, and the difference is appended as a line built by LineOf to that
 * owner's group; the group is created when its owner first comes. LineOf adds the printed text,
 * the catalogue field's key, the tab page, and the channel or list-row number read from the
 * section or the label. A difference with an empty or unlisted section goes to the group whose
 * owner name is empty.
 */
#include "operations/codeplug_comparison.h"

#include <charconv>

#include "operations/field_catalogue.h"

namespace dpmr {

namespace {

// Where a list row's number is read from.
enum class EntryFrom { None, Section, Label };

// A section, or the beginning of sections when it ends in a space or '/'.
struct SectionOwner {
    std::string_view section;
    std::string_view owner;
    // Every row with this set has a '/' in its section, so the page is the text after it.
    bool pages;  // the dialog has tabs, named by the section's text after the first '/'
    EntryFrom entry;
};

// FindOwner takes the first row that matches, so "Basic setting/One key " must come before "Basic
// setting/", and "DTMF/Auto dial" (matched whole) before "DTMF/".
constexpr SectionOwner kOwners[] = {
    {"Band", kFreqRangeOwner, false, EntryFrom::None},
    {"channel ", "Channel edit", false, EntryFrom::None},
    {"VFO", "VFO", false, EntryFrom::None},
    {"PMS ch/", "PMS ch", false, EntryFrom::Section},
    {"Scan Info", "Scan Info", false, EntryFrom::None},
    {"Basic setting/One key ", "Basic setting", true, EntryFrom::Section},
    {"Basic setting/", "Basic setting", true, EntryFrom::None},
    {"Alarm", "Alarm", false, EntryFrom::None},
    {"DTMF/Auto dial", "DTMF", true, EntryFrom::Label},
    {"DTMF/", "DTMF", true, EntryFrom::None},
    {"dPMR/", "dPMR", true, EntryFrom::None},
};

const SectionOwner* FindOwner(std::string_view section)
{
    for (const SectionOwner& row : kOwners) {
        // A prefix row matches any section it begins, e.g. "channel " matches "channel 12"; any
        // other row matches only an equal section, so "Band 2" matches no row.
        const bool prefix = row.section.ends_with(' ') || row.section.ends_with('/');
        if (prefix ? section.starts_with(row.section) : section == row.section)
            return &row;
    }
    // Callers then use an empty owner name.
    return nullptr;
}

// The number a text ends in ("channel 12" -> 12); 0 when it ends in none.
int TrailingNumber(std::string_view text)
{
    std::size_t start = text.size();
    // Steps back over the trailing digits: "PMS ch/3" stops with start at 7, leaving "3".
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9')
        --start;
    int value = 0;
    // With no trailing digit the range is empty and from_chars fails, leaving 0; a number too
    // large for int also leaves 0.
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

DifferenceLine LineOf(const FieldDifference& difference, const SectionOwner* owner)
{
    DifferenceLine line;
    line.text = DescribeDifference(difference);
    // A byte no field owns has index -1 and so gets no key, as does a catalogue entry without a
    // field.
    if (difference.field >= 0) {
        const CatalogueField& field = FieldCatalogue::Get().fields()[static_cast<std::size_t>(difference.field)];
        if (field.field)
            line.fieldKey = std::string(field.field->key);
    }
    if (!owner)
        return line;
    const std::string_view section = difference.section;
    if (owner->pages)
        line.page = std::string(section.substr(section.find('/') + 1));
    if (owner->owner == "Channel edit")
        line.channel = TrailingNumber(section);
    if (owner->entry == EntryFrom::Section)
        line.entry = TrailingNumber(section);
    else if (owner->entry == EntryFrom::Label)
        line.entry = TrailingNumber(difference.label);
    return line;
}

}  // namespace

std::string_view OwnerOfSection(std::string_view section)
{
    const SectionOwner* owner = FindOwner(section);
    return owner ? owner->owner : std::string_view();
}

std::vector<DifferenceGroup> GroupDifferences(const std::vector<FieldDifference>& differences)
{
    std::vector<DifferenceGroup> groups;
    for (const FieldDifference& difference : differences) {
        const SectionOwner* owner = difference.section.empty() ? nullptr : FindOwner(difference.section);
        const std::string_view name = owner ? owner->owner : std::string_view();
        // The catalogue keeps a dialog's sections together, so this is nearly always the
        // last group.
        auto group = groups.rbegin();
        // Searches back from the newest group, so the usual case, the last group, is found first.
        while (group != groups.rend() && group->owner != name)
            ++group;
        if (group == groups.rend()) {
            // push_back can move the vector's elements, so the iterator is taken again from
            // rbegin, which now points to the new group.
            groups.push_back({std::string(name), {}});
            group = groups.rbegin();
        }
        // Within a group, lines keep the order of the differences.
        group->lines.push_back(LineOf(difference, owner));
    }
    return groups;
}

std::vector<DifferenceGroup> CompareCodeplugs(const Codeplug& before, const Codeplug& after)
{
    return GroupDifferences(DiffCodeplugs(before, after));
}

}  // namespace dpmr
