/*
 * Finds channel and alias records by 1-based channel number, and reads, clears and writes them
 * through the Codeplug accessors.
 */
#include "values/channel_record.h"

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"

namespace dpmr {

// Channel 1 starts the table. For example, channel 3 begins two records in.
int ChannelRecordOffset(int channel) { return off::kChannels + off::kChannelRecordSize * (channel - 1); }

int AliasOffset(int channel) { return off::kAliases + off::kAliasSize * (channel - 1); }

bool IsChannelEmpty(const Codeplug& image, int channel)
{
    // Only the fourth Rx byte is read to decide whether a channel is empty.
    return image.byte(ChannelRecordOffset(channel) + rec::kRx + 3) == 0xFF;
}

void ClearChannelRecord(Codeplug& image, int channel)
{
    const int base = ChannelRecordOffset(channel);
    // The fill comes first because it overwrites the whole record. The offset and the three flag
    // bytes are then set over it.
    image.fill(base, off::kChannelRecordSize, 0xFF);
    image.setBcdFreq(base + rec::kOffset, 60000);
    image.setByte(base + rec::kFlags16, 0xC1);
    image.setByte(base + rec::kFlags17, 0x00);
    image.setByte(base + rec::kFlags18, 0x41);
}

std::string ReadAlias(const Codeplug& image, int channel)
{
    return image.text(AliasOffset(channel), off::kAliasMaxChars);
}

void WriteAlias(Codeplug& image, int channel, std::string_view alias)
{
    image.setText(AliasOffset(channel), off::kAliasSize, alias, off::kAliasMaxChars);
}

}  // namespace dpmr
