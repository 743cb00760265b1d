// Decimal arithmetic on digit strings for the value table's x: the product
// i*S and the sum with A are exact, and only the final conversion rounds.
// A sum whose digits fit an unsigned 64-bit integer and whose exponent
// leaves ten to its power exact in an Extended is rounded by one Extended
// multiplication or division, which the processor rounds correctly; every
// other sum goes through the text conversion, which does as well.
#include "analysis/decimal_rows.h"

#include "formula/extended_text.h"
#include "formula/text_to_extended.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace plotwerk::analysis {

namespace {

// Ten to the powers 0 to 27, each exact in the 64-bit significand (5^27 is
// below 2^63).
constexpr int kExactPowers = 27;
const std::array<Extended, kExactPowers + 1> kPowersOfTen = [] {
    std::array<Extended, kExactPowers + 1> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k)
        powers[k] = powers[k - 1] * 10;
    return powers;
}();

// A term this many decimal orders below the other (a start of 1e-4000 by
// steps of 1) is not written out digit by digit: the sum lies between the
// other term and that term moved by one unit this far down, and where both
// round to the same Extended, which they do unless the other term lies
// next to a point halfway between two Extended numbers (64 bits are fewer
// than 20 decimal digits), so does the sum.
constexpr long long kFarBelow = 60;

long long Lead(const Decimal& d)
{
    return d.Exponent + static_cast<long long>(d.Digits.size()) - 1;
}

void Trim(Decimal& d)
{
    const std::size_t first = d.Digits.find_first_not_of('0');
    d.Digits.erase(0, first == std::string::npos ? d.Digits.size() : first);
    while (!d.Digits.empty() && d.Digits.back() == '0') {
        d.Digits.pop_back();
        ++d.Exponent;
    }
    if (d.Digits.empty()) {
        d.Negative = false;
        d.Exponent = 0;
    }
}

Decimal Times(const Decimal& d, std::uint64_t k)
{
    Decimal out{d.Negative, {}, d.Exponent};
    if (k == 0 || d.Digits.empty())
        return {};
    std::uint64_t carry = 0;
    for (auto digit = d.Digits.rbegin(); digit != d.Digits.rend(); ++digit) {
        carry += static_cast<std::uint64_t>(*digit - '0') * k;
        out.Digits += static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    for (; carry; carry /= 10)
        out.Digits += static_cast<char>('0' + carry % 10);
    std::reverse(out.Digits.begin(), out.Digits.end());
    Trim(out);
    return out;
}

// The digits of d with zeros appended down to the exponent low.
std::string Aligned(const Decimal& d, long long low)
{
    return d.Digits + std::string(static_cast<std::size_t>(d.Exponent - low), '0');
}

// Digit strings of equal length.
std::string AddDigits(const std::string& a, const std::string& b)
{
    std::string out(a.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int sum = (a[i] - '0') + (b[i] - '0') + carry;
        out[i + 1] = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    out[0] = static_cast<char>('0' + carry);
    return out;
}

// Digit strings of equal length, a >= b.
std::string SubtractDigits(const std::string& a, const std::string& b)
{
    std::string out(a.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int difference = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = difference < 0;
        out[i] = static_cast<char>('0' + difference + 10 * borrow);
    }
    return out;
}

Decimal Sum(const Decimal& a, const Decimal& b)
{
    if (a.Digits.empty())
        return b;
    if (b.Digits.empty())
        return a;
    const long long low = std::min(a.Exponent, b.Exponent);
    const long long high = std::max(Lead(a), Lead(b));
    const auto width = static_cast<std::size_t>(high - low + 1);
    const auto padded = [&](const Decimal& d) {
        const std::string digits = Aligned(d, low);
        return std::string(width - digits.size(), '0') + digits;
    };
    const std::string x = padded(a), y = padded(b);
    Decimal out;
    out.Exponent = low;
    if (a.Negative == b.Negative) {
        out.Negative = a.Negative;
        out.Digits = AddDigits(x, y);
    } else if (x >= y) {
        out.Negative = a.Negative;
        out.Digits = SubtractDigits(x, y);
    } else {
        out.Negative = b.Negative;
        out.Digits = SubtractDigits(y, x);
    }
    Trim(out);
    return out;
}

// The Extended nearest to d; nothing when d lies beyond the range.
std::optional<Extended> Nearest(const Decimal& d)
{
    if (d.Digits.empty())
        return Extended(0);
    if (d.Digits.size() <= 19 && std::llabs(d.Exponent) <= kExactPowers) {
        const Extended n = static_cast<Extended>(std::strtoull(d.Digits.c_str(), nullptr, 10));
        const Extended power = kPowersOfTen[static_cast<std::size_t>(std::llabs(d.Exponent))];
        const Extended v = d.Exponent >= 0 ? n * power : n / power;
        return d.Negative ? -v : v;
    }
    const std::string text = (d.Negative ? "-" : "") + d.Digits + "e" + std::to_string(d.Exponent);
    Extended v = 0;
    if (TextToExtended(text, v, '.') != TextConversion::Ok)
        return std::nullopt;
    return v;
}

} // namespace

Decimal DecimalOf(const std::string& text)
{
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        d.Negative = text[i++] == '-';
    long long afterPoint = 0;
    bool point = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        d.Digits += text[i];
        afterPoint += point;
    }
    const long long exponent =
        i < text.size() ? std::strtoll(text.c_str() + i + 1, nullptr, 10) : 0;
    d.Exponent = exponent - afterPoint;
    Trim(d);
    return d;
}

DecimalRows::DecimalRows(Extended a, Extended s)
    : FA(a), FS(s), FDecimalA(DecimalOf(ShortestText(a))), FDecimalS(DecimalOf(ShortestText(s)))
{ }

Extended DecimalRows::At(std::size_t i) const
{
    if (!isfinite(FA) || !isfinite(FS))
        return FA + static_cast<Extended>(i) * FS;
    const Decimal step = Times(FDecimalS, i);
    const bool stepLarger =
        FDecimalA.Digits.empty() || (!step.Digits.empty() && Lead(step) > Lead(FDecimalA));
    const Decimal& big = stepLarger ? step : FDecimalA;
    const Decimal& small = stepLarger ? FDecimalA : step;
    std::optional<Extended> x;
    if (!small.Digits.empty() && Lead(small) <= Lead(big) - kFarBelow) {
        // The sum lies strictly between big and big moved by one unit
        // above small's leading digit (kFarBelow).
        const Decimal nudge{small.Negative, "1", Lead(big) - kFarBelow + 1};
        const std::optional<Extended> near = Nearest(big), far = Nearest(Sum(big, nudge));
        if (near && far && *near == *far)
            x = near;
    }
    if (!x)
        x = Nearest(Sum(big, small));
    // Beyond the range (the decimal end past the largest Extended): the
    // Extended arithmetic's own answer.
    return x.value_or(FA + static_cast<Extended>(i) * FS);
}

} // namespace plotwerk::analysis
