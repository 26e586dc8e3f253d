/*
 * Writes a whole image as text and reads such text back into an image. WriteCodeplugText walks the
 * catalogue fields in order, writing a [section] heading whenever the section changes, and then
 * lists the unowned bits as hex lines through WriteUnowned. ReadCodeplugText splits the text into
 * trimmed lines, follows the current section, and hands each value line to a Parser. The Parser
 * maps "section\nlabel" to a field index, parses values into its own image, records which line
 * gave each field or byte so repeats are caught, and collects errors. Parser::missing then reports
 * what was never given, and an image is returned only when no error was counted.
 */
#include "operations/codeplug_text.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "operations/field_catalogue.h"
#include "values/digits.h"

namespace dpmr {

namespace {

// The heading of the raw-byte section; the reader also accepts it as a section.
constexpr std::string_view kUnownedSection = "unowned bytes";
// A run of at least this many equal bytes is written as "VV * N".
constexpr int kRepeatRun = 8;
constexpr int kBytesPerLine = 16;
// Missing fields are listed up to this many, then counted.
constexpr std::size_t kMissingListed = 20;
// Errors are listed up to this many, then counted: a file that is no codeplug text at all
// would otherwise give one line for each of its lines.
constexpr std::size_t kErrorsListed = 50;

// Labels whose spelling was mended: a text written with the earlier one still reads.
struct EarlierLabel {
    // The same key form, section and label joined by a newline, that Parser::index uses.
    std::string_view now;     // section, newline, label as written today
    std::string_view before;  // the same field as written before
};
// Each earlier spelling is mapped to the field index of the current one.
constexpr EarlierLabel kEarlierLabels[] = {
    // spelt out in ASCII: without a CJK font the character did not show
    {"DTMF/Code\n* and # tone (ms)", "DTMF/Code\n*\xE5\x92\x8C# tone (ms)"},
    {"DTMF/Code\nOff-line code", "DTMF/Code\nOff-line cod"},
    {"Basic setting/Basic\nGPS Message Time", "Basic setting/Basic\nGPS MessageTime"},
};

std::string Hex2(unsigned value)
{
    char text[4];
    // Only the low byte is written, so the result is always two digits.
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}

std::string Offset(int offset)
{
    char text[8];
    // Gives offsets such as "0x0110".
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(offset));
    return text;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // A trailing '\r' is also dropped, so text with CRLF line ends reads the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The unowned bits of each byte in runs of consecutive offsets.
void WriteUnowned(const Codeplug& image, std::span<const std::uint8_t> owned, std::string& out)
{
    out += "[";
    out += kUnownedSection;
    out += "]\n";
    int i = 0;
    const auto value = [&](int at) {
        // The unowned bits only; owned bits read as 0, so field values never show here.
        return static_cast<unsigned>(image.byte(at) & ~owned[static_cast<std::size_t>(at)] & 0xFF);
    };
    while (i < kImageSize) {
        // A fully owned byte is skipped and ends a run, so the next line starts at its own offset.
        if (owned[static_cast<std::size_t>(i)] == 0xFF) {
            ++i;
            continue;
        }
        // The repeat of this byte among unowned neighbours.
        int repeat = 1;
        // Counts equal values among the consecutive bytes that are not fully owned, starting with
        // this one.
        while (i + repeat < kImageSize && owned[static_cast<std::size_t>(i + repeat)] != 0xFF &&
               value(i + repeat) == value(i))
            ++repeat;
        if (repeat >= kRepeatRun) {
            // For example, 256 unowned bytes of FF from offset 0 give "0x0000 = FF * 256".
            out += Offset(i) + " = " + Hex2(value(i)) + " * " + std::to_string(repeat) + "\n";
            i += repeat;
            continue;
        }
        out += Offset(i) + " =";
        int count = 0;
        // Up to 16 values on a line, stopping at a fully owned byte.
        while (i < kImageSize && owned[static_cast<std::size_t>(i)] != 0xFF && count < kBytesPerLine) {
            // A long repeat starts a line of its own.
            int ahead = 1;
            // Skipped for a line's first byte (already checked above), so each line writes at
            // least one value and the loop always advances.
            while (count > 0 && i + ahead < kImageSize && owned[static_cast<std::size_t>(i + ahead)] != 0xFF &&
                   value(i + ahead) == value(i) && ahead < kRepeatRun)
                ++ahead;
            if (count > 0 && ahead >= kRepeatRun)
                break;
            out += " " + Hex2(value(i));
            ++i;
            ++count;
        }
        out += "\n";
    }
}

// Holds the state shared across the lines of one reading; its image starts as a default Codeplug
// and is filled in as lines are parsed.
struct Parser {
    const FieldCatalogue& catalogue = FieldCatalogue::Get();
    std::unordered_map<std::string, int> index;
    std::unordered_set<std::string> sections;
    std::vector<int> fieldLine;    // line that gave each field, 0 when none
    std::vector<int> byteLine;     // line that gave each unowned byte, 0 when none
    std::vector<std::string> errors;
    std::size_t errorCount = 0;
    Codeplug image;

