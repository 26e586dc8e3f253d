// Channel record: 24 bytes per channel, channel N at 0x0100 + 24*(N-1).
//
//  byte  bits  field
//  0-3         Rx frequency, BCD; byte 3 == 0xFF marks the channel empty
//  4-7         Tx frequency, BCD; FF FF FF FF = none
//  8-9         Rx tone (8 = L, 9 = H)
//  10-11       Tx tone (10 = L, 11 = H)
//  12-15       offset frequency, BCD (0..50 MHz); byte 15 == 0xFF = none
//  16    0     Scan            1 = scanned
//  16    1     Bandwidth       0 Wide, 1 Narrow
//  16    4     Talk around
//  16    5     Reverse
//  16    6-7   Tx power        0 Low, 3 High (1 and 2 read as High)
//  17    0-1   Signal type     0 None, 1 DTMF
//  17    2     PTTID
//  17    7     Only rx
//  18    0-1   Busy lockout    writers store bit 0; any non-zero reads as on
//  18    4-5   Offset direction 0 Off, 1 +, 2 -
//  18    6-7   Channel type    0 Analog, 1 Digit, 2 Mixed(Digit), 3 Mixed(Analog)
//  19          VFO scan (VFO record only)
//  20          group receive list 0..16
//  21          contact 1..64, anything else none
//  22          encryption key 0..16
//  23          Step (VFO record only)
//
// Bits 2-3 of byte 16, 3-6 of byte 17 and 2-3 of byte 18 mean nothing to this program:
// they pass through unchanged and are 0 in a cleared record.
//
// Alias of channel N: 16 bytes at 0x3180 + 16*(N-1), up to 12 printable characters,
// rest 0xFF.
#pragma once

#include <string>
#include <string_view>

namespace dpmr {

class Codeplug;

namespace rec {
inline constexpr int kRx = 0;
inline constexpr int kTx = 4;
inline constexpr int kRxTone = 8;
inline constexpr int kTxTone = 10;
inline constexpr int kOffset = 12;
inline constexpr int kFlags16 = 16;
inline constexpr int kFlags17 = 17;
inline constexpr int kFlags18 = 18;
inline constexpr int kVfoScan = 19;
inline constexpr int kGroupList = 20;
inline constexpr int kContact = 21;
inline constexpr int kKey = 22;
inline constexpr int kStep = 23;

inline constexpr unsigned char kScanMask = 0x01;
inline constexpr unsigned char kNarrowMask = 0x02;
inline constexpr unsigned char kTalkAroundMask = 0x10;
inline constexpr unsigned char kReverseMask = 0x20;
inline constexpr unsigned char kPowerMask = 0xC0;
inline constexpr unsigned char kSignalMask = 0x03;
inline constexpr unsigned char kPttIdMask = 0x04;
inline constexpr unsigned char kOnlyRxMask = 0x80;
inline constexpr unsigned char kBusyMask = 0x03;
inline constexpr unsigned char kDirectionMask = 0x30;
inline constexpr unsigned char kChannelTypeMask = 0xC0;
}  // namespace rec

int ChannelRecordOffset(int channel);  // 1..199
int AliasOffset(int channel);          // 1..199
bool IsChannelEmpty(const Codeplug& image, int channel);
// All 0xFF, then offset 0.60000 MHz (00 00 06 00), byte 16 = C1, 17 = 00, 18 = 41.
// The alias is left as it is.
void ClearChannelRecord(Codeplug& image, int channel);

std::string ReadAlias(const Codeplug& image, int channel);
void WriteAlias(Codeplug& image, int channel, std::string_view alias);

}  // namespace dpmr
