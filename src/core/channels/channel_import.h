// Putting the rows of a channel list into a codeplug file's image (the command line's
// import-csv), so that channels the list does not name stay as they are, byte for byte.
#pragma once

#include <span>

#include "channels/channel_csv.h"

namespace dpmr {

class Codeplug;

// Writes each row into the channel it names (its Location) as the channel table's store
// writes a row, then derives the tables that follow from the channels (valid-channel and scan
// bit maps, first valid channel, contacts used by a channel; derived_tables.h). Nothing else
// changes: not the other channels' records or aliases, not the band limits. No rows: no change
// at all.
void ImportChannelRows(Codeplug& image, std::span<const ChannelCsvRow> rows);

}  // namespace dpmr