    // Zero marks a field or byte not given yet; line numbers start at 1.
    Parser() : fieldLine(catalogue.fields().size(), 0), byteLine(static_cast<std::size_t>(kImageSize), 0)
    {
        const auto fields = catalogue.fields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Keys are section, newline, label; emplace keeps the first index if two fields ever
            // share a key.
            index.emplace(fields[i].section + '\n' + fields[i].label, static_cast<int>(i));
            sections.insert(fields[i].section);
        }
        sections.insert(std::string(kUnownedSection));
        // Texts written with a label as it was spelt before still read.
        for (const EarlierLabel& earlier : kEarlierLabels) {
            // Only added when the current label exists, and emplace never replaces a key already
            // present.
            if (const auto now = index.find(std::string(earlier.now)); now != index.end())
                index.emplace(std::string(earlier.before), now->second);
        }
    }

    void note(std::string message)
    {
        // Every error is counted but only the first 50 are kept; ReadCodeplugText adds a line
        // counting the rest.
        if (errorCount++ < kErrorsListed)
            errors.push_back(std::move(message));
    }
    void error(int line, const std::string& message) { note("line " + std::to_string(line) + ": " + message); }

    // "label" = value  # note
    void fieldLineOf(int line, const std::string& section, std::string_view s)
    {
        if (!s.starts_with('"')) {
            error(line, "expected \"label\" = value");
            return;
        }
        // The label as QuoteText writes it: \" and \\ stand for " and \.
        std::string label;
        // Undoes QuoteText's escaping: a backslash takes the next character as it stands, so
        // "a\"b" reads as a"b.
        std::size_t close = 1;
        while (close < s.size() && s[close] != '"') {
            if (s[close] == '\\' && close + 1 < s.size())
                ++close;
            label += s[close++];
        }
        // Reaching the end of the line means no closing quote was found.
        if (close >= s.size()) {
            error(line, "the label lacks its closing quote");
            return;
        }
        std::string_view rest = Trim(s.substr(close + 1));
        if (!rest.starts_with('=')) {
            error(line, "expected = after the label");
            return;
        }
        rest = Trim(rest.substr(1));
        std::string_view value;
        if (rest.starts_with('"')) {
            std::size_t end = 1;
            while (end < rest.size() && rest[end] != '"')
                end += rest[end] == '\\' ? 2 : 1;
            if (end >= rest.size()) {
                error(line, "the value lacks its closing quote");
                return;
            }
            // A quoted value is handed on with its quotes.
            value = rest.substr(0, end + 1);
            const std::string_view after = Trim(rest.substr(end + 1));
            if (!after.empty() && !after.starts_with('#')) {
                error(line, "unexpected text after the value");
                return;
            }
        } else {
            // An unquoted value ends at " #", or is the whole rest when none is found; a '#' with
            // no space before it stays in the value.
            std::size_t hash = rest.find(" #");
            if (rest.starts_with('#'))
                hash = 0;
            value = Trim(rest.substr(0, hash));
        }
        if (value.empty()) {
            error(line, "the value is missing");
            return;
        }
        const auto found = index.find(section + '\n' + label);
        if (found == index.end()) {
            error(line, "unknown field \"" + label + "\" in [" + section + "]");
            return;
        }
        const std::size_t i = static_cast<std::size_t>(found->second);
        // A repeat is refused and the first value stays.
        if (fieldLine[i] != 0) {
            error(line, "\"" + label + "\" is given twice (first on line " + std::to_string(fieldLine[i]) + ")");
            return;
        }
        // Recorded before the value is parsed, so a bad value still counts as given and is not
        // reported missing as well.
        fieldLine[i] = line;
        // ParseFieldValue writes into the image and returns a nonempty text when the value is
        // refused.
        const std::string problem = ParseFieldValue(catalogue.fields()[i], value, image);
        if (!problem.empty())
            error(line, "\"" + label + "\": " + problem);
    }

