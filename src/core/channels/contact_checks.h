// The checks run on the contact list and the group receive lists after every table load on
// New, Open and a read from the radio:
//
//   contact index  0x1600, 64 x 16-bit LE offsets; the list ends at the first entry outside
//                  0x1680..0x1A70
//   contact record 0x1680 + 16*(k-1): byte 0 first number digit (0xFF = unused),
//                  byte 7 bits 0-1 call type (1 = group call), bytes 8-15 name
//   group lists    0x2CC0 + 8*(g-1): contact numbers, ended by 0x00 or 0xFF
//   channel record byte 20 group list, byte 21 contact
#pragma once

namespace dpmr {

class Codeplug;

// 1. Empty contact names, then names equal to an earlier one, get the first free
//    "Name %d" (1..64). 2. A channel's contact (byte 21) that names no listed contact
//    becomes 0xFF. 3. Group list members that are not group-call contacts are dropped; a
//    list left empty is unset (byte 20 = 0) in every channel record and the VFO record.
void CheckContactsAndGroups(Codeplug& image);

}  // namespace dpmr
