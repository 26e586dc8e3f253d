// Channel lists as CSV text, in the column layout that free radio programming tools and
// spreadsheets exchange, followed by this editor's own "ChannelType" column:
//
//   Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,
//   RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,
//   ChannelType
//
//   column        table cell            written                       read
//   Location      channel number        1..199                        1..199
//   Name          "Alias"               as it is                      printable ASCII, <= 12
//   Frequency     "Rx Freq"             MHz, 6 decimals               MHz, 10 Hz steps
//   Duplex/Offset "Tx Freq"             "" 0 | +/- shift | split Tx | off (no Tx)
//   Tone ...      "Rx Tone"/"Tx Tone"   see ToneColumns in the .cpp
//   Mode          "Bandwidth"           FM = Wide, NFM = Narrow
//   TStep         -                     12.50                         ignored
//   Skip          "Scan"                "" = Add, S = Del             also P = Add
//   Power         "Power"               watts: 5W High, 1W Low        watts, nearer level;
//                                                                     also High / Low
//   ChannelType   "Channel type"        the cell                      missing: "Analog"
//
// Reading is forgiving: the separator is told from the header line (',', ';' or a tab),
// numbers may have a decimal comma ("446,00625", as spreadsheets in most of Europe write
// them), columns are found by their header name in any order, unknown columns are ignored, a
// missing column gives the channel table's new-row value, and a UTF-8 byte order mark, CRLF
// line ends and quoted fields are accepted. Tones are normalised as the table normalises a
// typed one. A frequency is taken as the table shows a stored one: exactly, in 10 Hz steps,
// also outside the band or off the channel raster (values the table's editors would change),
// so that every row an export writes reads back; each such value gives a warning naming its
// row. A row with a value the table cannot hold (a frequency finer than 10 Hz among them) is
// refused with its line number and the reason; the caller decides whether the other rows go
// in.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_table.h"
#include "codeplug/band_limits.h"
#include "codeplug/dat_file.h"
#include "values/csv_records.h"

namespace dpmr {

// The radio's two power levels as the nominal watts of a handheld of its class. The Power
// column is written in these; a wattage read goes to the nearer level, and one exactly
// halfway between them to High.
inline constexpr int kHighPowerWatts = 5;
inline constexpr int kLowPowerWatts = 1;

// The header line's names, in order.
std::span<const std::string_view> ChannelCsvColumns();

struct ChannelCsvExport {
    std::string text;               // the header and one line per channel written
    int written = 0;                // channels written
    std::vector<int> keptAsIs;      // channels left out: their record is kept as it is
};

// The header and the non-empty rows among `channels` (in that order) as CSV lines ending in
// `newline`. Empty rows are not written; rows kept as they are cannot be, and are listed.
ChannelCsvExport ExportChannelCsv(const ChannelTable& table, std::span<const int> channels,
                                  std::string_view newline = "\r\n");
// Every channel 1..199.
ChannelCsvExport ExportChannelCsv(const ChannelTable& table, std::string_view newline = "\r\n");

struct ChannelCsvRow {
    int line = 0;        // the line the row starts on (the header is line 1)
    int channel = 0;     // Location; 0 when locations are not read
    ChannelRow row;      // the cells it gives, as the table holds them
};

using ChannelCsvRefusal = CsvRefusal;
// A row taken with a value that the table's editors would change (a frequency outside the
// band or off the raster): its line and what was taken.
using ChannelCsvWarning = CsvRefusal;

struct ChannelCsvImport {
    std::string error;                       // the text is no channel list at all
    std::vector<ChannelCsvRow> rows;         // rows taken, in file order
    std::vector<ChannelCsvRefusal> refused;  // rows refused, in file order
    std::vector<ChannelCsvWarning> warnings; // about rows taken, in file order
    bool ok() const { return error.empty(); }
};

enum class CsvLocations {
    Use,     // rows go to their Location (a file): 1..199, each at most once
    Ignore,  // rows go where the caller puts them (the clipboard); a text without a header
             // line is read in the standard column order, as a spreadsheet copies rows
};

// Reads the text against the band limits in force.
ChannelCsvImport ParseChannelCsv(std::string_view text, BandLimits band, CsvLocations locations = CsvLocations::Use);

// Reads a CSV file whole (ReadTextFile).
TextFileRead ReadChannelCsvFile(const std::string& path);

}  // namespace dpmr
