// Exact decimal multiplication for the conversions between typed numbers and stored
// counts. Both factors are rounded to 15 significant digits and multiplied exactly, so
// 446.00625 x 100000 is 44600625, not 44600624.999...
#pragma once

namespace dpmr {

double DecimalMultiply(double x, double k);

// Leading decimal number of a text as strtod reads it (spaces and sign allowed, rest
// ignored); 0 when there is none. Always with a decimal point, whatever the process
// locale; words such as "inf" and "nan" and hexadecimal numbers read as 0.
double LeadingNumber(const char* text);

}  // namespace dpmr
