// Reading channel lists: the CSV records, the header's columns and each row's values as the
// channel table takes them.
#include "channels/channel_csv.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "channels/channel_csv_columns.h"
#include "codeplug/offsets.h"
#include "values/csv_records.h"
#include "values/decimal.h"
#include "values/frequency.h"
#include "values/tone.h"

namespace dpmr {

using namespace csv;

namespace {

using Record = CsvRecord;

// Where each known column sits in a record; -1 when the file has no such column.
using ColumnMap = std::array<int, kColumnCount>;

std::optional<ColumnMap> MapHeader(const std::vector<std::string>& header)
{
    ColumnMap map;
    map.fill(-1);
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = Trim(header[i]);
        for (int c = 0; c < kColumnCount; ++c) {
            if (map[static_cast<std::size_t>(c)] < 0 && EqualNoCase(name, kColumns[c]))
                map[static_cast<std::size_t>(c)] = static_cast<int>(i);
        }
    }
    if (map[kFrequency] < 0)
        return std::nullopt;
    return map;
}

ColumnMap StandardMap()
{
    ColumnMap map;
    for (int c = 0; c < kColumnCount; ++c)
        map[static_cast<std::size_t>(c)] = c;
    return map;
}

struct Refusal {
    std::string reason;
};

std::string Quoted(std::string_view value)
{
    return QuotedForMessage(value);
}

// A whole number and nothing else.
std::optional<long> WholeNumber(std::string_view text)
{
    text = Trim(text);
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A plain decimal number ("5", " 0.6 ", "446,00625"): digits with at most one decimal point,
// written '.' or ',' (spreadsheets in most of Europe write a decimal comma). The text with
// '.' as its point, or nullopt when it is no such number.
std::optional<std::string> DecimalNumber(std::string_view text)
{
    text = Trim(text);
    std::string number;
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
            number += c;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            number += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!digit)
        return std::nullopt;
    return number;
}

// A number of MHz as 10 Hz steps.
struct MhzCount {
    std::int32_t count = 0;
    bool finerThanSteps = false;  // it has a digit below 10 Hz that is not 0
};

// A decimal number of MHz ("446.006250", "5", "446,00625"), or nullopt when the text is not
// such a number or is too large for any BCD frequency (above 999.99999 MHz).
std::optional<MhzCount> Megahertz(std::string_view text)
{
    const std::optional<std::string> number = DecimalNumber(text);
    if (!number)
        return std::nullopt;
    const std::size_t point = number->find('.');
    if ((point == std::string::npos ? number->size() : point) > 3)
        return std::nullopt;
    MhzCount mhz;
    mhz.count = TextToFrequency(*number);
    // Five decimals are the 10 Hz steps; a sixth digit and beyond must be 0.
    constexpr std::size_t kStepDecimals = 5;
    mhz.finerThanSteps = point != std::string::npos &&
                         number->find_first_not_of('0', point + 1 + kStepDecimals) != std::string::npos;
    return mhz;
}

// Eight BCD digits of 10 Hz hold at most 999.99999 MHz.
constexpr std::int32_t kMaxFrequency = 99999999;

class RowReader {
public:
    RowReader(const Record& record, const ColumnMap& map, BandLimits band)
        : record_(record), map_(map), band_(band)
    {
    }

    // The field of a column, trimmed; empty when the file has no such column.
    std::string_view field(int column) const
    {
        const int at = map_[static_cast<std::size_t>(column)];
        if (at < 0 || at >= static_cast<int>(record_.fields.size()))
            return {};
        return Trim(record_.fields[static_cast<std::size_t>(at)]);
    }
    bool has(int column) const { return map_[static_cast<std::size_t>(column)] >= 0; }

    std::optional<Refusal> read(ChannelRow& row);
    // What the row's frequencies gave to warn about, once read has taken the row.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    std::optional<Refusal> frequencies(ChannelRow& row);
    std::optional<Refusal> tones(ChannelRow& row);
    std::optional<Refusal> choices(ChannelRow& row);
    std::optional<Refusal> name(ChannelRow& row);

    // A frequency the table shows as it is when a record holds it, but that its editors
    // would move into the band or onto the raster: taken as it is, with a warning, so that a
    // channel read from a radio or another tool comes back exactly as an export wrote it.
    void warnIfEditorsWouldMove(std::int32_t count, std::string_view what)
    {
        std::string why;
        if (!band_.contains(count))
            why = "outside the band " + BandName(band_);
        if (!IsOnRaster(count))
            why += std::string(why.empty() ? "" : " and ") + "off the channel raster (steps of 2.5 or 6.25 kHz)";
        if (!why.empty())
            warnings_.push_back(std::string(what) + " " + Mhz6(count) + " MHz is " + why + "; taken as it is.");
    }

