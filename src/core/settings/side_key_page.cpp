#include "settings/side_key_page.h"

#include <array>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"

namespace dpmr::settings {

namespace {

constexpr std::array<std::string_view, kFunctionCount> kFunctionNames = {
    "None",          "VFO key",        "Function key",   "Monitor",        "Scan",
    "Noise ch tmp remove", "VOX",      "Power",          "Auto contact",   "Work alone",
    "Back Light",    "Encrypt",        "Talk around",    "Reverse freq",   "Msg",
    "Contact",       "GPS Msg",        "Codec",          "1750 signal",    "One key call 1",
    "One key call 2", "One key call 3", "One key call 4", "One key call 5", "Channel type",
    "Stun",          "Wake",
};
constexpr int kNoneAlias = 27;  // decodes as "None"

// The functions the lists offer, in list order, with their codes.
constexpr std::string_view kListed[] = {
    "None",           "VFO key",        "Function key",   "Monitor",        "Scan",
    "Power",          "Auto contact",   "Back Light",     "Encrypt",        "Talk around",
    "Reverse freq",   "Msg",            "Contact",        "GPS Msg",        "1750 signal",
    "One key call 1", "One key call 2", "One key call 3", "One key call 4", "One key call 5",
    "Channel type",
};
constexpr int kListedCodes[] = {0,  1,  2,  3,  4,  7,  8,  10, 11, 12, 13,
                                14, 15, 16, 18, 19, 20, 21, 22, 23, 24};
constexpr int kMonitorEntry = 3;
constexpr int kNoneEntry = 0;

constexpr int kLongKeyTimeAt = off::kSideKeys;       // 0x1440
constexpr int kFirstPressAt = off::kSideKeys + 2;    // 0x1442
constexpr int kLongKeyTimeDefault = 10;

constexpr std::string_view kPressKeys[kSideKeyCount][2] = {
    {"p0Short", "p0Long"}, {"p1Short", "p1Long"}, {"p2Short", "p2Long"},
    {"p3Short", "p3Long"}, {"p4Short", "p4Long"},
};

// Load and store defaults per key: {short load, short store, long load, long store}.
constexpr int kDefaults[kSideKeyCount][4] = {
    {2, 2, 0, 2},  // P0: "Function key"; the long press stores "Function key" too
    {0, 0, 0, 0},  // P1
    {1, 1, 0, 0},  // P2: "VFO key"
    {4, 4, 0, 4},  // P3: "Scan"
    {3, 3, 0, 3},  // P4: "Monitor"
};

constexpr int EntryOfCode(int code)
{
    for (int i = 0; i < static_cast<int>(std::size(kListedCodes)); ++i) {
        if (kListedCodes[i] == code)
            return i;
    }
    return -1;
}

constexpr int PressAt(int key, bool longPress) { return kFirstPressAt + 2 * key + (longPress ? 1 : 0); }

constexpr Field Press(int key, bool longPress)
{
    const int d = kDefaults[key][longPress ? 2 : 0];
    return valuedChoice(kPressKeys[key][longPress ? 1 : 0], longPress ? "Long press" : "Short press",
                        at(PressAt(key, longPress)), kListed, kListedCodes, EntryOfCode(d),
                        kDefaults[key][longPress ? 3 : 1]);
}

constexpr NumberSpec kLongKeyTimeSpec{.min = 5, .max = 25, .decimals = 1};

constexpr Field kFields[] = {
    number(kLongKeyTime, "Long key time (s)", at(kLongKeyTimeAt), kLongKeyTimeSpec, 3),
    Press(0, false), Press(0, true), Press(1, false), Press(1, true), Press(2, false),
    Press(2, true),  Press(3, false), Press(3, true), Press(4, false), Press(4, true),
};

// The list entry a stored code shows: 27 reads as "None", 28 and above as the load default,
// a function the lists do not offer as no entry.
int LoadedEntry(int code, int loadDefault)
{
    if (code == kNoneAlias)
        return kNoneEntry;
    if (code > kNoneAlias)
        return EntryOfCode(loadDefault);
    return EntryOfCode(code);
}

std::string_view PartnerOf(std::string_view key)
{
    for (const auto& pair : kPressKeys) {
        if (key == pair[0])
            return pair[1];
        if (key == pair[1])
            return pair[0];
    }
    return {};
}

void AfterLoad(FormState& form, const Codeplug& image)
{
    // A time outside the range is replaced by 1.0 s rather than pulled to the nearer end.
    const int time = image.byte(kLongKeyTimeAt);
    const NumberSpec& spec = form.field(kLongKeyTime).number;
    form.state(kLongKeyTime).text =
        FormatNumber(spec, time < spec.min || time > spec.max ? kLongKeyTimeDefault : time);
    for (int key = 0; key < kSideKeyCount; ++key) {
        for (const bool longPress : {false, true}) {
            const int code = image.byte(PressAt(key, longPress));
            form.state(kPressKeys[key][longPress ? 1 : 0]).choice =
                LoadedEntry(code, kDefaults[key][longPress ? 2 : 0]);
        }
        PairMonitor(form, kPressKeys[key][0]);
    }
}

void AfterEdit(FormState& form, std::string_view key)
{
    if (!PartnerOf(key).empty())
        PairMonitor(form, key);
}

void BeforeStore(FormState& form, const Codeplug&)
{
    FieldState& time = form.state(kLongKeyTime);
    if (time.text.empty())
        time.text = FormatNumber(form.field(kLongKeyTime).number, kLongKeyTimeDefault);
    // A press with nothing chosen stores its store default, which is "Monitor" for both
    // presses of P4: the pairing runs over it as the next load would, so what is written
    // keeps "Monitor" on both presses or on neither, and a second open and close agrees.
    for (int key = 0; key < kSideKeyCount; ++key) {
        bool filled = false;
        for (const bool longPress : {false, true}) {
            FieldState& press = form.state(kPressKeys[key][longPress ? 1 : 0]);
            if (press.choice < 0) {
                press.choice = EntryOfCode(kDefaults[key][longPress ? 3 : 1]);
                filled = true;
            }
        }
        if (filled)
            PairMonitor(form, kPressKeys[key][0]);
    }
}

constexpr PageDef kPage{kFields, 0, {.afterLoad = AfterLoad, .afterEdit = AfterEdit, .beforeStore = BeforeStore}};

}  // namespace

std::string_view KeyFunctionName(int code)
{
    if (code == kNoneAlias)
        return kFunctionNames[0];
    if (code < 0 || code >= kFunctionCount)
        return {};
    return kFunctionNames[static_cast<std::size_t>(code)];
}

bool IsKeyFunctionListed(int code) { return EntryOfCode(code) >= 0; }

std::string SideKeyField(int key, bool longPress) { return std::string(kPressKeys[key][longPress ? 1 : 0]); }

PressDefaults SideKeyDefaults(int key, bool longPress)
{
    return {kDefaults[key][longPress ? 2 : 0], kDefaults[key][longPress ? 3 : 1]};
}

const PageDef& SideKeyPage() { return kPage; }

void PairMonitor(FormState& form, std::string_view changed)
{
    const std::string_view partner = PartnerOf(changed);
    if (partner.empty())
        return;
    if (form.state(changed).choice == kMonitorEntry)
        form.state(partner).choice = kMonitorEntry;
    else if (form.state(partner).choice == kMonitorEntry)
        form.state(partner).choice = kNoneEntry;
}

}  // namespace dpmr::settings
