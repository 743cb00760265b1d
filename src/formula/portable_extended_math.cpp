// The library functions of the portable extended number: each argument is
// widened exactly to binary128, the C library computes the function there
// (113 bits), and the result is rounded once to 64 bits. Where long double
// is itself binary128 (aarch64, ...) its functions serve; on x86 the C
// library's _Float128 functions do.
#include "formula/portable_extended.h"

#include <bit>
#include <cfloat>
#include <cmath>

#if LDBL_MANT_DIG == 113
namespace {
using Wide = long double;
Wide WideSin(Wide x) { return std::sin(x); }
Wide WideCos(Wide x) { return std::cos(x); }
Wide WideTan(Wide x) { return std::tan(x); }
Wide WideAtan(Wide x) { return std::atan(x); }
Wide WideAtan2(Wide y, Wide x) { return std::atan2(y, x); }
Wide WideExp(Wide x) { return std::exp(x); }
Wide WideLog(Wide x) { return std::log(x); }
Wide WideLog10(Wide x) { return std::log10(x); }
Wide WidePow(Wide x, Wide y) { return std::pow(x, y); }
} // namespace
#elif defined(__x86_64__) || defined(__i386__)
// glibc's binary128 functions (libm), declared here because C++ compilers
// differ in whether <math.h> shows them.
extern "C" {
__float128 sinf128(__float128);
__float128 cosf128(__float128);
__float128 tanf128(__float128);
__float128 atanf128(__float128);
__float128 atan2f128(__float128, __float128);
__float128 expf128(__float128);
__float128 logf128(__float128);
__float128 log10f128(__float128);
__float128 powf128(__float128, __float128);
}
namespace {
using Wide = __float128;
Wide WideSin(Wide x) { return sinf128(x); }
Wide WideCos(Wide x) { return cosf128(x); }
Wide WideTan(Wide x) { return tanf128(x); }
Wide WideAtan(Wide x) { return atanf128(x); }
Wide WideAtan2(Wide y, Wide x) { return atan2f128(y, x); }
Wide WideExp(Wide x) { return expf128(x); }
Wide WideLog(Wide x) { return logf128(x); }
Wide WideLog10(Wide x) { return log10f128(x); }
Wide WidePow(Wide x, Wide y) { return powf128(x, y); }
} // namespace
#else
#error "no binary128 arithmetic for the portable extended number's library functions"
#endif

namespace plotwerk {

namespace {

using PE = PortableExtended;

Wide Widen(PE x) { return std::bit_cast<Wide>(x.Binary128()); }
PE Narrow(Wide w) { return PE::FromBinary128(std::bit_cast<TUInt128>(w)); }

template <class Function>
PE Apply(PE x, Function f)
{
    return Narrow(f(Widen(x)));
}

} // namespace

PE sin(PE x) { return Apply(x, WideSin); }
PE cos(PE x) { return Apply(x, WideCos); }
PE tan(PE x) { return Apply(x, WideTan); }
PE atan(PE x) { return Apply(x, WideAtan); }
PE exp(PE x) { return Apply(x, WideExp); }
PE log(PE x) { return Apply(x, WideLog); }
PE log10(PE x) { return Apply(x, WideLog10); }
PE atan2(PE y, PE x) { return Narrow(WideAtan2(Widen(y), Widen(x))); }
PE pow(PE x, PE y) { return Narrow(WidePow(Widen(x), Widen(y))); }

} // namespace plotwerk
