// Contact records: 64 x 16 bytes from 0x1680, reached through the index table at 0x1600
// (64 16-bit little-endian image offsets, in list order).
//
//  byte  bits  field
//  0-6         number, one digit per byte ("0000001" = 00 00 00 00 00 00 01)
//  7     0-1   call type: 0 single call, 1 group call, 2 all call
//  7     7     used by a channel (derived by every table store)
//  8-15        name, up to 8 printable characters, rest 0xFF
//
// A reader walks the index table from its first entry and stops at the first entry that
// is not an offset from 0x1680 to 0x1A70.
#pragma once

#include <cstdint>
#include <vector>

#include "codeplug/offsets.h"

namespace dpmr {

class Codeplug;

namespace contact {
inline constexpr int kNumber = 0;
inline constexpr int kNumberDigits = 7;
inline constexpr int kType = 7;
inline constexpr std::uint8_t kTypeMask = 0x03;
inline constexpr std::uint8_t kGroupCall = 1;
inline constexpr int kUsedBit = 7;
inline constexpr int kName = 8;
inline constexpr int kNameChars = 8;
inline constexpr int kLastRecord = off::kContactsEnd - off::kContactRecordSize;  // 0x1A70
}  // namespace contact

// Offsets of the listed contact records, in index-table order.
std::vector<int> ListedContacts(const Codeplug& image);

}  // namespace dpmr
