// The fill of a new codeplug: all 0xFF, the fixed default bytes below, the same record
// for every channel, the VFO record, then the band limits in force.
//
// Each table lists runs of bytes from a starting offset, in offset order, as they stand
// in the image after New; offsets that no table lists stay 0xFF.
#include "operations/new_codeplug.h"

#include <cstdint>
#include <initializer_list>

#include "codeplug/offsets.h"
#include "values/channel_record.h"

namespace dpmr {

namespace {

struct Run {
    int offset;
    std::initializer_list<std::uint8_t> bytes;
};

// Header area: never sent to the radio, no editor shows it.
const Run kHeader[] = {
    {0x0000, {0x01, 0x00, 0x00, 0x00}},
    {0x0040, {0x00, 0x00, 0x00, 0x00}},
    {0x0048, {0x00, 0x08}},
    {0x004C, {0x00, 0x08, 0x00, 0x08, 0x10}},
    {0x0052, {0x39, 0x39}},
    {0x005C, {0x00, 0x08, 0x00, 0x08, 0x10}},
    {0x0062, {0x39, 0x39}},
    {0x0068, {0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x10, 0x39, 0x20, 0xEA, 0x00, 0x00}},
    {0x0078, {0x10, 0x39}},
    {0x007C, {0x00, 0x08}},
    {0x0080, {0x7F, 0x39, 0x39}},
};

// Every channel record: empty, offset 0.60000 MHz, High power, Scan on, Wide, busy
// lockout on, type Digit, group receive list 1, no contact, no key.
const std::uint8_t kChannelRecord[off::kChannelRecordSize] = {
    0xFF, 0xFF, 0xFF, 0xFF,  // 0-3   Rx frequency: none, the channel is empty
    0xFF, 0xFF, 0xFF, 0xFF,  // 4-7   Tx frequency: none
    0xFF, 0xFF,              // 8-9   Rx tone: none
    0xFF, 0xFF,              // 10-11 Tx tone: none
    0x00, 0x00, 0x06, 0x00,  // 12-15 offset 0.60000 MHz
    0xC1,                    // 16    High, Scan, Wide
    0x00,                    // 17    signal None, PTTID off, not receive-only
    0x41,                    // 18    busy lockout, direction Off, Digit
    0xFF,                    // 19    -
    0x01,                    // 20    group receive list 1
    0xFF, 0xFF, 0xFF,        // 21-23 no contact, no key, -
};

// VFO record (channel record layout) at 0x13A8-0x13BF.
const Run kVfo[] = {
    {0x13B4, {0x00, 0x00, 0x06, 0x00}},  // offset 0.60000 MHz
    {0x13B8, {0xC1, 0x00, 0x41}},        // as channel bytes 16-18
    {0x13BB, {0x00}},                    // VFO scan "1MHz"
    {0x13BC, {0x01}},                    // group receive list 1
    {0x13BF, {0x03}},                    // step 12.5 kHz
};

// Basic, tone and light, side key, menu, scan and alarm settings.
const Run kGeneral[] = {
    {0x1420, {0x05, 0x09, 0x0A, 0x00}},        // SQL 5, saving 1:9, delay 10 s, APO Off
    {0x1427, {0xCE}},                          // STE 240, lamp Off, wired copy bits On
    {0x1428, {0x1E, 0x00}},                    // TOT 30 s
    {0x142A, {0x00, 0x00, 0x00}},              // TOT pre-alert, re-key, reset Off
    {0x1430, {0x00, 0x05, 0x0A}},              // VOX Off, sense 5, delay 1.0 s
    {0x1438, {0xDC, 0x01, 0xF8, 0x00}},        // tones, Shock, lights
    {0x1440, {0x0A}},                          // long key time 1.0 s
    {0x1442, {0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00, 0x03, 0x00}},  // side keys
    {0x1450, {0x0A, 0x00, 0x00, 0x00, 0x01}},  // menu reset 10 s, English, GPS None, contact 1
    {0x14C0, {0x01, 0x00, 0x1E}},              // scan Carrier, tone scan No, stop 3.0 s
    {0x14C4, {0x1E}},                          // resume delay 3.0 s
    {0x14C7, {0x8C, 0x00}},                    // scan tones on, Specified ch; priority None
    {0x14CA, {0x00}},                          // specified channel None
    {0x14F0, {0x00, 0x00}},                    // alarm type close, ID type None
    {0x14F4, {0x0A, 0x05, 0x08, 0x00}},        // alarm 10, Tx 5, Rx 8, cycle 0
    {0x1500, {0x00, 0x0A, 0x0A}},              // work alone prohibit, 10, 10
    {0x1508, {0x00, 0x0A, 0x05, 0x0A}},        // upside prohibit, 10, 5, 10
    {0x150E, {0x1E, 0x3C, 0x00, 0x19, 0x01}},  // angles 30/60, auto contact, 25, 1
};

// dPMR identities and settings, encryption, and contact 1.
const Run kDpmr[] = {
    {0x1518, {0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09}},  // All code 9999999
    {0x1528, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}},  // Radio id 0000001
    {0x1530, {0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x08}},  // Emergency call code 9999998
    {0x1538, {0x05, 0x08, 0x03, 0x00, 0x04, 0x01, 0x02}},  // Stun code 5830412
    {0x1540, {0x07, 0x02, 0x06, 0x01, 0x09, 0x04, 0x05}},  // Active code 7261945
    {0x1549, {0x00, 0x03, 0x04}},                          // pre-carrier 0, group hold 3, single 4
    {0x154F, {0x00}},                                      // AMBE+2C, switches Off, Direct
    {0x1550, {0x00}},                                      // Encrypt off
    {0x1556, {0x00, 0x00}},                                // no keys
    {0x1600, {0x80, 0x16}},                                // contact index 0 -> 0x1680
    {0x1680, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}},  // contact 1 number 0000001
    {0x1687, {0x01}},                                      // contact 1 Group call
    {0x1688, {0x4E, 0x61, 0x6D, 0x65, 0x20, 0x31}},        // contact 1 name "Name 1"
};

// DTMF basic and decode settings.
const Run kDtmf[] = {
    {0x3000, {0x64, 0x01, 0x00, 0x00}},  // speed 100, first delay 100 ms, 0 ms, 0 ms
    {0x3005, {0x00}},                    // PTTID On-line
    {0x3007, {0x01, 0x0A, 0x32}},        // side tone Allow; hold 1.0 s; response wait 5.0 s
    {0x3030, {0x0E, 0x04}},              // group call code "*", remind and response
    {0x3034, {0x0A}},                    // auto reset 10 s
    {0x3037, {0x01}},                    // decode display allow, stun tx inhibit
};

template <std::size_t N>
void WriteRuns(Codeplug& image, const Run (&runs)[N])
{
    for (const Run& run : runs)
        image.setRange(run.offset, std::span<const std::uint8_t>(run.bytes.begin(), run.bytes.size()));
}

}  // namespace

void WriteNewCodeplugDefaults(Codeplug& image, const BandLimits& band)
{
    image.fillAll(0xFF);
    WriteRuns(image, kHeader);
    for (int n = 1; n <= off::kChannelCount; ++n)
        image.setRange(ChannelRecordOffset(n), kChannelRecord);
    WriteRuns(image, kVfo);
    WriteRuns(image, kGeneral);
    WriteRuns(image, kDpmr);
    WriteRuns(image, kDtmf);
    WriteBandLimits(image, band);
}

}  // namespace dpmr
