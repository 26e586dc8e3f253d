// Region map of the codeplug image. Each constant is the first byte of its region.
//
//   0x0000-0x00FF  header area (defaults only, never sent to the radio)
//   0x0100-0x13A7  199 channel records x 24 bytes
//   0x13A8-0x13BF  VFO record (channel record layout)
//   0x13C0-0x140F  PMS channels, 10 pairs of BCD frequencies
//   0x1420-0x1432  basic settings
//   0x1438-0x143B  tone and light settings
//   0x1440-0x144B  side keys
//   0x1450-0x1454  menu and further basic settings
//   0x1468-0x148F  one-key calls, 5 x 8
//   0x1490-0x1497  power-on password
//   0x14C0-0x14CA  scan settings
//   0x14D0-0x14E8  scan member bit map (derived)
//   0x14F0-0x1512  alarm settings
//   0x1518-0x154F  dPMR basic settings
//   0x1550-0x15D7  encryption switch, key presence map, 16 key slots from 0x1558
//   0x1600-0x167F  contact index table (64 x 16-bit LE image offsets)
//   0x1680-0x1A7F  contact records, 64 x 16
//   0x1A80-0x227F  short messages, 16 x 128
//   0x2280-0x229F  message index table
//   0x2CC0-0x2D3F  group receive lists, 16 x 8
//   0x3000-0x302F  DTMF basic settings
//   0x3030-0x305F  DTMF decode settings
//   0x3060-0x315F  DTMF code list, 16 x 16
//   0x3160-0x3178  valid-channel bit map (derived)
//   0x3180-0x3DEF  channel aliases, 199 x 16
//   0x3E00-0x3EFF  read from the radio, never written to it
//   0x3FA0-0x3FA7  band limits (lower, upper) as BCD frequencies
//   0x3FB8         first valid channel, 0xFF if none (derived)
//   0x3FBB         0 after every table store
#pragma once

namespace dpmr::off {

inline constexpr int kHeader = 0x0000;
inline constexpr int kHeaderSize = 0x0100;

inline constexpr int kChannels = 0x0100;
inline constexpr int kChannelRecordSize = 24;
inline constexpr int kChannelCount = 199;
inline constexpr int kVfo = 0x13A8;
inline constexpr int kVfoScan = 0x13BB;      // VFO record byte 19
inline constexpr int kVfoGroupList = 0x13BC; // VFO record byte 20
inline constexpr int kPms = 0x13C0;
inline constexpr int kPmsEntrySize = 8;
inline constexpr int kPmsCount = 10;

inline constexpr int kBasic = 0x1420;
inline constexpr int kBasicFlags = 0x1427;   // bit 1 set by every table store
inline constexpr int kToneLight = 0x1438;
inline constexpr int kSideKeys = 0x1440;
inline constexpr int kMenu = 0x1450;
inline constexpr int kOneKeyCalls = 0x1468;
inline constexpr int kPassword = 0x1490;
inline constexpr int kScan = 0x14C0;
inline constexpr int kScanMemberMap = 0x14D0;
inline constexpr int kAlarm = 0x14F0;
inline constexpr int kDpmrBasic = 0x1518;
inline constexpr int kEncryption = 0x1550;
inline constexpr int kContactIndex = 0x1600;
inline constexpr int kContacts = 0x1680;
inline constexpr int kContactRecordSize = 16;
inline constexpr int kContactCount = 64;
inline constexpr int kContactsEnd = 0x1A80;
inline constexpr int kMessages = 0x1A80;
inline constexpr int kMessageIndex = 0x2280;
inline constexpr int kGroupLists = 0x2CC0;
inline constexpr int kGroupListSize = 8;
inline constexpr int kGroupListCount = 16;
inline constexpr int kDtmfBasic = 0x3000;
inline constexpr int kDtmfDecode = 0x3030;
inline constexpr int kDtmfCodes = 0x3060;
inline constexpr int kValidChannelMap = 0x3160;
inline constexpr int kChannelMapSize = 25;
inline constexpr int kAliases = 0x3180;
inline constexpr int kAliasSize = 16;
inline constexpr int kAliasMaxChars = 12;
inline constexpr int kNotWritten = 0x3E00;     // 0x3E00-0x3EFF: read, never written
inline constexpr int kNotWrittenEnd = 0x3F00;
inline constexpr int kBandLower = 0x3FA0;
inline constexpr int kBandUpper = 0x3FA4;
inline constexpr int kFirstValidChannel = 0x3FB8;
inline constexpr int kClearedByStore = 0x3FBB;

}  // namespace dpmr::off
