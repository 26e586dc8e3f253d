#include "channels/contact_checks.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "values/channel_record.h"
#include "values/contacts.h"

namespace dpmr {

namespace {

// The first "Name %d" (1..64) that no name in the list has; empty when all are taken.
std::string FirstFreeName(const std::vector<std::string>& names)
{
    for (int n = 1; n <= off::kContactCount; ++n) {
        std::string candidate = "Name " + std::to_string(n);
        if (std::find(names.begin(), names.end(), candidate) == names.end())
            return candidate;
    }
    return {};
}

void RepairNames(Codeplug& image, const std::vector<int>& entries)
{
    // Two index entries naming the same record are one contact: renaming the second would
    // rename the first as well, so only each record's first entry takes part.
    std::vector<int> records;
    std::vector<std::string> names;
    for (int entry : entries) {
        if (std::find(records.begin(), records.end(), entry) != records.end())
            continue;
        records.push_back(entry);
        names.push_back(image.text(entry + contact::kName, contact::kNameChars));
    }

    auto rename = [&](std::size_t i) {
        std::string name = FirstFreeName(names);
        if (name.empty())
            return;  // all 64 names taken: the record stays as it is
        image.setText(records[i] + contact::kName, contact::kNameChars, name, contact::kNameChars);
        names[i] = std::move(name);
    };

    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty())
            rename(i);
    }
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i))
            rename(i);
    }
}

void DropUnknownContactReferences(Codeplug& image, const std::vector<int>& entries)
{
    std::vector<int> inUse;
    for (int entry : entries)
        inUse.push_back(ContactSlotOf(entry));
    for (int ch = 1; ch <= off::kChannelCount; ++ch) {
        const int at = ChannelRecordOffset(ch) + rec::kContact;
        if (std::find(inUse.begin(), inUse.end(), image.byte(at)) == inUse.end())
            image.setByte(at, 0xFF);
    }
}

}  // namespace

void CheckContactsAndGroups(Codeplug& image)
{
    const std::vector<int> entries = ListedContactOffsets(image);
    RepairNames(image, entries);
    DropUnknownContactReferences(image, entries);
    RepairGroupLists(image);
}

}  // namespace dpmr
