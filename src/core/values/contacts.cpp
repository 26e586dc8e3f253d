/*
 * Reads the contact area of a codeplug image and repairs its group receive lists. Slot numbers and
 * record offsets convert into each other, and the index table is walked into offsets and then into
 * Contact values. RepairGroupLists, the only function here that writes the image, drops members
 * that are not in-use group-call contacts.
 */
#include "values/contacts.h"

#include <algorithm>

#include "codeplug/codeplug.h"

namespace dpmr {

int ContactSlotOffset(int slot)
{
    // Slot 3 lies two record sizes past kContacts; the slot is not range-checked here.
    return off::kContacts + off::kContactRecordSize * (slot - 1);
}

int ContactSlotOf(int recordOffset)
{
    return (recordOffset - off::kContacts) / off::kContactRecordSize + 1;
}

bool IsContactSlotUsed(const Codeplug& image, int slot)
{
    // The range test comes first, so an out-of-range slot never reads the image.
    return slot >= 1 && slot <= off::kContactCount && image.byte(ContactSlotOffset(slot)) != 0xFF;
}

std::uint8_t ContactCallType(const Codeplug& image, int slot)
{
    return image.bits(ContactSlotOffset(slot) + contact::kType, contact::kTypeMask);
}

std::string_view CallTypeText(std::uint8_t type)
{
    switch (type) {
    case contact::kSingleCall: return "Single call";
    case contact::kGroupCall: return "Group call";
    case contact::kAllCall: return "All call";
    default: return {};
    }
}

std::vector<int> ListedContactOffsets(const Codeplug& image)
{
    std::vector<int> records;
    for (int i = 0; i < off::kContactCount; ++i) {
        const int record = image.word(off::kContactIndex + 2 * i);
        // Entries are 16-bit words two bytes apart; the first one outside the record area ends the
        // list, even if valid entries follow it.
        if (record < off::kContacts || record > contact::kLastRecord)
            break;
        if ((record - off::kContacts) % off::kContactRecordSize != 0)
            continue;
        records.push_back(record);
    }
    return records;
}

bool IsGroupMemberValid(const Codeplug& image, int slot)
{
    return IsContactSlotUsed(image, slot) && ContactCallType(image, slot) == contact::kGroupCall;
}

void RepairGroupLists(Codeplug& image)
{
    for (int g = 1; g <= off::kGroupListCount; ++g) {
        const int list = off::kGroupLists + off::kGroupListSize * (g - 1);
        std::vector<std::uint8_t> kept;
        for (int i = 0; i < off::kGroupListSize; ++i) {
            const std::uint8_t member = image.byte(list + i);
            // Members after a 0x00 or 0xFF are not read, and the fill below erases them.
            if (member == 0x00 || member == 0xFF)
                break;
            if (IsGroupMemberValid(image, member))
                kept.push_back(member);
        }
        image.fill(list, off::kGroupListSize, 0xFF);
        image.setRange(list, kept);
        if (!kept.empty())
            continue;
        // A list left empty is unselected in every channel, and in the VFO, whose group-list byte
        // holds its number g.
        for (int ch = 1; ch <= off::kChannelCount; ++ch) {
            const int at = off::kChannels + off::kChannelRecordSize * (ch - 1) + contact::kChannelGroupList;
            if (image.byte(at) == g)
                image.setByte(at, 0);
        }
        if (image.byte(off::kVfoGroupList) == g)
            image.setByte(off::kVfoGroupList, 0);
    }
}

namespace {

std::string NumberText(const Codeplug& image, int record)
{
    std::string number;
    for (int i = 0; i < contact::kNumberDigits; ++i) {
        const std::uint8_t b = image.byte(record + contact::kNumber + i);
        // Bytes 1, 2, 10, 0xFF read as "12*": 10 is '*', and any byte above 10 ends the number.
        if (b > 10)
            break;
        number.push_back(b == 10 ? '*' : static_cast<char>('0' + b));
    }
    return number;
}

}  // namespace

std::vector<Contact> WalkContacts(const Codeplug& image)
{
    std::vector<Contact> contacts;
    for (const int record : ListedContactOffsets(image)) {
        Contact c;
        c.offset = record;
        c.slot = ContactSlotOf(record);
        c.number = NumberText(image, record);
        c.name = image.text(record + contact::kName, contact::kNameChars);
        c.callType = image.bits(record + contact::kType, contact::kTypeMask);
        contacts.push_back(std::move(c));
    }
    return contacts;
}

}  // namespace dpmr
