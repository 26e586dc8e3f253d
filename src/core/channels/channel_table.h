// The channel table: the working copy of the 199 channel records and their aliases between a
// table load and a table store, and the rules of its in-place editors.
//
//   col  heading         width  cell text from the record          editor
//   0    "Ch"            500    channel number                     none
//   1    "Rx Freq"       1400   bytes 0-3, "%3.5f" MHz             frequency
//   2    "Tx Freq"       1400   bytes 4-7                          frequency
//   3    "Rx Tone"       1100   bytes 8-9, "None" if byte 9 00/FF  tone list
//   4    "Tx Tone"       1100   bytes 10-11, same rule on byte 11  tone list
//   5    "Power"         1100   byte 16 bits 6-7: 0 Low, else High choice
//   6    "Scan"          1000   byte 16 bit 0: Add / Del            choice
//   7    "Bandwidth"     1000   byte 16 bit 1: Narrow / Wide        choice
//   8    "Channel type"  1500   byte 18 bits 6-7                   choice
//   9    "Alias"         1600   alias table, up to 12 characters   text, 12 characters
//
// Widths are in twips (1/1440 inch). A row is empty when its "Rx Freq" cell is empty; a
// record whose byte 3 is 0xFF or 0x00 loads as an empty row and an empty row is stored as a
// cleared record. Besides the columns, a store derives the offset (bytes 12-15) and the offset
// direction (byte 18 bits 4-5) from Rx and Tx; it never touches bytes 17 and 19-23, bits 2-5
// of byte 16 or bits 0-3 of byte 18 of a non-empty row.
//
// A record the cells cannot hold is left alone: when the Rx bytes are not BCD (a top byte of
// 0xA0, a nibble above 9) although byte 3 is neither 0xFF nor 0x00, or the Tx bytes are not
// BCD and not FF FF FF FF, the row is undecodable. It shows what can be shown (an empty row
// when Rx cannot be read), and the store leaves its record and its alias byte for byte until
// a cell of that row changes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/band_limits.h"

namespace dpmr {

class Codeplug;

namespace col {
inline constexpr int kNumber = 0;
inline constexpr int kRx = 1;
inline constexpr int kTx = 2;
inline constexpr int kRxTone = 3;
inline constexpr int kTxTone = 4;
inline constexpr int kPower = 5;
inline constexpr int kScan = 6;
inline constexpr int kBandwidth = 7;
inline constexpr int kType = 8;
inline constexpr int kAlias = 9;
inline constexpr int kCount = 10;  // including the number column
}  // namespace col

inline constexpr int kTableChannels = 199;

struct TableColumn {
    std::string_view heading;
    int widthTwips;
};
// The ten columns, number column first.
std::span<const TableColumn> TableColumns();

// Entries of the choice list of columns 5 to 8; empty for the other columns.
std::span<const std::string_view> ChoiceEntries(int column);

// One row's cells (columns 1 to 9; the number column is the table's own) and whether the
// store keeps its record as it is.
struct ChannelRow {
    std::array<std::string, col::kCount> cells{};
    bool undecodable = false;
    friend bool operator==(const ChannelRow&, const ChannelRow&) = default;
};

enum class EditorKind { None, Frequency, ToneList, ChoiceList, Text };

// What opening an editor on a cell shows.
struct EditorOpening {
    EditorKind kind = EditorKind::None;
    int column = 0;                       // the column it opens on (1 for an empty row)
    std::string text;                     // frequency, tone and text editors
    std::vector<std::string> entries;     // choice list
    int selected = 0;                     // choice list: the entry shown
};

class ChannelTable {
public:
    ChannelTable();

    // Cell text; channel 1..199, column 1..9. Column 0 is the number "%d". Setting a cell to
    // a different text makes its row an ordinary row that the store writes.
    const std::string& cell(int channel, int column) const;
    void setCell(int channel, int column, std::string text);
    bool isRowEmpty(int channel) const { return cell(channel, col::kRx).empty(); }
    // True from LoadTable on for a row whose record the cells cannot hold (see above), until a
    // cell of that row changes, by setCell or by an editor closing with a change.
    bool isRowUndecodable(int channel) const;
    // A whole row as it stands, and putting one back (the number column stays). Row moves,
    // the clipboard, imports and undo go through these.
    ChannelRow row(int channel) const;
    void setRow(int channel, const ChannelRow& row);

    // The band limits in force (start-up 400-470 MHz).
    BandLimits band() const { return band_; }
    // The "Freq Range" entries and the selected one.
    const std::vector<std::string>& rangeEntries() const { return ranges_; }
    int rangeSelection() const { return rangeSelection_; }

    // Image -> band limits, "Freq Range" selection and cells. Band limits that no entry
    // names exactly add an entry named by them ("420-450MHz", "420.5-450MHz") and select it,
    // so that the next store keeps them.
    void LoadTable(const Codeplug& image);
    // Cells -> image: band limits from the selected entry, each row, the derived tables.
    // (Closing an open editor first is the form's business.)
    void StoreTable(Codeplug& image);

    // The editor a cell opens (mouse press or Enter in the table).
    EditorOpening OpenEditor(int channel, int column) const;

    // What each editor's text becomes when it closes. The frequency editor of column 1
    // clears the channel's record in the image at once when it empties a non-empty row. The
    // frequency editors take ',' as the decimal point; the alias keeps only printable ASCII
    // (space to '~'), at most 12 characters.
    void CloseFrequencyEditor(int channel, int column, std::string_view text, Codeplug& image);
    void CloseToneEditor(int channel, int column, std::string_view text);
    void CloseChoiceEditor(int channel, int column, std::string_view entry);
    void CloseTextEditor(int channel, std::string_view text);

    // The person picked a "Freq Range" entry: new band limits, and the VFO's Rx and Tx
    // frequencies move to the new lower limit. Returns false when nothing changed.
    bool SelectRange(int index, Codeplug& image);
    // Channels in use whose Rx or Tx frequency lies outside the band limits in force.
    int ChannelsOutsideBand() const;

    friend bool operator==(const ChannelTable&, const ChannelTable&) = default;

private:
    void clearRow(int channel);
    void fillNewRow(int channel, const std::string& frequency);
    void loadRow(const Codeplug& image, int channel);
    void storeRow(Codeplug& image, int channel) const;

    std::array<std::array<std::string, col::kCount>, kTableChannels> cells_;
    std::array<bool, kTableChannels> undecodable_{};
    BandLimits band_ = kStartupBand;
    std::vector<std::string> ranges_;
    int rangeSelection_ = 2;
};

}  // namespace dpmr
