// The "DTMF" dialog's pages: the basic page ("Code" tab), the auto-dial list ("Auto dial"
// tab) and the decode page, which has no tab and is never shown but loads when the dialog
// opens and stores when it closes, so its bytes pass through (normalised).
//
//   basic page    0x3000 speed (50, 75 or 100 itself), 0x3001..0x3003 milliseconds / 100,
//                 0x3005 PTT-ID type, 0x3007 bits 0, 1 and 7 (bits 2-6 kept), 0x3008 hold
//                 time and 0x3009 response wait time in tenths, 0x3010 and 0x3020 the on-line
//                 and off-line codes (16 DTMF digit codes each)
//   decode page   0x3030 group call code (a DTMF digit code, 0xFF for none), 0x3031 decode
//                 response, 0x3034 auto-reset seconds, 0x3037 bit 0 and bits 6-7 (bits 1-5
//                 kept), 0x3040 person ID (16 codes), 0x3050 stun code (15 codes)
//   auto dial     16 entries of 16 DTMF digit codes from 0x3060
//
// Every number field clamps. A DTMF text ends at the first byte that is no digit code; a
// store fills the run with 0xFF and writes the codes of the text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "settings/page.h"

namespace dpmr {
class Codeplug;
}

namespace dpmr::settings {

// The character set of the stun code and of the auto-dial entries (the same keys as
// kDtmfChars, listed with "#" before "*").
inline constexpr std::string_view kDtmfHashFirstChars = "0123456789ABCD#*\b";
// A number shown in tenths: digits and the decimal point.
inline constexpr std::string_view kTenthsChars = "0123456789.\b";

namespace dtmfkey {
inline constexpr std::string_view kSpeed = "speed";
inline constexpr std::string_view kFirstDigitDelay = "firstDigitDelay";
inline constexpr std::string_view kFirstDigit = "firstDigit";
inline constexpr std::string_view kStarHashTone = "starHashTone";
inline constexpr std::string_view kShortBeep = "shortBeep";
inline constexpr std::string_view kSideTone = "sideTone";
inline constexpr std::string_view kPttIdType = "pttIdType";
inline constexpr std::string_view kOnlineCode = "onlineCode";
inline constexpr std::string_view kOfflineCode = "offlineCode";
inline constexpr std::string_view kHoldTime = "holdTime";
inline constexpr std::string_view kResponseWait = "responseWait";
inline constexpr std::string_view kResponseWaitTime = "responseWaitTime";

inline constexpr std::string_view kDecodeResponse = "decodeResponse";
inline constexpr std::string_view kDecodeDisplay = "decodeDisplay";
inline constexpr std::string_view kGroupCallCode = "groupCallCode";
inline constexpr std::string_view kStunType = "stunType";
inline constexpr std::string_view kStunCode = "stunCode";
inline constexpr std::string_view kPersonId = "personId";
inline constexpr std::string_view kAutoResetTime = "autoResetTime";
}  // namespace dtmfkey

// The basic page ("Code" tab); "Response wait" and its time are hidden rows.
const PageDef& DtmfBasicPage();
// The decode page: every row hidden.
const PageDef& DtmfDecodePage();

// The auto-dial list: entry k (1..16) is 16 DTMF digit codes at 0x3060 + 16(k - 1).
class AutoDialList {
public:
    static constexpr int kEntries = 16;
    static constexpr int kFirstEntry = 0x3060;
    static constexpr int kEntryLength = 16;
    // The in-place editor's limit and typed-character filter (upper-cased).
    static constexpr TextSpec kEditSpec{kEntryLength, kDtmfHashFirstChars, Encoding::Dtmf};

    static constexpr int EntryOffset(int entry) { return kFirstEntry + kEntryLength * (entry - 1); }
    // An entry is empty when its first byte is no DTMF digit code.
    static bool IsEmpty(const Codeplug& image, int entry);

    // Each entry's text, up to its first byte that is no digit code.
    void load(const Codeplug& image);
    // Each entry the person edited since the load: its 16 bytes filled with 0xFF, then the
    // codes of its text. An entry not edited keeps its bytes.
    void store(Codeplug& image) const;

    // Entry 1..16; out of that range an empty text (and setCode does nothing).
    const std::string& code(int entry) const;
    // What the in-place editor hands back when it closes: the text through the editor's
    // filter (upper-cased, other characters dropped), cut to 16.
    void setCode(int entry, std::string_view edited);

private:
    std::array<std::string, kEntries> codes_;
    std::array<bool, kEntries> edited_{};  // since the load
};

}  // namespace dpmr::settings
