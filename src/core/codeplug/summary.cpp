#include "codeplug/summary.h"

#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"

namespace dpmr {

namespace {

constexpr int kContactNumberDigits = 7;
constexpr int kContactTypeByte = 7;
constexpr int kContactName = 8;
constexpr int kContactNameChars = 8;
constexpr int kLastContactRecord = off::kContactsEnd - off::kContactRecordSize;  // 0x1A70

std::string ContactNumber(const Codeplug& image, int record)
{
    std::string number;
    for (int i = 0; i < kContactNumberDigits; ++i) {
        const std::uint8_t b = image.byte(record + i);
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
    summary.range = table.rangeEntries().at(static_cast<std::size_t>(table.rangeSelection()));
    for (int n = 1; n <= kTableChannels; ++n) {
        if (table.isRowEmpty(n))
            continue;
        summary.channels.push_back({n, table.cell(n, col::kRx), table.cell(n, col::kTx), table.cell(n, col::kRxTone),
                                    table.cell(n, col::kTxTone), table.cell(n, col::kPower), table.cell(n, col::kScan),
                                    table.cell(n, col::kBandwidth), table.cell(n, col::kType),
                                    table.cell(n, col::kAlias)});
    }

    for (int i = 0; i < off::kContactCount; ++i) {
        const int record = image.word(off::kContactIndex + 2 * i);
        if (record < off::kContacts || record > kLastContactRecord)
            break;
        ContactSummary contact;
        contact.position = i + 1;
        contact.slot = (record - off::kContacts) / off::kContactRecordSize + 1;
        contact.number = ContactNumber(image, record);
        contact.name = image.text(record + kContactName, kContactNameChars);
        contact.type = ContactType(image.bits(record + kContactTypeByte, 0x03));
        summary.contacts.push_back(std::move(contact));
    }
    return summary;
}

}  // namespace dpmr