    // 0x1234 = FF 00 ...   or   0x1234 = FF * 256
    void byteLineOf(int line, std::string_view s)
    {
        const std::size_t eq = s.find('=');
        if (eq == std::string_view::npos || !s.starts_with("0x")) {
            error(line, "expected 0xOFFSET = bytes");
            return;
        }
        // The offset text lies between "0x" and '='.
        const std::string_view where = Trim(s.substr(2, eq - 2));
        int offset = 0;
        for (char c : where) {
            const int d = HexDigitValue(c);
            // Stopping once the offset reaches the image size keeps a long string of digits from
            // overflowing; -1 marks it as bad.
            if (d < 0 || offset >= kImageSize) {
                offset = -1;
                break;
            }
            offset = offset * 16 + d;
        }
        if (where.empty() || offset < 0 || offset >= kImageSize) {
            error(line, "bad offset");
            return;
        }
        std::vector<unsigned> values;
        std::string_view rest = Trim(s.substr(eq + 1));
        const std::size_t hash = rest.find('#');
        rest = Trim(rest.substr(0, hash));
        const auto hexByte = [](std::string_view t, unsigned& v) {
            std::uint8_t b = 0;
            // Reads one byte through the text form's hex parser into a one-byte span.
            if (!textform::ParseHexBytes(t, std::span(&b, 1)))
                return false;
            v = b;
            return true;
        };
        const std::size_t star = rest.find('*');
        if (star != std::string_view::npos) {
            unsigned v = 0;
            const std::string_view count = Trim(rest.substr(star + 1));
            int n = 0;
            for (char c : count) {
                // Stops the count from growing without bound; a count still larger than the image
                // is refused by the end-of-image check below.
                if (c < '0' || c > '9' || n > kImageSize) {
                    n = -1;
                    break;
                }
                n = n * 10 + (c - '0');
            }
            if (!hexByte(Trim(rest.substr(0, star)), v) || count.empty() || n <= 0) {
                error(line, "expected VV * COUNT");
                return;
            }
            values.assign(static_cast<std::size_t>(n), v);
        } else {
            while (!rest.empty()) {
                const std::size_t space = rest.find(' ');
                const std::string_view token = rest.substr(0, space);
                // Tokens are split at spaces, and Trim drops runs of extra spaces between them.
                rest = space == std::string_view::npos ? std::string_view() : Trim(rest.substr(space));
                unsigned v = 0;
                if (!hexByte(token, v)) {
                    error(line, "\"" + std::string(token) + "\" is no hexadecimal byte");
                    return;
                }
                values.push_back(v);
            }
        }
        if (values.empty() || offset + static_cast<int>(values.size()) > kImageSize) {
            error(line, values.empty() ? "no bytes" : "the bytes run past the end of the image");
            return;
        }
        // Every byte is checked before any is written, so a refused line changes neither the image
        // nor byteLine.
        const auto owned = catalogue.ownedMask();
        for (std::size_t k = 0; k < values.size(); ++k) {
            const int at = offset + static_cast<int>(k);
            const std::uint8_t mask = owned[static_cast<std::size_t>(at)];
            // A value may set only bits that no field owns, and a fully owned byte may not be
            // given at all.
            if (mask == 0xFF || (values[k] & mask) != 0) {
                error(line, "byte " + Offset(at) + (mask == 0xFF ? " belongs to a field" : " sets bits that belong to a field"));
                return;
            }
            if (byteLine[static_cast<std::size_t>(at)] != 0) {
                error(line, "byte " + Offset(at) + " is given twice (first on line " +
                                std::to_string(byteLine[static_cast<std::size_t>(at)]) + ")");
                return;
            }
        }
        for (std::size_t k = 0; k < values.size(); ++k) {
            const int at = offset + static_cast<int>(k);
            byteLine[static_cast<std::size_t>(at)] = line;
            const std::uint8_t mask = owned[static_cast<std::size_t>(at)];
            // Keeps the owned bits that fields have set, whichever line came first.
            image.setByte(at, static_cast<std::uint8_t>((image.byte(at) & mask) | values[k]));
        }
    }

