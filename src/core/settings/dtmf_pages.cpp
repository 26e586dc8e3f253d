/*
 * Defines the DTMF basic and decode pages as constant field tables for the settings engine, and
 * implements the auto-dial list, which works outside that engine. AutoDialList::load reads all
 * sixteen entries and clears the edited flags. setCode filters the editor's text and flags an
 * entry only when the filtered text differs from the current one. store then rewrites only the
 * flagged entries, so untouched entries keep their exact bytes. load must run before setCode and
 * store, because both the texts and the flags are relative to that load.
 */
#include "settings/dtmf_pages.h"

#include "codeplug/codeplug.h"

namespace dpmr::settings {

namespace {

namespace k = dtmfkey;

constexpr std::string_view kInhibitAllow[] = {"Inhibit", "Allow"};
constexpr std::string_view kSpeeds[] = {"50", "75", "100"};
// Parallel to kSpeeds: the byte holds the rate itself, so "75" stores 75 rather than the index 1.
constexpr int kSpeedValues[] = {50, 75, 100};
constexpr std::string_view kPttIdTypes[] = {"On-line", "Off-line", "Both"};

// Milliseconds kept in hundreds: 0x3001..0x3003, grid 100, four digits at most.
constexpr NumberSpec Milliseconds(int min) { return {.min = min, .max = 1000, .grid = 100, .scale = 100}; }
// Seconds in tenths with one decimal, arrows step 0.1 s.
constexpr NumberSpec Tenths(int min, int max) { return {.min = min, .max = max, .decimals = 1}; }

// Replaces the allowed characters with digits and '.', so a typed "1.5" gets through the character
// filter.
constexpr Field TenthsField(Field f)
{
    f.text.allowed = kTenthsChars;
    return f;
}

// Codes start at the beginning of the run; the engine's Dtmf store fills the rest of the run with
// 0xFF.
constexpr TextSpec DtmfText(int limit, std::string_view allowed) { return {limit, allowed, Encoding::Dtmf}; }

// Milliseconds fields multiply by the scale on load and divide on store: a byte of 3 shows 300,
// and a typed 350 stores 350 / 100 = 3.
constexpr Field kBasicFields[] = {
    valuedChoice(k::kSpeed, "Speed (digit/s)", at(0x3000), kSpeeds, kSpeedValues, 2, 100),
    number(k::kFirstDigitDelay, "First digit delay (ms)", at(0x3001), Milliseconds(100), 4),
    number(k::kFirstDigit, "First digit (ms)", at(0x3002), Milliseconds(0), 4),
    number(k::kStarHashTone, "* and # tone (ms)", at(0x3003), Milliseconds(0), 4),
    choice(k::kShortBeep, "Short beep", bits(0x3007, 0x02), kInhibitAllow, 0, 0),
    choice(k::kSideTone, "Side tone", bits(0x3007, 0x01), kInhibitAllow, 1, 1),
    choice(k::kPttIdType, "PTTID type", at(0x3005), kPttIdTypes, 0, 0),
    text(k::kOnlineCode, "On-line code", run(0x3010, 16), DtmfText(16, kDtmfChars)),
    text(k::kOfflineCode, "Off-line code", run(0x3020, 16), DtmfText(16, kDtmfChars)),
    TenthsField(number(k::kHoldTime, "Hold time (s)", at(0x3008), Tenths(5, 20), 3)),
    hidden(choice(k::kResponseWait, "Response wait", bits(0x3007, 0x80), kInhibitAllow, 0, 0)),
    // Its arrows would run 0.5..10.0 s, but the field is never shown and never normalised:
    // every byte passes through as tenths.
    hidden(TenthsField(number(k::kResponseWaitTime, "Response wait time (s)", at(0x3009), Tenths(0, 255), 4))),
};

constexpr std::string_view kDecodeResponses[] = {"None", "Bell", "remind", "response", "remind and response"};
constexpr std::string_view kProhibitAllow[] = {"prohibit", "allow"};
// The group call code is stored as the digit code of the entry's character.
constexpr std::string_view kGroupCallCodes[] = {"None", "A", "B", "C", "D", "*", "#"};
// Parallel to kGroupCallCodes: "None" stores 0xFF, "A" stores 10 and so on up to "#", which stores
// 15.
constexpr int kGroupCallValues[] = {0xFF, 10, 11, 12, 13, 14, 15};
constexpr std::string_view kStunTypes[] = {"tx inhibit", "tx/rx inhibit", "stun"};

// The auto-reset spec spans 0..255, the whole byte, so clamping never alters a stored value.
constexpr Field kDecodeFields[] = {
    hidden(choice(k::kDecodeResponse, "Decode response", at(0x3031), kDecodeResponses, 4, 4)),
    hidden(choice(k::kDecodeDisplay, "Decode display", bits(0x3037, 0x01), kProhibitAllow, 1, 1)),
    hidden(valuedChoice(k::kGroupCallCode, "Group call code", at(0x3030), kGroupCallCodes, kGroupCallValues, 0,
                        0xFF)),
    hidden(choice(k::kStunType, "Stun type", bits(0x3037, 0xC0), kStunTypes, 0, 0)),
    hidden(text(k::kStunCode, "Stun code", run(0x3050, 15), DtmfText(15, kDtmfHashFirstChars))),
    hidden(text(k::kPersonId, "Person ID", run(0x3040, 16), DtmfText(16, kDtmfChars))),
    hidden(number(k::kAutoResetTime, "Auto reset time (s)", at(0x3034), {.min = 0, .max = 255}, 3)),
};

// Neither page has hooks.
constexpr PageDef kBasicPage{kBasicFields, 0, {}};
constexpr PageDef kDecodePage{kDecodeFields, 0, {}};

}  // namespace

const PageDef& DtmfBasicPage() { return kBasicPage; }
const PageDef& DtmfDecodePage() { return kDecodePage; }

bool AutoDialList::IsEmpty(const Codeplug& image, int entry)
{
    // Only the first byte decides, and 16 or more is no digit code. An erased 0xFF is therefore
    // empty, while a first byte in 0..15 marks the entry as in use whatever follows.
    return image.byte(EntryOffset(entry)) >= 16;
}

void AutoDialList::load(const Codeplug& image)
{
    // Entries are numbered 1..16, and the arrays are indexed 0..15.
    for (int entry = 1; entry <= kEntries; ++entry)
        codes_[static_cast<std::size_t>(entry - 1)] = image.dtmf(EntryOffset(entry), kEntryLength);
    // A fresh load forgets earlier edits, so a store straight after it writes nothing.
    edited_.fill(false);
}

void AutoDialList::store(Codeplug& image) const
{
    for (std::size_t i = 0; i < codes_.size(); ++i) {
        // Unedited entries are skipped, so bytes that never loaded as text, such as non-codes
        // after an entry's end, keep their values.
        if (edited_[i])
            image.setDtmf(EntryOffset(static_cast<int>(i) + 1), kEntryLength, codes_[i]);
    }
}

const std::string& AutoDialList::code(int entry) const
{
    // A static empty string, so the returned reference stays valid even for an entry out of range.
    static const std::string kNone;
    if (entry < 1 || entry > kEntries)
        return kNone;
    return codes_[static_cast<std::size_t>(entry - 1)];
}

void AutoDialList::setCode(int entry, std::string_view edited)
{
    if (entry < 1 || entry > kEntries)
        return;
    // The in-place editor hands its text back whenever it closes: an entry is edited when the
    // text it gets differs.
    std::string& code = codes_[static_cast<std::size_t>(entry - 1)];
    // The text is filtered before the comparison. Typing "12x" over a stored "12" therefore
    // filters to "12", compares equal and leaves the entry unflagged.
    std::string text = FilterTypedText(kEditSpec, edited);
    if (text == code)
        return;
    code = std::move(text);
    // Once flagged, an entry stays flagged until the next load, even if it is edited back to its
    // loaded text; store then rewrites it.
    edited_[static_cast<std::size_t>(entry - 1)] = true;
}

}  // namespace dpmr::settings
