/*
 * Gathers what an image holds for display: its band limits, the channel table's selected range
 * entry, the cells of each non-empty channel row, and each listed contact with its position, slot,
 * number, name and call type. Channels are read through a ChannelTable loaded from the image;
 * contacts are read straight from their records, in the order ListedContacts gives.
 */
#include "codeplug/summary.h"

#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "codeplug/contact_record.h"
#include "codeplug/offsets.h"

namespace dpmr {

namespace {

std::string ContactNumber(const Codeplug& image, int record)
{
    std::string number;
    for (int i = 0; i < contact::kNumberDigits; ++i) {
        const std::uint8_t b = image.byte(record + i);
        // A byte of 0 to 9 is a digit and 10 shows as '*'; any larger byte ends the number, so
        // bytes 1, 2, 10, 0xFF give "12*".
        if (b > 10)
            break;
        number.push_back(b == 10 ? '*' : static_cast<char>('0' + b));
    }
    return number;
}

std::string ContactType(std::uint8_t typeBits)
{
    switch (typeBits) {
    case 0:
        return "Single call";
    case 1:
        return "Group call";
    case 2:
        return "All call";
    default:
        return "unknown type " + std::to_string(typeBits);
    }
}

}  // namespace

CodeplugSummary SummarizeCodeplug(const Codeplug& image)
{
    CodeplugSummary summary;
    summary.band = ReadBandLimits(image);

    ChannelTable table;
    table.LoadTable(image);
    // at() throws std::out_of_range if the selection is outside the entries.
    summary.range = table.rangeEntries().at(static_cast<std::size_t>(table.rangeSelection()));
    for (int n = 1; n <= kTableChannels; ++n) {
        if (table.isRowEmpty(n))
            continue;
        summary.channels.push_back({n, table.cell(n, col::kRx), table.cell(n, col::kTx), table.cell(n, col::kRxTone),
                                    table.cell(n, col::kTxTone), table.cell(n, col::kPower), table.cell(n, col::kScan),
                                    table.cell(n, col::kBandwidth), table.cell(n, col::kType),
                                    table.cell(n, col::kAlias)});
    }

    for (const int record : ListedContacts(image)) {
        ContactSummary listed;
        listed.position = static_cast<int>(summary.contacts.size()) + 1;
        // Slot counts records from 1, so a record at 0x1690 gives 0x10 / 16 + 1 = 2.
        listed.slot = (record - off::kContacts) / off::kContactRecordSize + 1;
        listed.number = ContactNumber(image, record);
        listed.name = image.text(record + contact::kName, contact::kNameChars);
        listed.type = ContactType(image.bits(record + contact::kType, contact::kTypeMask));
        summary.contacts.push_back(std::move(listed));
    }
    return summary;
}

}  // namespace dpmr
