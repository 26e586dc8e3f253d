/*
 * Returns the plain product of x and k, and strtod's reading of the text's leading number, which
 * is 0 when there is none.
 */
#include "channels/decimal.h"

#include <cstdlib>

namespace dpmr {

double DecimalMultiply(double x, double k) { return x * k; }

double LeadingNumber(const char* text) { return std::strtod(text, nullptr); }

}  // namespace dpmr
