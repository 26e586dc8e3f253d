// Tone texts and their two stored bytes, and the cleaning of a typed tone.
#include "values/tone.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "codeplug/bcd.h"
#include "values/decimal.h"

namespace dpmr {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads an integer the way the "%d" conversion of sscanf does: leading white space is
// skipped, a sign is allowed, then at least one digit. The value saturates instead of
// overflowing.
enum class IntScan { Converted, EndOfInput, NoMatch };

IntScan ScanInt(std::string_view text, std::size_t& pos, int& value)
{
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    if (pos >= text.size())
        return IntScan::EndOfInput;
    std::size_t p = pos;
    bool negative = false;
    if (text[p] == '+' || text[p] == '-') {
        negative = text[p] == '-';
        ++p;
    }
    if (p >= text.size() || text[p] < '0' || text[p] > '9')
        return IntScan::NoMatch;
    long long v = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        if (v <= INT_MAX)
            v = v * 10 + (text[p] - '0');
        ++p;
    }
    if (negative)
        v = -v;
    value = static_cast<int>(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v));
    pos = p;
    return IntScan::Converted;
}

// Leading integer as atoi reads it: 0 when there is none.
int LeadingInt(std::string_view text)
{
    std::size_t pos = 0;
    int value = 0;
    return ScanInt(text, pos, value) == IntScan::Converted ? value : 0;
}

// Emulates sscanf(text, pattern, &n) for a pattern of literal letters and one "%d"
// written as '#'. Returns true when sscanf would return non-zero: one conversion, or the
// end of the input reached before the first conversion (sscanf's EOF, which callers that
// test for non-zero take as a match, leaving n at its previous value).
bool ScanPattern(std::string_view text, std::string_view pattern, int& n)
{
    std::size_t pos = 0;
    for (char p : pattern) {
        if (p == '#') {
            switch (ScanInt(text, pos, n)) {
            case IntScan::Converted:
                return true;
            case IntScan::EndOfInput:
                return true;
            case IntScan::NoMatch:
                return false;
            }
        }
        if (pos >= text.size())
            return true;  // input ends before the first conversion
        if (text[pos] != p)
            return false;
        ++pos;
    }
    return false;
}

std::int32_t TruncateToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= INT_MAX)
        return INT_MAX;
    if (v <= INT_MIN)
        return INT_MIN;
    return static_cast<std::int32_t>(v);
}

// Leading decimal number of the text x 10, truncated: tenths of a hertz.
int TenthsOf(std::string_view text)
{
    const std::string copy(text);
    return TruncateToInt(DecimalMultiply(LeadingNumber(copy.c_str()), 10.0));
}

// "%3.1f" of tenths x 0.1, without depending on the locale's decimal point.
std::string TenthsText(long long tenths)
{
    std::string text;
    if (tenths < 0) {
        text = "-";
        tenths = -tenths;
    }
    text += std::to_string(tenths / 10);
    text += '.';
    text += static_cast<char>('0' + tenths % 10);
    return text;
}

std::string DcsText(int code, char polarity)
{
    std::string text = "D";
    const std::string digits = std::to_string(code);
    if (digits.size() < 3)
        text.append(3 - digits.size(), '0');
    text += digits;
    text += polarity;
    return text;
}

}  // namespace

ToneBytes EncodeTone(std::string_view text)
{
    if (text.find('D') != std::string_view::npos) {
        const std::string_view rest = text.empty() ? text : text.substr(1);
        const int n = LeadingInt(rest);
        const int base = rest.find('N') != std::string_view::npos ? 0x80 : 0xC0;
        return {ToBcd(n % 100), static_cast<std::uint8_t>(n / 100 + base)};
    }
    if (text == "None")
        return {0xFF, 0xFF};
    const int n = TenthsOf(text);
    return {ToBcd(n % 100), ToBcd((n / 100) % 100)};
}

std::string DecodeTone(std::uint8_t low, std::uint8_t high)
{
    if (high == 0xFF)
        return "None";
    if (high >= 0x80) {
        const int hundreds = high >= 0xC0 ? high - 0xC0 : high - 0x80;
        const int code = hundreds * 100 + FromBcd(low);
        // "D0" when the hundreds digit is 0, else "D", then the code in decimal.
        std::string text = hundreds == 0 ? "D0" : "D";
        text += std::to_string(code);
        text += high >= 0xC0 ? 'I' : 'N';
        return text;
    }
    return TenthsText(FromBcd(high) * 100 + FromBcd(low));
}