    const Record& record_;
    const ColumnMap& map_;
    BandLimits band_;
    std::vector<std::string> warnings_;
};

std::optional<Refusal> RowReader::read(ChannelRow& row)
{
    // The channel table's new-row values for whatever the file leaves out, but an analog
    // channel type: a file without that column comes from a tool for analog FM radios.
    row.cells[col::kRxTone] = "None";
    row.cells[col::kTxTone] = "None";
    row.cells[col::kPower] = "High";
    row.cells[col::kScan] = "Add";
    row.cells[col::kBandwidth] = "Wide";
    row.cells[col::kType] = "Analog";
    if (auto refusal = frequencies(row))
        return refusal;
    if (auto refusal = tones(row))
        return refusal;
    if (auto refusal = choices(row))
        return refusal;
    return name(row);
}

std::optional<Refusal> RowReader::frequencies(ChannelRow& row)
{
    const std::string_view text = field(kFrequency);
    if (text.empty())
        return Refusal{"the row has no Frequency."};
    const std::optional<MhzCount> rxRead = Megahertz(text);
    if (!rxRead || rxRead->count == 0)
        return Refusal{"Frequency " + Quoted(text) + " is not a frequency in MHz."};
    if (rxRead->finerThanSteps)
        return Refusal{"Frequency " + Quoted(text) + " is finer than the 10 Hz steps the radio keeps."};
    const std::int32_t rx = rxRead->count;
    row.cells[col::kRx] = FrequencyToText(rx);

    const std::string duplex = Lower(field(kDuplex));
    std::int32_t offset = 0;
    if (!field(kOffset).empty()) {
        const std::optional<MhzCount> value = Megahertz(field(kOffset));
        if (!value)
            return Refusal{"Offset " + Quoted(field(kOffset)) + " is not a frequency in MHz."};
        if (value->finerThanSteps)
            return Refusal{"Offset " + Quoted(field(kOffset)) + " is finer than the 10 Hz steps the radio keeps."};
        offset = value->count;
    }
    warnIfEditorsWouldMove(rx, "Frequency");
    std::int32_t tx = rx;
    if (duplex.empty()) {
        row.cells[col::kTx] = row.cells[col::kRx];
        return std::nullopt;
    }
    if (duplex == "off") {
        row.cells[col::kTx].clear();
        return std::nullopt;
    }
    if (duplex == "+")
        tx = rx + offset;
    else if (duplex == "-")
        tx = rx - offset;
    else if (duplex == "split")
        tx = offset;
    else
        return Refusal{"Duplex " + Quoted(field(kDuplex)) + " is not one of \"\", \"+\", \"-\", \"split\", \"off\"."};
    if (tx <= 0 || tx > kMaxFrequency)
        return Refusal{"Duplex " + Quoted(field(kDuplex)) + " with Offset " + Quoted(field(kOffset)) +
                       " gives no Tx frequency from 0 to 999.99999 MHz."};
    warnIfEditorsWouldMove(tx, "The Tx frequency");
    row.cells[col::kTx] = FrequencyToText(tx);
    return std::nullopt;
}

// A CTCSS column's value as the table's tone text, or nullopt.
std::optional<std::string> CtcssText(std::string_view value)
{
    // Only a number: "D23" and the like are no CTCSS tone.
    const std::optional<std::string> number = DecimalNumber(value);
    if (!number)
        return std::nullopt;
    std::string typed = *number;
    if (typed.find('.') == std::string::npos)
        typed += ".0";
    const std::string cleaned = NormalizeToneText(typed);
    if (cleaned.empty() || cleaned == "None")
        return std::nullopt;
    const ToneBytes bytes = EncodeTone(cleaned);
    return DecodeTone(bytes.low, bytes.high);
}

// A DCS code column's value with its polarity letter as the table's tone text, or nullopt.
std::optional<std::string> DcsText(std::string_view code, char polarity)
{
    const std::optional<long> n = WholeNumber(code);
    if (!n || *n < 1 || *n > 777)
        return std::nullopt;
    char typed[16];
    std::snprintf(typed, sizeof typed, "D%03ld%c", *n, polarity == 'R' ? 'I' : 'N');
    const std::string cleaned = NormalizeToneText(typed);
    if (cleaned != typed)
        return std::nullopt;
    return cleaned;
}

std::optional<Refusal> RowReader::tones(ChannelRow& row)
{
    const std::string mode = Lower(field(kTone));
    if (mode.empty())
        return std::nullopt;

    std::string polarity = Lower(field(kDtcsPolarity));
    if (polarity.empty())
        polarity = "nn";
    const auto ctcss = [&](int column, std::string& cell) -> std::optional<Refusal> {
        const std::optional<std::string> text = CtcssText(field(column));
        if (!text)
            return Refusal{std::string(kColumns[column]) + " " + Quoted(field(column)) + " is not a CTCSS tone the radio knows."};
        cell = *text;
        return std::nullopt;
    };
    // which: 0 for the Tx letter of DtcsPolarity, 1 for the Rx letter.
    const auto dcs = [&](int column, int which, std::string& cell) -> std::optional<Refusal> {
        if (polarity.size() != 2 || (polarity[0] != 'n' && polarity[0] != 'r') || (polarity[1] != 'n' && polarity[1] != 'r'))
            return Refusal{"DtcsPolarity " + Quoted(field(kDtcsPolarity)) + " is not two letters N or R."};
        const char letter = polarity[static_cast<std::size_t>(which)] == 'r' ? 'R' : 'N';
        const std::optional<std::string> text = DcsText(field(column), letter);
        if (!text)
            return Refusal{std::string(kColumns[column]) + " " + Quoted(field(column)) + " is not a DCS code the radio knows."};
        cell = *text;
        return std::nullopt;
    };
    std::string& tx = row.cells[col::kTxTone];
    std::string& rx = row.cells[col::kRxTone];

    if (mode == "tone")
        return ctcss(kRToneFreq, tx);
    if (mode == "tsql") {
        auto refusal = ctcss(kCToneFreq, tx);
        rx = tx;
        return refusal;
    }
    if (mode == "dtcs") {
        if (auto refusal = dcs(kDtcsCode, 0, tx))
            return refusal;
        return dcs(kDtcsCode, 1, rx);
    }
    if (mode != "cross")
        return Refusal{"Tone " + Quoted(field(kTone)) + " is not one of \"\", \"Tone\", \"TSQL\", \"DTCS\", \"Cross\"."};

    const std::string cross = Lower(field(kCrossMode));
    const std::size_t arrow = cross.find("->");
    const std::string from = arrow == std::string::npos ? std::string() : cross.substr(0, arrow);
    const std::string to = arrow == std::string::npos ? std::string() : cross.substr(arrow + 2);
    const bool known = arrow != std::string::npos && (from.empty() || from == "tone" || from == "dtcs") &&
                       (to.empty() || to == "tone" || to == "dtcs") && !(from.empty() && to.empty());
    if (!known)
        return Refusal{"CrossMode " + Quoted(field(kCrossMode)) + " is not a cross mode this radio has."};
    if (from == "tone") {
        if (auto refusal = ctcss(kRToneFreq, tx))
            return refusal;
    } else if (from == "dtcs") {
        if (auto refusal = dcs(kDtcsCode, 0, tx))
            return refusal;
    }
    if (to == "tone")
        return ctcss(kCToneFreq, rx);
    if (to == "dtcs")
        return dcs(kRxDtcsCode, 1, rx);
    return std::nullopt;
}

std::optional<Refusal> RowReader::choices(ChannelRow& row)
{
    if (const std::string mode = Lower(field(kMode)); !mode.empty()) {
        if (mode == "fm")
            row.cells[col::kBandwidth] = "Wide";
        else if (mode == "nfm")
            row.cells[col::kBandwidth] = "Narrow";
        else
            return Refusal{"Mode " + Quoted(field(kMode)) + " is not FM or NFM."};
    }
    if (const std::string skip = Lower(field(kSkip)); !skip.empty()) {
        if (skip == "s")
            row.cells[col::kScan] = "Del";
        else if (skip != "p")
            return Refusal{"Skip " + Quoted(field(kSkip)) + " is not \"\", \"S\" or \"P\"."};
    }
    if (const std::string power = Lower(field(kPower)); !power.empty()) {
        if (power == "high" || power == "low") {
            row.cells[col::kPower] = power == "high" ? "High" : "Low";
        } else {
            // A wattage, "W" optional: the nearer of the two levels, High when halfway.
            const std::optional<std::string> number =
                DecimalNumber(power.back() == 'w' ? std::string_view(power).substr(0, power.size() - 1) : power);
            if (!number)
                return Refusal{"Power " + Quoted(field(kPower)) + " is not a wattage, High or Low."};
            const double watts = LeadingNumber(number->c_str());
            row.cells[col::kPower] = 2 * watts < kLowPowerWatts + kHighPowerWatts ? "Low" : "High";
        }
    }
    if (const std::string_view type = field(kChannelType); !type.empty()) {
        const auto entries = ChoiceEntries(col::kType);
        const auto match = std::find_if(entries.begin(), entries.end(),
                                        [&](std::string_view entry) { return EqualNoCase(entry, type); });
        if (match == entries.end())
            return Refusal{"ChannelType " + Quoted(type) + " is not Analog, Digit, Mixed(Digit) or Mixed(Analog)."};
        row.cells[col::kType] = std::string(*match);
    }
    return std::nullopt;
}

std::optional<Refusal> RowReader::name(ChannelRow& row)
{
    const int at = map_[kName];
    // The name is taken as written, outer spaces included: they are part of the alias.
    const std::string_view text =
        at < 0 || at >= static_cast<int>(record_.fields.size()) ? std::string_view() : record_.fields[static_cast<std::size_t>(at)];
    for (const char c : text) {
        if (c < ' ' || c > '~')
            return Refusal{"Name " + Quoted(text) + " holds characters other than plain ASCII letters, digits and signs."};
    }
    if (text.size() > static_cast<std::size_t>(off::kAliasMaxChars))
        return Refusal{"Name " + Quoted(text) + " is longer than " + std::to_string(off::kAliasMaxChars) + " characters."};
    row.cells[col::kAlias] = std::string(text);
    return std::nullopt;
}

}  // namespace

