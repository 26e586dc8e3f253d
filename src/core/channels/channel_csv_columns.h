// The column layout of channel lists and the small text helpers that writing and reading
// them share. Internal to channel_csv.cpp and channel_csv_read.cpp.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace dpmr::csv {

// Column indexes into ChannelCsvColumns().
enum Column {
    kLocation, kName, kFrequency, kDuplex, kOffset, kTone, kRToneFreq, kCToneFreq, kDtcsCode,
    kDtcsPolarity, kRxDtcsCode, kCrossMode, kMode, kTStep, kSkip, kPower, kComment, kUrCall,
    kRpt1Call, kRpt2Call, kDvCode, kChannelType, kColumnCount
};

inline constexpr std::string_view kColumns[kColumnCount] = {
    "Location", "Name", "Frequency", "Duplex", "Offset", "Tone", "rToneFreq", "cToneFreq",
    "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode", "TStep", "Skip", "Power",
    "Comment", "URCALL", "RPT1CALL", "RPT2CALL", "DVCODE", "ChannelType",
};

inline std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

inline std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

inline bool EqualNoCase(std::string_view a, std::string_view b)
{
    return Lower(a) == Lower(b);
}

// 10 Hz steps as MHz with six decimals, exactly: 44600625 -> "446.006250".
inline std::string Mhz6(std::int32_t count)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%05d0", count / 100000, count % 100000);
    return text;
}

}  // namespace dpmr::csv
