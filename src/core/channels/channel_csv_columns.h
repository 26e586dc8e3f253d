// The column layout of channel lists and the frequency text that writing and reading them
// share. Internal to channel_csv.cpp and channel_csv_read.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "values/csv_text.h"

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

// 10 Hz steps as MHz with six decimals, exactly: 44600625 -> "446.006250".
inline std::string Mhz6(std::int32_t count)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%05d0", count / 100000, count % 100000);
    return text;
}

}  // namespace dpmr::csv
