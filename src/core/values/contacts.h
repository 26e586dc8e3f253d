// The contact list: up to 64 contacts reached through an index table. Every page that lists,
// checks or repairs contacts goes through this module.
//
//   0x1600-0x167F  index table: 64 x 16-bit LE image offsets of contact records, in list
//                  order; the list ends at the first entry outside 0x1680..0x1A70
//   0x1680-0x1A7F  64 record slots of 16 bytes; slot k (1..64) at 0x1680 + 16*(k-1)
//
// Contact record:
//
//  byte  bits  field
//  0-6         number, one digit per byte, most significant first (10 shows as '*');
//              byte 0 == 0xFF marks a free slot
//  7     0-1   call type: 0 single call, 1 group call, 2 all call
//  7     7     used by a channel (derived by every table store)
//  8-15        name, up to 8 printable characters, rest 0xFF
//
// References from outside the list (channel byte 21, the VFO's byte 21, group list members)
// are slot numbers, never index-table positions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/offsets.h"

namespace dpmr {

class Codeplug;

namespace contact {
inline constexpr int kNumber = 0;
inline constexpr int kNumberDigits = 7;
inline constexpr int kType = 7;
inline constexpr std::uint8_t kTypeMask = 0x03;
inline constexpr std::uint8_t kSingleCall = 0;
inline constexpr std::uint8_t kGroupCall = 1;
inline constexpr std::uint8_t kAllCall = 2;
inline constexpr int kUsedBit = 7;
inline constexpr int kName = 8;
inline constexpr int kNameChars = 8;
inline constexpr int kLastRecord = off::kContactsEnd - off::kContactRecordSize;  // 0x1A70
// The contact byte (record byte 21) of the VFO record.
inline constexpr int kVfoContact = off::kVfo + 21;  // 0x13BD
// Channel record bytes that name a group receive list and a contact.
inline constexpr int kChannelGroupList = 20;
inline constexpr int kChannelContact = 21;
}  // namespace contact

// Slot k (1..64) <-> its record's image offset.
int ContactSlotOffset(int slot);
int ContactSlotOf(int recordOffset);
// A slot holds a contact when byte 0 of its record is not 0xFF.
bool IsContactSlotUsed(const Codeplug& image, int slot);
// The call type bits of a slot's record (0..3).
std::uint8_t ContactCallType(const Codeplug& image, int slot);
// "Single call", "Group call", "All call"; empty for the value 3, which nothing writes.
std::string_view CallTypeText(std::uint8_t type);

struct Contact {
    int slot = 0;          // 1..64, the number references use
    int offset = 0;        // image offset of the record
    std::string number;    // digits 0..9, '*' for 10, up to the first byte above 10
    std::string name;      // up to 8 printable characters
    std::uint8_t callType = 0;
};

// The index-table walk, the one every page, check and list of contacts uses: the listed
// contacts in list order. It ends at the first entry outside the record area, and passes
// over an entry that points into the middle of a slot (a damaged or hand-edited image): read
// there, a name would run across two slots and a rewrite would land in the next contact's
// bytes. The contacts after such an entry stay listed; a store, which rewrites the index
// table from the list, drops the entry.
std::vector<Contact> WalkContacts(const Codeplug& image);
// Only the record offsets of the walk (an entry may name a record twice).
std::vector<int> ListedContactOffsets(const Codeplug& image);

// A group receive list member (a slot number) is kept only when its slot, one of 1..64,
// holds a record in use whose call type is "Group call".
bool IsGroupMemberValid(const Codeplug& image, int slot);
// Walks every group receive list (stopping at 0x00 or 0xFF), drops the members that are not
// valid, writes the kept ones back in their order (rest 0xFF), and unsets (byte 20 := 0)
// a list that ends up empty in every channel record and the VFO record that select it.
void RepairGroupLists(Codeplug& image);

}  // namespace dpmr
