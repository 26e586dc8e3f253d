#include "channels/channel_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "channels/derived_tables.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "values/channel_record.h"
#include "values/frequency.h"
#include "values/tone.h"

namespace dpmr {

namespace {

constexpr TableColumn kColumns[col::kCount] = {
    {"Ch", 500},      {"Rx Freq", 1400}, {"Tx Freq", 1400},   {"Rx Tone", 1100},
    {"Tx Tone", 1100}, {"Power", 1100},  {"Scan", 1000},      {"Bandwidth", 1000},
    {"Channel type", 1500}, {"Alias", 1600},
};

constexpr std::string_view kPowerEntries[] = {"Low", "High"};
constexpr std::string_view kScanEntries[] = {"Add", "Del"};
constexpr std::string_view kBandwidthEntries[] = {"Wide", "Narrow"};
constexpr std::string_view kTypeEntries[] = {"Analog", "Digit", "Mixed(Digit)", "Mixed(Analog)"};

constexpr std::uint8_t kPowerHigh = 3;
// An offset above 50 MHz is no repeater offset: the store writes 0.60000 MHz instead.
constexpr std::int64_t kMaxOffset = 5000000;
constexpr std::int32_t kFallbackOffset = 60000;
// Eight BCD digits hold at most 999.99999 MHz. Band-limit bytes that are not valid BCD can
// decode above that; such limits cannot be written back, so they make no band to offer.
constexpr std::int32_t kMaxFrequency = 99999999;
constexpr int kVfoRx = off::kVfo;
constexpr int kVfoTx = off::kVfo + 4;

std::vector<std::string> StandardRangeEntries()
{
    std::vector<std::string> entries;
    for (const Band& band : StandardBands())
        entries.emplace_back(band.name);
    return entries;
}

// Tone cell text: "None" when the high byte is 0x00 or 0xFF.
std::string ToneText(std::uint8_t low, std::uint8_t high)
{
    if (high == 0x00 || high == 0xFF)
        return "None";
    return DecodeTone(low, high);
}

// The tone cell of the record. Bytes that are not valid BCD can decode to a text that stores
// as another tone (a DCS code above 6300 or a CTCSS value that spills into the DCS range);
// such a tone cannot be kept, so it shows as "None", as a tone that cannot be understood.
std::string ToneCellText(const Codeplug& image, int at)
{
    std::string text = ToneText(image.byte(at), image.byte(at + 1));
    const ToneBytes stored = EncodeTone(text);
    if (ToneText(stored.low, stored.high) != text)
        return "None";
    return text;
}

void WriteTone(Codeplug& image, int at, std::string_view text)
{
    const ToneBytes tone = EncodeTone(text);
    image.setByte(at, tone.low);
    image.setByte(at + 1, tone.high);
}

// Index of the choice entry the text names, or -1.
int ChoiceIndex(int column, std::string_view text)
{
    const auto entries = ChoiceEntries(column);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::span<const TableColumn> TableColumns()
{
    return kColumns;
}

std::span<const std::string_view> ChoiceEntries(int column)
{
    switch (column) {
    case col::kPower: return kPowerEntries;
    case col::kScan: return kScanEntries;
    case col::kBandwidth: return kBandwidthEntries;
    case col::kType: return kTypeEntries;
    default: return {};
    }
}

ChannelTable::ChannelTable() : ranges_(StandardRangeEntries())
{
    for (int ch = 1; ch <= kTableChannels; ++ch)
        cells_[static_cast<std::size_t>(ch - 1)][col::kNumber] = std::to_string(ch);
}

const std::string& ChannelTable::cell(int channel, int column) const
{
    return cells_[static_cast<std::size_t>(channel - 1)][static_cast<std::size_t>(column)];
}

void ChannelTable::setCell(int channel, int column, std::string text)
{
    if (column == col::kNumber)
        return;
    const auto row = static_cast<std::size_t>(channel - 1);
    std::string& current = cells_[row][static_cast<std::size_t>(column)];
    if (current == text)
        return;
    current = std::move(text);
    undecodable_[row] = false;
}

bool ChannelTable::isRowUndecodable(int channel) const
{
    return undecodable_[static_cast<std::size_t>(channel - 1)];
}

ChannelRow ChannelTable::row(int channel) const
{
    const auto at = static_cast<std::size_t>(channel - 1);
    ChannelRow row{cells_[at], undecodable_[at]};
    row.cells[col::kNumber].clear();
    return row;
}

void ChannelTable::setRow(int channel, const ChannelRow& row)
{
    const auto at = static_cast<std::size_t>(channel - 1);
    for (int c = col::kRx; c < col::kCount; ++c)
        cells_[at][static_cast<std::size_t>(c)] = row.cells[static_cast<std::size_t>(c)];
    undecodable_[at] = row.undecodable;
}

void ChannelTable::clearRow(int channel)
{
    for (int c = col::kRx; c < col::kCount; ++c)
        setCell(channel, c, {});
}

void ChannelTable::fillNewRow(int channel, const std::string& frequency)
{
    setCell(channel, col::kRx, frequency);
    setCell(channel, col::kTx, frequency);
    setCell(channel, col::kRxTone, "None");
    setCell(channel, col::kTxTone, "None");
    setCell(channel, col::kPower, "High");
    setCell(channel, col::kScan, "Add");
    setCell(channel, col::kBandwidth, "Wide");
    setCell(channel, col::kType, "Digit");
    setCell(channel, col::kAlias, {});
}

void ChannelTable::LoadTable(const Codeplug& image)
{
    band_ = ReadBandLimits(image);
    ranges_ = StandardRangeEntries();
    const auto match = std::find_if(ranges_.begin(), ranges_.end(), [&](const std::string& entry) {
        return ParseBandEntry(entry) == band_;
    });
    if (match != ranges_.end()) {
        rangeSelection_ = static_cast<int>(match - ranges_.begin());
    } else if (band_.lower >= kStepsPerMHz && band_.lower < band_.upper && band_.upper <= kMaxFrequency) {
        // A radio of a band the list does not offer (a read stamps its own limits): offer
        // that band, named by its exact limits ("420.5-450MHz"), so that the next store
        // keeps them instead of writing another band or rounding them to whole MHz.
        ranges_.push_back(BandName(band_));
        rangeSelection_ = static_cast<int>(ranges_.size()) - 1;
    } else {
        // Limits that make no band (blank or garbled bytes): the first entry, as the store
        // will write it; the limits read stay in force until then.
        rangeSelection_ = 0;
    }

    for (int ch = 1; ch <= kTableChannels; ++ch)
        loadRow(image, ch);
}

void ChannelTable::loadRow(const Codeplug& image, int channel)
{
    const int base = ChannelRecordOffset(channel);
    bool& undecodable = undecodable_[static_cast<std::size_t>(channel - 1)];
    // Bytes that are not BCD have no frequency text whose store writes them back; the row is
    // shown without them and its record is kept as it is (set last: setCell clears the flag).
    const bool rxAbsent = IsFrequencyAbsent(image, base + rec::kRx);
    if (rxAbsent || !IsBcdFrequency(image, base + rec::kRx)) {
        clearRow(channel);
        undecodable = !rxAbsent;
        return;
    }
    setCell(channel, col::kRx, FrequencyToText(ReadFrequency(image, base + rec::kRx)));
    // A channel without a Tx frequency (FF FF FF FF, or 0 as the store writes an empty cell)
    // shows an empty cell rather than a meaningless number.
    const auto txBytes = image.range(base + rec::kTx, 4);
    const bool txBlank = std::all_of(txBytes.begin(), txBytes.end(), [](std::uint8_t b) { return b == 0xFF; });
    const bool txReadable = IsBcdFrequency(image, base + rec::kTx);
    const std::int32_t tx = txReadable ? ReadFrequency(image, base + rec::kTx) : 0;
    setCell(channel, col::kTx, tx == 0 ? std::string() : FrequencyToText(tx));
    setCell(channel, col::kRxTone, ToneCellText(image, base + rec::kRxTone));
    setCell(channel, col::kTxTone, ToneCellText(image, base + rec::kTxTone));
    setCell(channel, col::kPower,
            image.bits(base + rec::kFlags16, rec::kPowerMask) == 0 ? "Low" : "High");
    setCell(channel, col::kScan, image.bits(base + rec::kFlags16, rec::kScanMask) ? "Add" : "Del");
    setCell(channel, col::kBandwidth,
            image.bits(base + rec::kFlags16, rec::kNarrowMask) ? "Narrow" : "Wide");
    setCell(channel, col::kType,
            std::string(kTypeEntries[image.bits(base + rec::kFlags18, rec::kChannelTypeMask)]));
    setCell(channel, col::kAlias, ReadAlias(image, channel));
    undecodable = !txBlank && !txReadable;
}

void ChannelTable::StoreTable(Codeplug& image)
{
    if (const std::optional<BandLimits> picked = ParseBandEntry(ranges_[static_cast<std::size_t>(rangeSelection_)])) {
        band_ = *picked;
        WriteBandLimits(image, band_);
    }
    for (int ch = 1; ch <= kTableChannels; ++ch)
        storeRow(image, ch);
    RecomputeDerivedChannelTables(image, band_);
}

void ChannelTable::storeRow(Codeplug& image, int channel) const
{
    if (isRowUndecodable(channel))
        return;
    if (isRowEmpty(channel)) {
        ClearChannelRecord(image, channel);
        return;
    }
    const int base = ChannelRecordOffset(channel);
    const std::int32_t rx = TextToFrequency(cell(channel, col::kRx));
    const std::int32_t tx = TextToFrequency(cell(channel, col::kTx));
    WriteFrequency(image, base + rec::kRx, rx);
    WriteFrequency(image, base + rec::kTx, tx);

    const std::uint8_t direction = rx > tx ? 2 : rx < tx ? 1 : 0;
    image.setBits(base + rec::kFlags18, rec::kDirectionMask, direction);
    const std::int64_t offset = std::llabs(static_cast<std::int64_t>(rx) - tx);
    WriteFrequency(image, base + rec::kOffset,
                   offset > kMaxOffset ? kFallbackOffset : static_cast<std::int32_t>(offset));

    WriteTone(image, base + rec::kRxTone, cell(channel, col::kRxTone));
    WriteTone(image, base + rec::kTxTone, cell(channel, col::kTxTone));
    image.setBits(base + rec::kFlags16, rec::kPowerMask,
                  cell(channel, col::kPower) == "High" ? kPowerHigh : 0);
    image.setBits(base + rec::kFlags16, rec::kScanMask, cell(channel, col::kScan) == "Add" ? 1 : 0);
    image.setBits(base + rec::kFlags16, rec::kNarrowMask,
                  cell(channel, col::kBandwidth) == "Narrow" ? 1 : 0);
    const int type = ChoiceIndex(col::kType, cell(channel, col::kType));
    image.setBits(base + rec::kFlags18, rec::kChannelTypeMask,
                  static_cast<std::uint8_t>(type < 0 ? 0 : type));
    WriteAlias(image, channel, cell(channel, col::kAlias));
}

EditorOpening ChannelTable::OpenEditor(int channel, int column) const
{
    EditorOpening open;
    if (column == col::kNumber)
        return open;
    // An empty row can only be started from its frequency.
    open.column = isRowEmpty(channel) ? col::kRx : column;
    const std::string& text = cell(channel, open.column);
    switch (open.column) {
    case col::kRx:
    case col::kTx:
        open.kind = EditorKind::Frequency;
        open.text = text;
        break;
    case col::kRxTone:
    case col::kTxTone:
        open.kind = EditorKind::ToneList;
        open.text = text;
        break;
    case col::kAlias:
        open.kind = EditorKind::Text;
        open.text = text;
        break;
    default: {
        open.kind = EditorKind::ChoiceList;
        const auto entries = ChoiceEntries(open.column);
        for (const std::string_view entry : entries)
            open.entries.emplace_back(entry);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](std::string_view e) {
            return e.starts_with(text);
        });
        open.selected = match == entries.end() ? 0 : static_cast<int>(match - entries.begin());
        break;
    }
    }
    return open;
}

void ChannelTable::CloseFrequencyEditor(int channel, int column, std::string_view text,
                                        Codeplug& image)
{
    std::int32_t v = TypedTextToFrequency(text);
    if (v != 0)
        v = ApplyChannelRaster(std::clamp(v, band_.lower, std::max(band_.lower, band_.upper)));
    const std::string newText = v == 0 ? std::string() : FrequencyToText(v);

    if (column == col::kTx) {
        setCell(channel, col::kTx, isRowEmpty(channel) ? std::string() : newText);
        return;
    }
    if (newText.empty()) {
        const bool wasFilled = !isRowEmpty(channel);
        clearRow(channel);
        if (wasFilled)
            ClearChannelRecord(image, channel);
    } else if (!isRowEmpty(channel)) {
        setCell(channel, col::kRx, newText);
    } else {
        fillNewRow(channel, newText);
    }
}

void ChannelTable::CloseToneEditor(int channel, int column, std::string_view text)
{
    setCell(channel, column, isRowEmpty(channel) ? std::string() : NormalizeToneText(text));
}

void ChannelTable::CloseChoiceEditor(int channel, int column, std::string_view entry)
{
    setCell(channel, column, isRowEmpty(channel) ? std::string() : std::string(entry));
}

void ChannelTable::CloseTextEditor(int channel, std::string_view text)
{
    // The alias table holds one ASCII byte per character: anything else (UTF-8 bytes of
    // "ü", control characters) is dropped before the cut, so no character is cut in half.
    std::string alias;
    for (const char c : text) {
        if (c >= ' ' && c <= '~' && alias.size() < static_cast<std::size_t>(off::kAliasMaxChars))
            alias += c;
    }
    setCell(channel, col::kAlias, std::move(alias));
}

bool ChannelTable::SelectRange(int index, Codeplug& image)
{
    if (index < 0 || index >= static_cast<int>(ranges_.size()))
        return false;
    rangeSelection_ = index;
    const std::optional<BandLimits> picked = ParseBandEntry(ranges_[static_cast<std::size_t>(index)]);
    if (!picked || *picked == band_)
        return false;
    band_ = *picked;
    WriteFrequency(image, kVfoRx, band_.lower);
    image.setRange(kVfoTx, image.range(kVfoRx, 4));
    return true;
}

int ChannelTable::ChannelsOutsideBand() const
{
    int outside = 0;
    for (int channel = 1; channel <= kTableChannels; ++channel) {
        if (isRowEmpty(channel) || isRowUndecodable(channel))
            continue;
        const std::string& tx = cell(channel, col::kTx);
        const bool rxOutside = !band_.contains(TextToFrequency(cell(channel, col::kRx)));
        const bool txOutside = !tx.empty() && !band_.contains(TextToFrequency(tx));
        if (rxOutside || txOutside)
            ++outside;
    }
    return outside;
}

}  // namespace dpmr