    // Fields and runs of unowned bytes share one count; the first 20 are named, then one line
    // counts the rest.
    void missing()
    {
        std::size_t count = 0;
        const auto fields = catalogue.fields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fieldLine[i] != 0)
                continue;
            if (count++ < kMissingListed)
                note("missing: [" + fields[i].section + "] \"" + fields[i].label + "\"");
        }
        const auto owned = catalogue.ownedMask();
        for (int at = 0; at < kImageSize; ++at) {
            if (owned[static_cast<std::size_t>(at)] == 0xFF || byteLine[static_cast<std::size_t>(at)] != 0)
                continue;
            int end = at;
            // Joins consecutive unowned bytes that were not given into one message, e.g. "0x0010
            // to 0x001F".
            while (end + 1 < kImageSize && owned[static_cast<std::size_t>(end + 1)] != 0xFF &&
                   byteLine[static_cast<std::size_t>(end + 1)] == 0)
                ++end;
            if (count++ < kMissingListed)
                note("missing: unowned bytes " + Offset(at) + (end > at ? " to " + Offset(end) : ""));
            // Jumps to the end of the run; the loop's increment then moves past it.
            at = end;
        }
        if (count > kMissingListed)
            note("missing: " + std::to_string(count - kMissingListed) + " more");
    }
};

}  // namespace

std::string WriteCodeplugText(const Codeplug& image)
{
    const FieldCatalogue& catalogue = FieldCatalogue::Get();
    // Every header line starts with '#', so the reader skips them.
    std::string out =
        "# dpmr-cps codeplug text\n"
        "# One field per line, named as its editor labels it, with the value as stored.\n"
        "# raw: gives stored bits that no other value would store back exactly; a note after\n"
        "# '#' says what an editor shows or would make of the value.\n";
    const std::string* section = nullptr;
    for (const CatalogueField& field : catalogue.fields()) {
        // A heading is written whenever a field's section differs from the previous field's.
        if (!section || *section != field.section) {
            section = &field.section;
            out += "[" + field.section + "]\n";
        }
        const FieldValue value = FormatFieldValue(field, image);
        // The reader undoes this quoting when it reads the label.
        out += textform::QuoteText(field.label) + " = " + value.text;
        if (!value.note.empty())
            out += "  # " + value.note;
        out += '\n';
    }
    WriteUnowned(image, catalogue.ownedMask(), out);
    return out;
}

CodeplugTextResult ReadCodeplugText(std::string_view text)
{
    // A new Parser for each call, so no state carries over from an earlier reading.
    Parser parser;
    std::string section;
    // UnknownSection is set after a bad heading so the lines under it are skipped rather than each
    // being reported.
    enum class In { Nothing, Section, UnknownSection } in = In::Nothing;
    bool anyLine = false;
    int lineNo = 0;
    // Drops a UTF-8 byte order mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty()) {
        ++lineNo;
        const std::size_t newline = text.find('\n');
        const std::string_view line = Trim(text.substr(0, newline));
        // The last line may have no newline; find then gives npos and the rest of the text ends.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // Blank and comment lines do not count as content for the empty-text check.
        if (line.empty() || line.starts_with('#'))
            continue;
        anyLine = true;
        if (line.starts_with('[')) {
            // "[name]" alone on its line; with text after it the name still says where the
            // next lines belong, so they are not all blamed on the section before.
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                parser.error(lineNo, "a section heading ends with ]");
                in = In::UnknownSection;
                continue;
            }
            // The error is reported, but the name is still used for the lines that follow.
            if (close + 1 != line.size())
                parser.error(lineNo, "unexpected text after the section heading [" +
                                         std::string(line.substr(1, close - 1)) + "]");
            section = std::string(line.substr(1, close - 1));
            in = parser.sections.contains(section) ? In::Section : In::UnknownSection;
            if (in == In::UnknownSection)
                parser.error(lineNo, "unknown section [" + section + "]");
            continue;
        }
        if (in == In::Nothing)
            parser.error(lineNo, "a value before the first [section]");
        else if (in == In::UnknownSection)
            continue;  // reported once, at its heading
        else if (section == kUnownedSection)
            parser.byteLineOf(lineNo, line);
        else
            parser.fieldLineOf(lineNo, section, line);
    }
    CodeplugTextResult result;
    // Text with only blank or comment lines gives this one error; missing fields are not listed
    // then.
    if (!anyLine) {
        result.errors.push_back("the text is empty: it describes no codeplug");
        result.errorCount = 1;
        return result;
    }
    // Runs after every line is read, so that any line could still give a field.
    parser.missing();
    result.errorCount = parser.errorCount;
    result.errors = std::move(parser.errors);
    if (result.errorCount > result.errors.size())
        result.errors.push_back("... and " + std::to_string(result.errorCount - result.errors.size()) +
                                " more error(s)");
    // The image stays unset on any error, even one that is not listed.
    if (result.errorCount == 0)
        result.image = parser.image;
    return result;
}

}  // namespace dpmr
