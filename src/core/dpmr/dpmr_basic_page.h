// The dPMR basic page: the radio's own dPMR identity and digital settings, the 56 bytes at
// 0x1518..0x154F.
//
//  bytes           field                  encoding
//  0x1518-0x151E   "All code"             DTMF digit codes, rest 0xFF
//  0x1520-0x1527   "Radio name"           ASCII, rest 0xFF
//  0x1528-0x152E   "Radio id"             DTMF digit codes right-aligned (12345: FF FF 01..05;
//                                         radio_id.h, which the command line uses too)
//  0x1530-0x1536   "Emergency call code"  DTMF digit codes, rest 0xFF
//  0x1538-0x153E   "Stun code"            DTMF digit codes; a store leaves the bytes after
//  0x1540-0x1546   "Active code"          the text as they were
//  0x1548          "Wake frame"           0 "None", 1..15
//  0x1549          "tx pre-carrier time"  shown value / 20
//  0x154A          "Group hold time"      the value
//  0x154B          "Single call time"     the value
//  0x154F bits 0-1 "Codec type", 2 "stun/active decode", 3 "Voice store/replay",
//          bits 4-5 "Stun type", 6 "Repeat mode", 7 "Allow all call"
//
// 0x151F, 0x152F, 0x1537, 0x153F, 0x1547 and 0x154C-0x154E belong to no field.
//
// Rules beside the table:
//   - load and store take the three number fields as they stand (a byte of 200 in
//     "tx pre-carrier time" shows 4000 and is written back as 200); only leaving
//     "tx pre-carrier time" brings it onto its grid of 20 and into 0..1000;
//   - leaving a code field makes its text 7 characters ("12" -> "0000012"); one of the ten
//     reserved identities (a digit and six zeros) becomes the field's default code;
//   - while the contact list holds an "All call" contact, "Allow all call" is "On" and
//     cannot be changed, and a store of an edited "All code" copies it into that
//     contact's number;
//   - "tx pre-carrier time", "Voice store/replay" and "Repeat mode" are out of the person's
//     reach: they load and store without a widget, so their bytes pass through. (The form's
//     "Dial grant" list, always disabled and empty, owns no byte and is left out.)
//   - "Radio id" and the code fields accept only "0123456789ABCD*#", shown in upper case,
//     so nothing typed is lost at the next load.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/page.h"

namespace dpmr {

class Codeplug;

namespace dpmr_basic {
inline constexpr int kAllCode = 0x1518;
inline constexpr int kRadioName = 0x1520;
inline constexpr int kEmergencyCode = 0x1530;
inline constexpr int kStunCode = 0x1538;
inline constexpr int kActiveCode = 0x1540;
inline constexpr int kWakeFrame = 0x1548;
inline constexpr int kTxPreCarrier = 0x1549;
inline constexpr int kGroupHoldTime = 0x154A;
inline constexpr int kSingleCallTime = 0x154B;
inline constexpr int kFlags = 0x154F;
inline constexpr std::uint8_t kAllowAllCallMask = 0x80;
inline constexpr int kCodeLength = 7;

inline constexpr std::string_view kEmergencyDefault = "9999998";
inline constexpr std::string_view kAllDefault = "9999999";
inline constexpr std::string_view kBuiltInStunCode = "5830412";
inline constexpr std::string_view kBuiltInActiveCode = "7261945";
}  // namespace dpmr_basic

// The stun and active codes disable and revive a radio over the air. Which codes a forbidden
// entry falls back to is the program's setting (Program.ini), not a constant of the page.
struct DpmrCodeSettings {
    std::string stunCode{dpmr_basic::kBuiltInStunCode};
    std::string activeCode{dpmr_basic::kBuiltInActiveCode};
};

// A configured code when it is 7 code characters (upper-cased) and no reserved identity;
// otherwise the built-in one, so a damaged setting never becomes a default.
std::string ConfiguredCode(std::string_view configured, std::string_view builtIn);

// "12" -> "0000012", "123456789" -> "1234567"; a reserved identity -> defaultCode.
std::string NormaliseCode(std::string_view text, std::string_view defaultCode);

// The slot (1..64) of the first contact in list order whose call type is "All call"; 0 when
// there is none.
int AllCallContactSlot(const Codeplug& image);

// The field table, in the order of the form: the left column, the right column, then the
// three rows out of reach.
std::span<const settings::Field> DpmrBasicFields();
// The page over settings (which must outlive every page made from it).
settings::PageDef DpmrBasicPageDef(const DpmrCodeSettings& settings);

// The rows of the page's two visible columns, by key.
inline constexpr std::string_view kDpmrBasicLeft[] = {"radioName", "radioId",      "emergencyCode",
                                                      "stunCode",  "activeCode",   "allowAllCall",
                                                      "codecType", "stunDecode",   "stunType"};
inline constexpr std::string_view kDpmrBasicRight[] = {"groupHoldTime", "singleCallTime", "wakeFrame", "allCode"};

}  // namespace dpmr
