/*
 * Builds the info overview. It loads the channel table and copies the cells of each non-empty row,
 * then walks the contact list. Position counts contacts in walk order, while slot keeps the number
 * that channels refer to.
 */
#include "operations/summary.h"

#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "values/contacts.h"

namespace dpmr {

CodeplugSummary SummarizeCodeplug(const Codeplug& image)
{
    CodeplugSummary summary;
    summary.band = ReadBandLimits(image);

    ChannelTable table;
    table.LoadTable(image);
    // at() checks the table's selection index and throws std::out_of_range if it lies outside the
    // entries.
    summary.range = table.rangeEntries().at(static_cast<std::size_t>(table.rangeSelection()));
    for (int n = 1; n <= kTableChannels; ++n) {
        if (table.isRowEmpty(n))
            continue;
        summary.channels.push_back({n, table.cell(n, col::kRx), table.cell(n, col::kTx), table.cell(n, col::kRxTone),
                                    table.cell(n, col::kTxTone), table.cell(n, col::kPower), table.cell(n, col::kScan),
                                    table.cell(n, col::kBandwidth), table.cell(n, col::kType),
                                    table.cell(n, col::kAlias)});
    }

    for (const Contact& c : WalkContacts(image)) {
        ContactSummary listed;
        listed.position = static_cast<int>(summary.contacts.size()) + 1;
        listed.slot = c.slot;
        listed.number = c.number;
        listed.name = c.name;
        const std::string_view type = CallTypeText(c.callType);
        // A call type with no text is still listed with its stored number, such as "unknown type
        // 7".
        listed.type = type.empty() ? "unknown type " + std::to_string(c.callType) : std::string(type);
        summary.contacts.push_back(std::move(listed));
    }
    return summary;
}

}  // namespace dpmr
