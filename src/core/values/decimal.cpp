// Exact decimal products of typed numbers and scale factors.
//
// Each factor is rounded to 15 significant digits, which turns it into an integer mantissa
// m (at most 15 digits) and a power of ten e. The product of two such mantissas has at
// most 30 digits and fits a 128-bit integer, so it is exact; the decimal text
// "<mantissa>e<exponent>" is then converted to the nearest double. All conversions use
// <charconv>, which never depends on the process locale.
#include "values/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace dpmr {

namespace {

__extension__ typedef unsigned __int128 Wide;

struct Decimal {
    bool negative = false;
    std::uint64_t mantissa = 0;  // up to 15 digits
    int exponent = 0;            // value = mantissa * 10^exponent
};

// x rounded to 15 significant digits; x must be finite.
Decimal ToDecimal(double x)
{
    Decimal d;
    if (x == 0.0)
        return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    // d.dddddddddddddde±xx
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        if (afterPoint)
            ++fractionDigits;
    }
    int exp10 = 0;
    if (p < res.ptr && *p == 'e') {
        ++p;
        if (*p == '+')
            ++p;
        std::from_chars(p, res.ptr, exp10);
    }
    d.exponent = exp10 - fractionDigits;
    return d;
}

std::string WideToText(Wide v)
{
    if (v == 0)
        return "0";
    std::string digits;
    while (v != 0) {
        digits.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return std::string(digits.rbegin(), digits.rend());
}

}  // namespace

double DecimalMultiply(double x, double k)
{
    if (!std::isfinite(x) || !std::isfinite(k))
        return x * k;
    const Decimal a = ToDecimal(x);
    const Decimal b = ToDecimal(k);
    const Wide product = static_cast<Wide>(a.mantissa) * static_cast<Wide>(b.mantissa);
    if (product == 0)
        return 0.0;
    std::string text = WideToText(product);
    text += 'e';
    text += std::to_string(a.exponent + b.exponent);
    double result = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), result);
    if (res.ec == std::errc::result_out_of_range)
        result = (a.exponent + b.exponent > 0) ? HUGE_VAL : 0.0;
    return (a.negative != b.negative) ? -result : result;
}

double LeadingNumber(const char* text)
{
    if (text == nullptr)
        return 0.0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = (*p == '-');
        ++p;
    }
    // Only plain decimal numbers: digits, a point, an exponent. Words such as "inf" or
    // "nan" are not numbers a person types into a frequency or tone field.
    if (!((*p >= '0' && *p <= '9') || (*p == '.' && p[1] >= '0' && p[1] <= '9')))
        return 0.0;
    double value = 0.0;
    const auto res = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range)
        return 0.0;
    if (res.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

}  // namespace dpmr
