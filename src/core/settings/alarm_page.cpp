/*
 * Describes the alarm settings page as a constant table of fields at offsets from the alarm base,
 * plus two hooks that grey the transmit and receive times while the alarm type is "only whistle".
 * The settings engine reads the table to load, normalise and store each field. AfterLoad sets the
 * greying once the loaded alarm type is known, and AfterEdit sets it again only when the alarm
 * type itself is edited. AlarmPage hands out the single constant page.
 */
#include "settings/alarm_page.h"

#include <string_view>

#include "codeplug/offsets.h"

namespace dpmr::settings {

namespace {

// Every offset in the table is relative to this base, so the block moves as a whole if off::kAlarm
// changes.
constexpr int kA = off::kAlarm;  // 0x14F0

constexpr std::string_view kAlarmTypes[] = {"close", "only whistle", "normal", "secret"};
// Index of "only whistle" in kAlarmTypes; the two must stay in step.
constexpr int kOnlyWhistle = 1;
constexpr std::string_view kIdTypes[] = {"None", "DTMF"};
constexpr std::string_view kProhibitAllow[] = {"prohibit", "allow"};

// A whole number in min..max whose value out of range is replaced by its default.
constexpr NumberSpec Reset(int min, int max, int resetValue)
{
    return {.min = min, .max = max, .policy = Policy::Reset, .resetValue = resetValue};
}

// The reset value 0 is also the special value, so an out-of-range byte resets and then shows as
// "continuous".
constexpr NumberSpec kCycle{
    .min = 0, .max = 255, .policy = Policy::Reset, .resetValue = 0, .word = "continuous", .specialValue = 0};
// 255 lies inside 0..255, so "unlimited" survives normalisation, while only the reset value 10
// replaces bytes out of range.
constexpr NumberSpec kExitDelay{
    .min = 0, .max = 255, .policy = Policy::Reset, .resetValue = 10, .word = "unlimited", .specialValue = 255};
// With a grid and the reset policy, a typed 62 is out of range and resets to 25, while 37 is in
// range and floors to 35.
constexpr NumberSpec kTxInterval{.min = 10, .max = 60, .grid = 5, .policy = Policy::Reset, .resetValue = 25};

constexpr Field kFields[] = {
    // The alarm itself (left column, no group box)
    choice("alarmType", "Alarm type", at(kA + 0x00), kAlarmTypes, 0, 0),
    choice("idType", "ID type", at(kA + 0x01), kIdTypes, 0, 0),
    text("idCode", "ID code", run(kA + 0x08, 8), {8, kDtmfChars, Encoding::Dtmf}),
    number("alarmTime", "Alarm time (s)", at(kA + 0x04), Reset(1, 255, 10), 3),
    number("txTime", "Tx time (s)", at(kA + 0x05), Reset(1, 255, 5), 3),
    number("rxTime", "Rx time (s)", at(kA + 0x06), Reset(1, 255, 8), 3),
    number("cycle", "Cycle", at(kA + 0x07), kCycle, 3),
    // "Auto contact" group
    choice("autoContact", "Auto contact", at(kA + 0x20), kProhibitAllow, 0, 0),
    number("txInterval", "Tx interval (s)", at(kA + 0x21), kTxInterval, 2),
    number("queryInterval", "Query interval (min)", at(kA + 0x22), Reset(1, 10, 1), 2),
    // "Work alone" group, below the shortened window
    hidden(choice("workAlone", "Work alone", at(kA + 0x10), kProhibitAllow, 0, 0)),
    hidden(number("workAloneTime", "Work alone time (min)", at(kA + 0x11), Reset(1, 255, 10), 3)),
    hidden(number("workAlonePreRemind", "Work alone pre-remind (s)", at(kA + 0x12), Reset(0, 255, 10), 3)),
    // "Upside" group, below the shortened window
    hidden(choice("upside", "Upside", at(kA + 0x18), kProhibitAllow, 0, 0)),
    hidden(number("upsideAngle", "Upside angle", at(kA + 0x1E), Reset(0, 90, 30), 2)),
    hidden(number("recoveryAngle", "Recovery angle", at(kA + 0x1F), Reset(0, 90, 60), 2)),
    hidden(number("entryDelay", "Entry delay time (s)", at(kA + 0x19), Reset(1, 60, 10), 2)),
    hidden(number("upsidePrePrompt", "Upside pre-prompt  (s)", at(kA + 0x1A), Reset(0, 59, 5), 2)),
    hidden(number("exitDelay", "Exit delay (s)", at(kA + 0x1B), kExitDelay, 3)),
};

// "only whistle" sounds the alarm without a transmit/receive cycle: its times are greyed.
void ApplyAlarmType(FormState& form)
{
    // Every other alarm type, "close" included, leaves the three fields enabled.
    const bool cycles = form.state("alarmType").choice != kOnlyWhistle;
    for (const std::string_view key : {"txTime", "rxTime", "cycle"})
        form.state(key).enabled = cycles;
}

// Only the loaded alarm type matters here; the image is not read.
void AfterLoad(FormState& form, const Codeplug&) { ApplyAlarmType(form); }

void AfterEdit(FormState& form, std::string_view key)
{
    // Edits to any other field leave the enabled flags as they are.
    if (key == "alarmType")
        ApplyAlarmType(form);
}

// The hooks are how the greying runs at the engine's load and edit steps.
constexpr PageDef kPage{kFields, 0, {.afterLoad = AfterLoad, .afterEdit = AfterEdit}};

}  // namespace

// The page is a constant with static storage, so the returned reference stays valid for the whole
// run.
const PageDef& AlarmPage() { return kPage; }

}  // namespace dpmr::settings