ChannelCsvImport ParseChannelCsv(std::string_view text, BandLimits band, CsvLocations locations)
{
    ChannelCsvImport result;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<Record> records = SplitCsvRecords(text, DetectCsvSeparator(text));
    if (records.empty()) {
        result.error = "The text holds no channels.";
        return result;
    }
    ColumnMap map;
    std::size_t first = 1;
    if (!records.front().refusal.empty() && records.front().line == 1) {
        result.error = "Line 1: " + records.front().refusal;
        return result;
    }
    if (const std::optional<ColumnMap> header = MapHeader(records.front().fields)) {
        map = *header;
    } else if (locations == CsvLocations::Ignore) {
        map = StandardMap();
        first = 0;
    } else {
        result.error = "This is not a channel list: its first line names no \"Frequency\" column.";
        return result;
    }
    if (locations == CsvLocations::Use && map[kLocation] < 0) {
        result.error = "This channel list has no \"Location\" column, so no row says which channel it is.";
        return result;
    }

    std::array<int, kTableChannels + 1> lineOf{};
    for (std::size_t i = first; i < records.size(); ++i) {
        const Record& record = records[i];
        if (!record.refusal.empty()) {
            result.refused.push_back({record.line, record.refusal});
            continue;
        }
        RowReader reader(record, map, band);
        ChannelCsvRow row;
        row.line = record.line;
        if (locations == CsvLocations::Use) {
            const std::string_view location = reader.field(kLocation);
            const std::optional<long> n = WholeNumber(location);
            if (!n || *n < 1 || *n > kTableChannels) {
                result.refused.push_back({record.line, "Location " + Quoted(location) + " is not a channel number from 1 to " +
                                                           std::to_string(kTableChannels) + "."});
                continue;
            }
            row.channel = static_cast<int>(*n);
            if (const int earlier = lineOf[static_cast<std::size_t>(row.channel)]) {
                result.refused.push_back({record.line, "Channel " + std::to_string(row.channel) +
                                                           " is already given on line " + std::to_string(earlier) + "."});
                continue;
            }
        }
        if (const std::optional<Refusal> refusal = reader.read(row.row)) {
            result.refused.push_back({record.line, refusal->reason});
            continue;
        }
        if (row.channel > 0)
            lineOf[static_cast<std::size_t>(row.channel)] = record.line;
        const std::string channel = row.channel > 0 ? "Channel " + std::to_string(row.channel) + ": " : std::string();
        for (const std::string& warning : reader.warnings())
            result.warnings.push_back({record.line, channel + warning});
        result.rows.push_back(std::move(row));
    }
    return result;
}

TextFileRead ReadChannelCsvFile(const std::string& path) { return ReadTextFile(path, "a channel list"); }

}  // namespace dpmr
