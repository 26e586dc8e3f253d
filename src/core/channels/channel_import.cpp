#include "channels/channel_import.h"

#include "channels/channel_table.h"
#include "channels/derived_tables.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "values/channel_record.h"

namespace dpmr {

void ImportChannelRows(Codeplug& image, std::span<const ChannelCsvRow> rows)
{
    if (rows.empty())
        return;
    // The table writes the rows; only the named channels are taken from what it stored, since
    // its store also mends every other record (an empty channel's bytes, the band limits).
    Codeplug stored = image;
    ChannelTable table;
    table.LoadTable(stored);
    for (const ChannelCsvRow& row : rows)
        table.setRow(row.channel, row.row);
    table.StoreTable(stored);
    const auto take = [&](int offset, int length) { image.setRange(offset, stored.range(offset, length)); };
    for (const ChannelCsvRow& row : rows) {
        take(ChannelRecordOffset(row.channel), off::kChannelRecordSize);
        take(AliasOffset(row.channel), off::kAliasSize);
    }
    RecomputeDerivedChannelTables(image, table.band());
}

}  // namespace dpmr
