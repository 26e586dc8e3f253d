// Choice lists built from the image when a form opens.
//
//   Contacts    "None" (0), then for each entry of the contact index walk the contact's
//               name (up to 8 printable characters at record byte 8) with its slot
//               number (offset - 0x1680) / 16 + 1
//   GroupLists  "None" (0), then "k" (k) for each group receive list k = 1..16 whose
//               first byte (0x2CC0 + 8(k-1)) is not 0xFF; missing lists leave gaps
//   Keys        "None" (0), then "k" (k) for bit k-1 of the presence word at 0x1556,
//               from bit 0 upward while the bits are set
//   Tones       the 264 tone texts (value = index)
//   PmsScan     "1MHz" (0), "2MHz" (1), "5MHz" (2), "BAND" (4), then "PMS n"
//               (0x80 + n-1) for each PMS entry n = 1..10 that is set: byte 3 of its low
//               frequency neither 0xFF nor 0, byte 3 of its high frequency not 0xFF
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/field.h"

namespace dpmr {
class Codeplug;
}

namespace dpmr::settings {

struct ListEntry {
    std::string text;
    int value = 0;
    friend bool operator==(const ListEntry&, const ListEntry&) = default;
};

inline constexpr int kKeyPresenceWord = 0x1556;

std::vector<ListEntry> BuildList(ListId list, const Codeplug& image);

// The entry a stored value selects in a built list, -1 for none:
//   Contacts: the first entry whose text is the name of the contact the value names
//             (slot 1..64), else the fallback
//   PmsScan:  bit 7 set names "PMS n" (none when that entry is not listed); 4 is "BAND";
//             any other value is an index into the list, "1MHz" past its end
//   others:   the entry with that value, else the fallback
int SelectListEntry(ListId list, std::span<const ListEntry> entries, const Codeplug& image,
                    int stored, int fallback);

// Whether PMS entry n (1..10) is set for the VFO scan list.
bool IsPmsEntryListed(const Codeplug& image, int entry);

}  // namespace dpmr::settings
