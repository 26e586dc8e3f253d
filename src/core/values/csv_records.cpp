/*
 * Turns CSV text into records and back. SplitCsvRecords runs a character state machine whose
 * quoted, fieldStarted and line variables are shared with the endField and endRecord lambdas.
 * DetectCsvSeparator picks the separator from the first line, and CsvField quotes values for
 * output. QuotedForMessage and RefusalReport format values and refused rows for messages.
 */
#include "values/csv_records.h"

#include <cstdio>
#include <iterator>

#include "values/csv_text.h"

namespace dpmr {

std::vector<CsvRecord> SplitCsvRecords(std::string_view text, char separator)
{
    using csv::Trim;
    std::vector<CsvRecord> records;
    CsvRecord current;
    std::string field;
    int line = 1;
    current.line = 1;
    bool quoted = false;
    bool fieldStarted = false;
    std::size_t quoteAt = 0;  // where the open quote stands, and its line
    int quoteLine = 0;
    auto endField = [&] {
        current.fields.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        const bool blank = current.fields.size() == 1 && Trim(current.fields[0]).empty();
        if (!blank)
            records.push_back(std::move(current));
        current = CsvRecord{};
        current.line = line;
    };
    const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
    // The loop runs one step past the end so that a quote still open there can be handled.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size()) {
            if (!quoted)
                break;
            // A quote that is never closed would take the rest of the file into one field:
            // the record it stands in is refused, and reading goes on at the next line.
            field.clear();
            fieldStarted = false;
            current.refusal = "a quote opened on line " + std::to_string(quoteLine) + " is never closed.";
            current.fields.clear();
            records.push_back(std::move(current));
            quoted = false;
            // Reading restarts at the end of the line where the quote opened, with line rewound to
            // that line; fields read before the quote on that line are dropped with the refused
            // record.
            line = quoteLine;
            current = CsvRecord{};
            current.line = line;
            std::size_t next = quoteAt;
            while (next < text.size() && !isLineEnd(text[next]))
                ++next;
            if (next >= text.size())
                return records;
            // The loop's ++i lands on that line end, which ends an empty record that endRecord
            // skips as blank.
            i = next - 1;
            continue;
        }
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes, "" stands for one quote. A single quote closes the field, but
                // later characters are still appended, so "ab"cd reads as abcd.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // A CRLF counts one line, at its LF; a lone CR or LF also counts one.
                if (c == '\n' || (c == '\r' && !(i + 1 < text.size() && text[i + 1] == '\n')))
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a field only when nothing but blanks precedes it, and those blanks are
        // dropped; a quote later in a field is kept as a character.
        if (c == '"' && !fieldStarted && Trim(field).empty()) {
            field.clear();
            quoted = true;
            fieldStarted = true;
            quoteAt = i;
            quoteLine = line;
        } else if (c == separator) {
            endField();
        } else if (isLineEnd(c)) {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            ++line;
            // line is advanced before endRecord, so the next record starts on the following line.
            endRecord();
        } else {
            field += c;
            if (c != ' ' && c != '\t')
                fieldStarted = true;
        }
    }
    // Flushes a last record that has no line end after it.
    if (!field.empty() || fieldStarted || !current.fields.empty())
        endRecord();
    return records;
}

char DetectCsvSeparator(std::string_view text)
{
    constexpr char kCandidates[] = {',', ';', '\t'};  // in order of preference on a tie
    std::size_t counts[std::size(kCandidates)] = {};
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\r' || c == '\n'))
            break;
        else if (!quoted) {
            for (std::size_t i = 0; i < std::size(kCandidates); ++i)
                counts[i] += c == kCandidates[i] ? 1 : 0;
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < std::size(kCandidates); ++i) {
        // Strictly greater, so a tie keeps the earlier candidate and a line with none of them
        // gives ','.
        if (counts[i] > counts[best])
            best = i;
    }
    return kCandidates[best];
}

std::string QuotedForMessage(std::string_view value)
{
    std::string out = "\"";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char hex[8];
            // A tab shows as \x09 and a byte 0xC3 as \xC3.
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out + "\"";
}

std::string CsvField(std::string_view value)
{
    // Example: a"b comes out as "a""b", and " x" is quoted because of its leading space.
    const bool quote = value.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!value.empty() && (value.front() == ' ' || value.back() == ' '));
    if (!quote)
        return std::string(value);
    std::string out = "\"";
    for (const char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string RefusalReport(const std::vector<CsvRefusal>& refused, std::size_t limit)
{
    std::string out;
    for (std::size_t i = 0; i < refused.size() && i < limit; ++i) {
        char head[32];
        std::snprintf(head, sizeof head, "Line %d: ", refused[i].line);
        out += head + refused[i].reason + "\n";
    }
    // With 25 refusals and the default limit of 20, the 20 lines are followed by "... and 5 more."
    if (refused.size() > limit)
        out += "... and " + std::to_string(refused.size() - limit) + " more.\n";
    return out;
}

}  // namespace dpmr