namespace {

// The typed-text rules: a text with a point is kept when it lies in 60.0..280.0 Hz, a DCS code
// 1..777 becomes "D%03dN" / "D%03dI", a plain number 60.0..280.0 becomes "%3.1f"; anything
// else is "None".
std::string CleanTypedTone(std::string_view typed)
{
    std::string text(typed);
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }

    if (text.find('.') != std::string::npos) {
        const int n = TenthsOf(text);
        return (n >= 600 && n <= 2800) ? text : "None";
    }

    // The scan patterns, tried in order; '#' stands for "%d".
    static constexpr std::string_view kPatterns[] = {
        "D#", "DN#", "DI#", "ND#", "ID#", "N#", "I#", "#N", "#D", "#I",
    };
    int n = 0;
    for (std::string_view pattern : kPatterns) {
        if (ScanPattern(text, pattern, n)) {
            if (n < 1 || n > 777)
                return "None";
            return DcsText(n, text.find('I') != std::string::npos ? 'I' : 'N');
        }
    }

    const int tenths = TenthsOf(text);
    return (tenths >= 600 && tenths <= 2800) ? TenthsText(tenths) : "None";
}

// True when the text stores as a tone of the tone list: its two bytes decode to a listed text.
bool StoresListedTone(std::string_view text)
{
    const ToneBytes bytes = EncodeTone(text);
    const std::string stored = DecodeTone(bytes.low, bytes.high);
    const auto& list = ToneList();
    return std::find(list.begin(), list.end(), stored) != list.end();
}

}  // namespace

std::string NormalizeToneText(std::string_view typed)
{
    if (typed.empty())
        return {};
    // The radio knows only the listed tones: a text that would store anything else (a CTCSS
    // value between the listed ones, a code that is not a DCS code, "88.5D" read as DCS 008)
    // is refused as "None". A listed tone keeps the text as cleaned ("88.50" stays).
    std::string cleaned = CleanTypedTone(typed);
    if (cleaned != "None" && !StoresListedTone(cleaned))
        return "None";
    return cleaned;
}

const std::array<std::string, kToneCount>& ToneList()
{
    static const std::array<std::string, kToneCount> kList = [] {
        static constexpr const char* kCtcss[] = {
            "63.0",  "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",
            "88.5",  "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8",
            "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7",
            "159.8", "162.2", "165.5", "167.9", "171.3", "173.8", "177.3", "179.9", "183.5",
            "186.2", "189.9", "192.8", "196.6", "199.5", "203.5", "206.5", "210.7", "218.1",
            "225.7", "229.1", "233.6", "241.8", "250.3", "254.1",
        };
        static constexpr const char* kDcs[] = {
            "017", "023", "025", "026", "031", "032", "036", "043", "047", "051", "053",
            "054", "065", "071", "072", "073", "074", "114", "115", "116", "122", "125",
            "131", "132", "134", "143", "145", "152", "155", "156", "162", "165", "172",
            "174", "205", "212", "223", "225", "226", "243", "244", "245", "246", "251",
            "252", "255", "261", "263", "265", "266", "271", "274", "306", "311", "315",
            "325", "331", "332", "343", "346", "351", "356", "364", "365", "371", "411",
            "412", "413", "423", "431", "432", "445", "446", "452", "454", "455", "462",
            "464", "465", "466", "503", "506", "516", "523", "526", "532", "546", "565",
            "606", "612", "624", "627", "631", "632", "645", "654", "662", "664", "703",
            "712", "723", "731", "732", "734", "743", "754",
        };
        static_assert(std::size(kCtcss) == 51 && std::size(kDcs) == 106);
        std::array<std::string, kToneCount> list;
        std::size_t i = 0;
        list[i++] = "None";
        for (const char* tone : kCtcss)
            list[i++] = tone;
        for (const char* code : kDcs)
            list[i++] = std::string("D") + code + "N";
        for (const char* code : kDcs)
            list[i++] = std::string("D") + code + "I";
        return list;
    }();
    return kList;
}

}  // namespace dpmr
