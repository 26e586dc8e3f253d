// The small text helpers every list in CSV form shares (channels and contacts): headings are
// matched without regard to case, cells are read without the blanks around them.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace dpmr::csv {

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

}  // namespace dpmr::csv
