// CSV text as records of fields, shared by the channel and contact lists: the splitting of a
// text into records, the quoting of a field on the way out, and the report of refused rows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dpmr {

// A row an import could not take: its line (the header is line 1) and why.
struct CsvRefusal {
    int line = 0;
    std::string reason;
};

// "Line 4: ..." for each refused row, at most `limit` of them, then how many more there are.
std::string RefusalReport(const std::vector<CsvRefusal>& refused, std::size_t limit = 20);

struct CsvRecord {
    int line = 0;  // the line the record starts on, counting from 1
    std::vector<std::string> fields;
    std::string refusal;  // set when the text cannot be read as a record (then no fields)
};

// Splits CSV text into records: `separator` between fields, '"' quotes (with "" for a quote,
// line ends allowed inside), CRLF, LF or CR between records. Blank lines are skipped. A byte
// order mark is the caller's to remove. A quote that is still open at the end of the text
// would swallow every later line; the record it stands in comes back with a refusal instead,
// and the records of the lines after the quote's line are read as usual.
std::vector<CsvRecord> SplitCsvRecords(std::string_view text, char separator = ',');

// The separator of a CSV text, told from its first line: ',', ';' (what spreadsheets write
// where the comma is the decimal point) or a tab (cells copied out of a spreadsheet),
// whichever that line holds most of outside quotes; ',' when it holds none of them.
char DetectCsvSeparator(std::string_view text);

// A value in double quotes for a message: a byte that is no printable character (a NUL, a
// tab, a byte of a multi-byte character) is shown as \xHH, so that the message shows the
// whole value and nothing in it cuts the message short.
std::string QuotedForMessage(std::string_view value);

// A field quoted when it holds a separator, a quote, a line end or outer spaces.
std::string CsvField(std::string_view value);

}  // namespace dpmr
