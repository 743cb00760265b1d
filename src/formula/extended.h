// The program's one floating-point type for formula values and plot
// arithmetic: the 80-bit extended format with a 64-bit mantissa. On x86 it
// is the processor's own long double; elsewhere, or when the build forces
// it (PLOTWERK_PORTABLE_EXTENDED), the integer implementation of the same
// format, so that every processor computes the same bits.
//
// Code that does arithmetic on Extended calls the math functions
// unqualified (sin(x), isnan(x)): the using-declarations below make the
// standard ones visible in the namespace, and argument-dependent lookup
// finds the portable type's own.
#pragma once

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#if !defined(PLOTWERK_PORTABLE_EXTENDED)
#if LDBL_MANT_DIG == 64
#define PLOTWERK_PORTABLE_EXTENDED 0
#else
#define PLOTWERK_PORTABLE_EXTENDED 1
#endif
#endif

#if PLOTWERK_PORTABLE_EXTENDED
#include "formula/portable_extended.h"
#endif

namespace plotwerk {

#if PLOTWERK_PORTABLE_EXTENDED
using Extended = PortableExtended;
#else
using Extended = long double;
static_assert(
    std::numeric_limits<Extended>::digits == 64,
    "long double is not the 80-bit extended format: build with PLOTWERK_PORTABLE_EXTENDED");
#endif

using std::atan;
using std::atan2;
using std::ceil;
using std::copysign;
using std::cos;
using std::exp;
using std::fabs;
using std::floor;
using std::fmax;
using std::fmin;
using std::fmod;
using std::isfinite;
using std::isinf;
using std::isnan;
using std::ldexp;
using std::log;
using std::log10;
using std::lround;
using std::pow;
using std::round;
using std::signbit;
using std::sin;
using std::sqrt;
using std::tan;
using std::trunc;

// "d.ddde+XX" with the given digits after the point, rounded exactly (as
// printf's "%.*Le" writes it), free of the C locale.
inline std::string ScientificText(long double value, int precision)
{
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, precision);
    return std::string(buffer, result.ptr);
}

// std::from_chars for Extended: the whole text in the C locale's form;
// result_out_of_range for results beyond the range or in the subnormal
// range.
inline std::errc ExtendedFromChars(const char* first, const char* last, Extended& value)
{
#if PLOTWERK_PORTABLE_EXTENDED
    switch (ParseDecimal(first, last, value)) {
    case DecimalParse::Ok: return std::errc();
    case DecimalParse::Invalid: return std::errc::invalid_argument;
    case DecimalParse::Overflow:
    case DecimalParse::Underflow: break;
    }
    return std::errc::result_out_of_range;
#else
    return std::from_chars(first, last, value).ec;
#endif
}

} // namespace plotwerk
