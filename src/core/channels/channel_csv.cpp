#include "channels/channel_csv.h"

#include <string>

#include "channels/channel_csv_columns.h"
#include "values/csv_records.h"
#include "values/frequency.h"
#include "values/tone.h"

namespace dpmr {

using namespace csv;

namespace {

// What the exchange format writes in tone columns a row does not use.
constexpr std::string_view kUnusedCtcss = "88.5";
constexpr std::string_view kUnusedDcs = "023";
constexpr std::string_view kUnusedCrossMode = "Tone->Tone";
// A Tx frequency further than this from Rx is written as a split, not as a shift.
constexpr std::int32_t kMaxShift = 5000000;  // 50 MHz in 10 Hz steps

// A tone cell as the bytes the store writes for it.
struct Tone {
    enum Kind { None, Ctcss, Dcs } kind = None;
    std::string ctcss;   // "88.5"
    std::string code;    // "023"
    char polarity = 'N'; // 'N' or 'R' (the table's "I")
};

Tone ToneOf(const std::string& cell)
{
    const ToneBytes bytes = EncodeTone(cell);
    Tone tone;
    // The table shows a high byte of 0x00 as "None" too.
    if (bytes.high == 0xFF || bytes.high == 0x00)
        return tone;
    const std::string text = DecodeTone(bytes.low, bytes.high);
    if (bytes.high >= 0x80) {
        tone.kind = Tone::Dcs;
        tone.code = text.substr(1, text.size() - 2);
        tone.polarity = text.back() == 'I' ? 'R' : 'N';
    } else {
        tone.kind = Tone::Ctcss;
        tone.ctcss = text;
    }
    return tone;
}

// Tone, rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode, CrossMode of a Tx tone T
// and an Rx tone R:
//   none / none          ""
//   CTCSS T / none       Tone        rToneFreq T
//   CTCSS T = R          TSQL        rToneFreq T, cToneFreq R
//   DCS T = R, same pol. DTCS        DtcsCode T, DtcsPolarity of both
//   anything else        Cross       CrossMode says which columns hold T and R
struct ToneColumns {
    std::string mode;
    std::string rTone{kUnusedCtcss}, cTone{kUnusedCtcss};
    std::string dtcs{kUnusedDcs}, rxDtcs{kUnusedDcs};
    std::string polarity = "NN";
    std::string cross{kUnusedCrossMode};
};

ToneColumns ToneColumnsOf(const Tone& tx, const Tone& rx)
{
    ToneColumns out;
    out.polarity = {tx.kind == Tone::Dcs ? tx.polarity : 'N', rx.kind == Tone::Dcs ? rx.polarity : 'N'};
    if (tx.kind == Tone::None && rx.kind == Tone::None)
        return out;
    if (tx.kind == Tone::Ctcss && rx.kind == Tone::None) {
        out.mode = "Tone";
        out.rTone = tx.ctcss;
        return out;
    }
    if (tx.kind == Tone::Ctcss && rx.kind == Tone::Ctcss && tx.ctcss == rx.ctcss) {
        out.mode = "TSQL";
        out.rTone = tx.ctcss;
        out.cTone = rx.ctcss;
        return out;
    }
    if (tx.kind == Tone::Dcs && rx.kind == Tone::Dcs && tx.code == rx.code && tx.polarity == rx.polarity) {
        out.mode = "DTCS";
        out.dtcs = tx.code;
        return out;
    }
    out.mode = "Cross";
    std::string from, to;
    if (tx.kind == Tone::Ctcss) {
        from = "Tone";
        out.rTone = tx.ctcss;
    } else if (tx.kind == Tone::Dcs) {
        from = "DTCS";
        out.dtcs = tx.code;
    }
    if (rx.kind == Tone::Ctcss) {
        to = "Tone";
        out.cTone = rx.ctcss;
    } else if (rx.kind == Tone::Dcs) {
        to = "DTCS";
        out.rxDtcs = rx.code;
    }
    out.cross = from + "->" + to;
    return out;
}

// The Power column's value: "5W".
std::string Watts(int watts)
{
    return std::to_string(watts) + "W";
}

void AppendRow(std::string& out, const ChannelTable& table, int channel, std::string_view newline)
{
    const std::int32_t rx = TextToFrequency(table.cell(channel, col::kRx));
    const std::string& txCell = table.cell(channel, col::kTx);
    const std::int32_t tx = TextToFrequency(txCell);

    std::string duplex, offset = Mhz6(0);
    if (txCell.empty() || tx == 0) {
        duplex = "off";
    } else if (tx != rx) {
        const std::int32_t shift = tx > rx ? tx - rx : rx - tx;
        if (shift <= kMaxShift) {
            duplex = tx > rx ? "+" : "-";
            offset = Mhz6(shift);
        } else {
            duplex = "split";
            offset = Mhz6(tx);
        }
    }
    const ToneColumns tones =
        ToneColumnsOf(ToneOf(table.cell(channel, col::kTxTone)), ToneOf(table.cell(channel, col::kRxTone)));

    const std::string fields[kColumnCount] = {
        std::to_string(channel),
        table.cell(channel, col::kAlias),
        Mhz6(rx),
        duplex,
        offset,
        tones.mode,
        tones.rTone,
        tones.cTone,
        tones.dtcs,
        tones.polarity,
        tones.rxDtcs,
        tones.cross,
        table.cell(channel, col::kBandwidth) == "Narrow" ? "NFM" : "FM",
        "12.50",
        table.cell(channel, col::kScan) == "Del" ? "S" : "",
        Watts(table.cell(channel, col::kPower) == "High" ? kHighPowerWatts : kLowPowerWatts),
        "", "", "", "", "",
        table.cell(channel, col::kType),
    };
    for (int i = 0; i < kColumnCount; ++i) {
        if (i > 0)
            out += ',';
        out += CsvField(fields[i]);
    }
    out += newline;
}

}  // namespace

std::span<const std::string_view> ChannelCsvColumns()
{
    return kColumns;
}

ChannelCsvExport ExportChannelCsv(const ChannelTable& table, std::span<const int> channels, std::string_view newline)
{
    ChannelCsvExport out;
    for (int c = 0; c < kColumnCount; ++c) {
        if (c > 0)
            out.text += ',';
        out.text += kColumns[c];
    }
    out.text += newline;
    for (const int channel : channels) {
        if (channel < 1 || channel > kTableChannels)
            continue;
        if (table.isRowUndecodable(channel)) {
            out.keptAsIs.push_back(channel);
            continue;
        }
        if (table.isRowEmpty(channel))
            continue;
        AppendRow(out.text, table, channel, newline);
        ++out.written;
    }
    return out;
}

ChannelCsvExport ExportChannelCsv(const ChannelTable& table, std::string_view newline)
{
    std::vector<int> all(kTableChannels);
    for (int ch = 1; ch <= kTableChannels; ++ch)
        all[static_cast<std::size_t>(ch - 1)] = ch;
    return ExportChannelCsv(table, all, newline);
}

}  // namespace dpmr
