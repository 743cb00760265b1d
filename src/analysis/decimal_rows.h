// The value table's x as the user reads them: x_i = A + i*S worked out on
// the decimal texts of A and S, exactly, and rounded once to the nearest
// Extended. Computed in Extended, A + i*S rounds the product and the sum
// apart, and -1 + 6*0.1 comes out as -0.39999999999999999998, not as the
// number the text "-0.4" means.
#pragma once

#include "formula/extended.h"

#include <cstddef>
#include <string>

namespace plotwerk::analysis {

// An exact decimal number: Digits times ten to the Exponent, with a sign.
struct Decimal {
    bool Negative = false;
    std::string Digits;     // no leading or trailing zeros; empty for 0
    long long Exponent = 0; // of the last digit
};

// The text "[-]d[.ddd][e[+-]dd]" (as ShortestText writes it) as a decimal.
Decimal DecimalOf(const std::string& text);

class DecimalRows {
public:
    // A and S as the shortest texts that read back as a and s: the numbers
    // the user typed wherever they had no more digits than an Extended
    // holds.
    DecimalRows(Extended a, Extended s);

    // The Extended nearest to the exact decimal A + i*S.
    Extended At(std::size_t i) const;

private:
    Extended FA, FS;
    Decimal FDecimalA, FDecimalS;
};

} // namespace plotwerk::analysis
