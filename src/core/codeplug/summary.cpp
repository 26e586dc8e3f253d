#include "codeplug/summary.h"

#include "channels/channel_record.h"
#include "channels/frequency.h"
#include "channels/tone.h"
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

    for (int n = 1; n <= off::kChannelCount; ++n) {
        const int base = ChannelRecordOffset(n);
        if (IsFrequencyAbsent(image, base + rec::kRx))
            continue;
        ChannelSummary channel;
        channel.number = n;
        channel.rx = FrequencyToText(ReadFrequency(image, base + rec::kRx));
        if (!IsFrequencyAbsent(image, base + rec::kTx))
            channel.tx = FrequencyToText(ReadFrequency(image, base + rec::kTx));
        channel.rxTone = DecodeTone(image.byte(base + rec::kRxTone), image.byte(base + rec::kRxTone + 1));
        channel.txTone = DecodeTone(image.byte(base + rec::kTxTone), image.byte(base + rec::kTxTone + 1));
        channel.alias = ReadAlias(image, n);
        summary.channels.push_back(std::move(channel));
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
