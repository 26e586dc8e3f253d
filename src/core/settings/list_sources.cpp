/*
 * Builds the choice lists a form fills from the image when it opens, and maps a stored byte back
 * to the entry a list shows on load. BuildList dispatches on the ListId to one builder per list.
 * Every builder except Tones and PmsScan starts with "None" of value 0, so a stored 0 selects it.
 * SelectListEntry is the inverse. Contacts are matched by the name in the named slot, PMS scan
 * values by flag or by index, and every other list by value, with the row's fallback. The Is…
 * predicates decide which PMS entries and channels are listed.
 */
#include "settings/list_sources.h"

#include <cstdio>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "values/contacts.h"
#include "values/tone.h"

namespace dpmr::settings {

namespace {

// Stored value of "BAND", and the flag added to n-1 for "PMS n": "PMS 3" stores 0x82.
constexpr int kVfoScanBand = 4;
constexpr int kVfoScanPms = 0x80;

std::string ContactName(const Codeplug& image, int recordOffset)
{
    return image.text(recordOffset + contact::kName, contact::kNameChars);
}

// Entries come in walk order, and their values are slots. Two contacts may share a name, so the
// position and the slot need not agree.
std::vector<ListEntry> Contacts(const Codeplug& image)
{
    std::vector<ListEntry> list{{"None", 0}};
    for (const Contact& c : WalkContacts(image))
        list.push_back({c.name, c.slot});
    return list;
}

// Index equals value here: "None" at 0, then n at index n.
std::vector<ListEntry> Count255()
{
    std::vector<ListEntry> list{{"None", 0}};
    for (int n = 1; n <= 255; ++n)
        list.push_back({std::to_string(n), n});
    return list;
}

// A missing list leaves a gap. With only lists 1 and 3 present, the indexes 0, 1, 2 hold the
// values 0, 1, 3, so selection has to go by value.
std::vector<ListEntry> GroupLists(const Codeplug& image)
{
    std::vector<ListEntry> list{{"None", 0}};
    for (int k = 1; k <= off::kGroupListCount; ++k) {
        if (image.byte(off::kGroupLists + off::kGroupListSize * (k - 1)) != 0xFF)
            list.push_back({std::to_string(k), k});
    }
    return list;
}

std::vector<ListEntry> Keys(const Codeplug& image)
{
    std::vector<ListEntry> list{{"None", 0}};
    const unsigned presence = image.word(kKeyPresenceWord);
    // The walk stops at the first clear bit. A presence of 0b1011 lists "1" and "2" only; bit 3 is
    // never reached.
    for (int k = 1; k <= 16 && (presence >> (k - 1)) & 1u; ++k)
        list.push_back({std::to_string(k), k});
    return list;
}

// Has no "None" entry, and each value is the entry's position.
std::vector<ListEntry> Tones()
{
    std::vector<ListEntry> list;
    list.reserve(kToneCount);
    int i = 0;
    for (const std::string& t : ToneList())
        list.push_back({t, i++});
    return list;
}

std::vector<ListEntry> PmsScan(const Codeplug& image)
{
    // "BAND" holds value 4 at index 3, so index and value part from there on.
    std::vector<ListEntry> list{{"1MHz", 0}, {"2MHz", 1}, {"5MHz", 2}, {"BAND", kVfoScanBand}};
    for (int n = 1; n <= off::kPmsCount; ++n) {
        if (IsPmsEntryListed(image, n))
            list.push_back({"PMS " + std::to_string(n), kVfoScanPms + n - 1});
    }
    return list;
}

std::vector<ListEntry> Channels(const Codeplug& image, bool (*listed)(const Codeplug&, int))
{
    std::vector<ListEntry> list{{"None", 0}};
    for (int n = 1; n <= off::kChannelCount; ++n) {
        if (listed(image, n))
            list.push_back({std::to_string(n), n});
    }
    return list;
}

// The first entry with the value wins. A fallback past the list's end gives -1, and a fallback of
// -1 comes back unchanged.
int ByValue(std::span<const ListEntry> entries, int stored, int fallback)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].value == stored)
            return static_cast<int>(i);
    }
    return fallback < static_cast<int>(entries.size()) ? fallback : -1;
}

// The same rule as ByValue, matching on text instead.
int ByText(std::span<const ListEntry> entries, std::string_view text, int fallback)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text == text)
            return static_cast<int>(i);
    }
    return fallback < static_cast<int>(entries.size()) ? fallback : -1;
}

}  // namespace

bool IsPmsEntryListed(const Codeplug& image, int entry)
{
    // Byte 3 is the highest byte of the low frequency and byte 7 that of the high one. Only the
    // low frequency also rejects 0.
    const int base = off::kPms + off::kPmsEntrySize * (entry - 1);
    const std::uint8_t lowTop = image.byte(base + 3);
    return lowTop != 0xFF && lowTop != 0 && image.byte(base + 7) != 0xFF;
}

bool IsChannelInUse(const Codeplug& image, int channel)
{
    // A channel counts as in use when the highest byte of its frequency (record byte 3) is neither
    // 0xFF nor 0.
    const std::uint8_t top = image.byte(off::kChannels + off::kChannelRecordSize * (channel - 1) + 3);
    return top != 0xFF && top != 0x00;
}

bool IsScanChannel(const Codeplug& image, int channel)
{
    constexpr int kScanAddByte = 16;
    return IsChannelInUse(image, channel) &&
           (image.byte(off::kChannels + off::kChannelRecordSize * (channel - 1) + kScanAddByte) & 0x01) != 0;
}

std::vector<ListEntry> BuildList(ListId list, const Codeplug& image)
{
    switch (list) {
    case ListId::Contacts: return Contacts(image);
    case ListId::GroupLists: return GroupLists(image);
    case ListId::Keys: return Keys(image);
    case ListId::Tones: return Tones();
    case ListId::PmsScan: return PmsScan(image);
    case ListId::ScanChannels: return Channels(image, IsScanChannel);
    case ListId::ChannelsInUse: return Channels(image, IsChannelInUse);
    // The contact list without "None", so every entry moves down one index while keeping its slot
    // value.
    case ListId::ContactNames: {
        std::vector<ListEntry> names = Contacts(image);
        names.erase(names.begin());
        return names;
    }
    case ListId::Count255: return Count255();
    // Fixed rows offer their own entries, so an empty list comes back.
    case ListId::Fixed: break;
    }
    return {};
}

int SelectListEntry(ListId list, std::span<const ListEntry> entries, const Codeplug& image,
                    int stored, int fallback)
{
    switch (list) {
    case ListId::Contacts:
    case ListId::ContactNames:
        // An out-of-range slot goes straight to the bounded fallback. Otherwise the slot's name is
        // looked up by text, so a name shared with an earlier contact selects that earlier one.
        if (stored < 1 || stored > off::kContactCount)
            return fallback < static_cast<int>(entries.size()) ? fallback : -1;
        return ByText(entries, ContactName(image, ContactSlotOffset(stored)), fallback);
    case ListId::PmsScan:
        // A flagged value whose PMS entry is not listed selects nothing (-1) rather than a
        // fallback.
        if (stored & kVfoScanPms)
            return ByValue(entries, stored, -1);
        if (stored == kVfoScanBand)
            return ByValue(entries, stored, -1);
        // Any other value is an index. 0..2 pick the MHz steps, 3 picks index 3 ("BAND"), and a
        // value at or past the list size picks "1MHz".
        return stored < static_cast<int>(entries.size()) ? stored : 0;
    default:
        return ByValue(entries, stored, fallback);
    }
}

}  // namespace dpmr::settings
