/*
 * Declares the Tone and Light page as fourteen check boxes, each one bit in the three bytes from
 * off::kToneLight. No rules are set, so the generic page load and store read and write each bit
 * through its own mask.
 */
#include "settings/tone_light_page.h"

#include "codeplug/offsets.h"

namespace dpmr::settings {

namespace {

constexpr int kTones = off::kToneLight;
constexpr int kShock = off::kToneLight + 1;
// The light boxes use masks 0x80 down to 0x08 of this byte, so its low three bits belong to no
// field. In the tone byte, the form order puts the 0x02 box before the 0x08 and 0x04 boxes.
constexpr int kLights = off::kToneLight + 2;

// In form order: the tone boxes from "Tone" down, then the boxes that are never shown.
constexpr Field kFields[] = {
    check("tone", "Tone", bits(kTones, 0x80)),
    check("powerOnTone", "Power on tone", bits(kTones, 0x40)),
    check("callOutTone", "Call out tone", bits(kTones, 0x20)),
    check("lowVoltage", "Low voltage", bits(kTones, 0x10)),
    check("exhaledEndTone", "Exhaled end tone", bits(kTones, 0x02)),
    check("singleCallTone", "Single call tone", bits(kTones, 0x08)),
    check("groupCallTone", "Group call tone", bits(kTones, 0x04)),
    check("callEndTone", "Call end tone", bits(kTones, 0x01)),
    hidden(check("shock", "Shock", bits(kShock, 0x01))),
    hidden(check("light", "Light", bits(kLights, 0x80))),
    hidden(check("txLight", "Tx light", bits(kLights, 0x40))),
    hidden(check("rxLight", "Rx light", bits(kLights, 0x20))),
    hidden(check("scanStateLight", "Scan state light", bits(kLights, 0x10))),
    hidden(check("lowVoltageLight", "Low voltage light", bits(kLights, 0x08))),
};

constexpr PageDef kPage{kFields, 0, {}};

}  // namespace

const PageDef& ToneLightPage() { return kPage; }

}  // namespace dpmr::settings
