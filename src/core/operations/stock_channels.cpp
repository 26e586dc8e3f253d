#include "operations/stock_channels.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "operations/new_codeplug.h"
#include "operations/write_preparation.h"
#include "values/channel_record.h"
#include "values/frequency.h"

namespace dpmr {

namespace {

// PMR446 analog channels: 12.5 kHz apart from 446.00625 MHz (10 Hz steps).
constexpr std::int32_t kPmr446First = 44600625;
constexpr std::int32_t kPmr446Spacing = 1250;
constexpr int kPmr446Channels = 16;

std::vector<ChannelRow> Pmr446Rows()
{
    std::vector<ChannelRow> rows;
    for (int n = 0; n < kPmr446Channels; ++n) {
        ChannelRow row;
        const std::string frequency = FrequencyToText(kPmr446First + n * kPmr446Spacing);
        row.cells[col::kRx] = frequency;
        row.cells[col::kTx] = frequency;
        row.cells[col::kRxTone] = "None";
        row.cells[col::kTxTone] = "None";
        // The licence-free service allows far less power than the radio's High.
        row.cells[col::kPower] = "Low";
        row.cells[col::kScan] = "Add";
        row.cells[col::kBandwidth] = "Narrow";
        row.cells[col::kType] = "Analog";
        row.cells[col::kAlias] = "PMR " + std::to_string(n + 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

const StockSet kSets[] = {
    {"pmr446", "PMR446: 16 analog channels",
     "The 16 analog PMR446 channels, 446.00625 to 446.19375 MHz in 12.5 kHz steps: Narrow, Analog, "
     "Low power, no tones, named \"PMR 1\" to \"PMR 16\". In a 400-470 MHz codeplug.",
     kStartupBand, Pmr446Rows},
};

}  // namespace

std::span<const StockSet> StockSets()
{
    return kSets;
}

const StockSet* FindStockSet(std::string_view name)
{
    const auto same = [&](const StockSet& set) {
        return std::equal(set.name.begin(), set.name.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    const auto* found = std::find_if(std::begin(kSets), std::end(kSets), same);
    return found == std::end(kSets) ? nullptr : found;
}

Codeplug StockCodeplug(const StockSet& set)
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, set.band);
    ChannelTable table;
    table.LoadTable(image);
    std::vector<ChannelRow> rows = set.rows();
    rows.resize(std::min(rows.size(), static_cast<std::size_t>(kTableChannels)));
    for (std::size_t i = 0; i < rows.size(); ++i)
        table.setRow(static_cast<int>(i) + 1, rows[i]);
    table.StoreTable(image);
    // The set's channels name no group receive list or key. (A new codeplug's records name
    // group receive list 1, which it leaves without members.)
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int base = ChannelRecordOffset(static_cast<int>(i) + 1);
        for (const int at : {rec::kGroupList, rec::kKey})
            image.setByte(base + at, 0);
    }
    // Settled as an Open and a Save leave it (the contact and group list checks, the table
    // store): no contact named (0xFF), the VFO's reference to the empty group receive list
    // dropped. So a stock codeplug opened and saved stays byte for byte what it was.
    PrepareImageForWrite(image);
    return image;
}

}  // namespace dpmr
