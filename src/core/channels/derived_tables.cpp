/*
 * Rebuilds the image's derived channel tables from the channel records and the band limits in
 * force. The valid-channel map, the scan-member map and the cleared byte are reset first. A single
 * pass over the records then sets map bits, counts which contacts channels name and finds the
 * first valid channel. The counts then set each contact's used bit, and a VFO scan that names an
 * unset PMS entry is reset.
 */
#include "channels/derived_tables.h"

#include <array>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "values/channel_record.h"
#include "values/contacts.h"
#include "values/frequency.h"

namespace dpmr {

namespace {

void SetChannelBit(Codeplug& image, int mapOffset, int channel)
{
    // Channel n sits in byte (n-1)/8, bit (n-1)%8 of the map, so channel 10 is byte 1, bit 1.
    image.setBit(mapOffset + (channel - 1) / 8, (channel - 1) % 8, true);
}

// The derived pass counts a PMS entry as set when neither its low nor its high frequency
// has a highest byte of 0xFF or 0.
bool IsPmsEntrySet(const Codeplug& image, int entry)
{
    // Entry n starts kPmsEntrySize*(n-1) bytes into the PMS area, and its high frequency lies 4
    // bytes after its low one.
    const int base = off::kPms + off::kPmsEntrySize * (entry - 1);
    return !IsFrequencyAbsent(image, base) && !IsFrequencyAbsent(image, base + 4);
}

}  // namespace

void RecomputeDerivedChannelTables(Codeplug& image, const BandLimits& band)
{
    image.setBit(off::kBasicFlags, 1, true);
    // Both maps start zeroed, so no bit survives for a channel that has since emptied or left the
    // band.
    image.fill(off::kValidChannelMap, off::kChannelMapSize, 0);
    image.fill(off::kScanMemberMap, off::kChannelMapSize, 0);
    image.setByte(off::kClearedByStore, 0);

    std::array<int, off::kContactCount> uses{};
    int firstValid = 0;
    for (int n = 1; n <= off::kChannelCount; ++n) {
        const int base = ChannelRecordOffset(n);
        // An empty channel's 0xFF byte decodes above every band limit.
        const std::int32_t rx = ReadFrequency(image, base + rec::kRx);
        if (band.contains(rx)) {
            SetChannelBit(image, off::kValidChannelMap, n);
            if (firstValid == 0)
                firstValid = n;
            if (image.bits(base + rec::kFlags16, rec::kScanMask) != 0)
                SetChannelBit(image, off::kScanMemberMap, n);
        }
        const int contact = image.byte(base + rec::kContact);
        // Contact bytes outside 1..kContactCount, such as 0xFF, count for no contact.
        if (contact >= 1 && contact <= off::kContactCount)
            ++uses[static_cast<std::size_t>(contact - 1)];
    }
    for (int k = 0; k < off::kContactCount; ++k) {
        const int typeByte = ContactSlotOffset(k + 1) + contact::kType;
        image.setBit(typeByte, contact::kUsedBit, uses[static_cast<std::size_t>(k)] != 0);
    }
    // When no channel is valid, firstValid stays 0 and the byte is written as 255.
    image.setByte(off::kFirstValidChannel, static_cast<std::uint8_t>(firstValid == 0 ? 255 : firstValid));

    const std::uint8_t vfoScan = image.byte(off::kVfoScan);
    // Values 0x80 to 0x89 name PMS entries through their low seven bits plus one: 0x83 names entry
    // 4. Other values stay as they are.
    if (vfoScan >= 0x80 && vfoScan <= 0x89 && !IsPmsEntrySet(image, (vfoScan & 0x7F) + 1))
        image.setByte(off::kVfoScan, 0);
}

}  // namespace dpmr
