/*
 * Declares the Scan Info dialog as a fixed field table over the scan area with no special rules.
 * The generic page load and store therefore read and write every field, shown or hidden, through
 * its own offset or mask. Each offset already includes off::kScan, which is why the page base is
 * 0.
 */
#include "settings/scan_info_page.h"

#include <string_view>

#include "codeplug/offsets.h"

namespace dpmr::settings {

namespace {

constexpr int kScanMode = off::kScan;
constexpr int kToneScan = off::kScan + 1;
constexpr int kStopTime = off::kScan + 2;
constexpr int kResumeDelay = off::kScan + 4;
// This one flags byte holds four fields through their masks: 0xC0 scan tx channel, 0x01 talk back,
// 0x04 begin tone and 0x08 end tone. Bits outside these masks are left as they are.
constexpr int kFlags = off::kScan + 7;
constexpr int kPriority = off::kScan + 8;
constexpr int kSpecified = off::kScan + 10;

constexpr std::string_view kScanModes[] = {"Time", "Carrier", "Search"};
constexpr std::string_view kToneScanModes[] = {"No", "No pri ch", "limited ch", "all ch"};
constexpr std::string_view kOffOn[] = {"Off", "On"};
constexpr std::string_view kScanTxChannels[] = {"entry ch before scan", "last active ch", "Specified ch"};

constexpr Field kFields[] = {
    choice("scanMode", "Scan mode", at(kScanMode), kScanModes, 1, 0),
    listChoice("priorityChannel", "Priority channel", at(kPriority), ListId::ScanChannels, 0, 0),
    number("stopTime", "Stop time", at(kStopTime), {.min = 5, .max = 100, .grid = 5, .decimals = 1}, 4),
    number("resumeDelay", "Scan tx/rx resume delay time", at(kResumeDelay), {.min = 1, .max = 50, .decimals = 1},
           3),
    hidden(choice("toneScanMode", "Tone scan mode", at(kToneScan), kToneScanModes, 0, 0)),
    hidden(choice("scanTxChannel", "Scan tx channel", bits(kFlags, 0xC0), kScanTxChannels, 2, 0)),
    hidden(listChoice("specifiedChannel", "Specified channel", at(kSpecified), ListId::ChannelsInUse, 0, 0)),
    hidden(choice("talkBack", "Talk back", bits(kFlags, 0x01), kOffOn, 0, 0)),
    hidden(choice("scanBeginTone", "Scan begin tone", bits(kFlags, 0x04), kOffOn, 1, 0)),
    hidden(choice("scanEndTone", "Scan end tone", bits(kFlags, 0x08), kOffOn, 1, 0)),
};

// No hooks are set, so this page has no rules between fields and writes nothing beyond its own
// fields.
constexpr PageDef kPage{kFields, 0, {}};

}  // namespace

const PageDef& ScanInfoPage() { return kPage; }

}  // namespace dpmr::settings
