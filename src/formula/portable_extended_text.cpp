// Decimal text of the portable extended number, both ways, exactly: the
// value and the decimal number are compared as whole integers, so every
// rounding happens once, on the exact digits, as in the C library.
#include "formula/portable_extended.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace plotwerk {

namespace {

using U128 = TUInt128;
using PE = PortableExtended;

// A non-negative integer of any size, 32 bits a word, lowest word first.
class TBigInt {
public:
    TBigInt() = default;
    // Words go in from the lowest up until v runs out, so zero becomes an empty list and the top
    // word is non-zero.
    explicit TBigInt(U128 v)
    {
        while (v != 0) {
            FWords.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
    }

    bool IsZero() const { return FWords.empty(); }

    void MulAdd(std::uint32_t factor, std::uint32_t addend)
    {
        // The sum cannot overflow 64 bits: (2^32 - 1)^2 plus a carry below 2^32 stays under 2^64.
        std::uint64_t carry = addend;
        for (auto& w : FWords) {
            carry += static_cast<std::uint64_t>(w) * factor;
            w = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            FWords.push_back(static_cast<std::uint32_t>(carry));
    }

    void MulPow(std::uint32_t base, int n)
    {
        // base^k within 32 bits per step.
        std::uint32_t chunk = 1;
        // For base 10 the chunk grows to 10^9 (k = 9), for base 5 to 5^13 (k = 13). 10^20 is then
        // two steps by 10^9 and two by 10. The limit on k also ends the loop for base 1.
        int k = 0;
        while (k < 13 && static_cast<std::uint64_t>(chunk) * base <= 0xFFFFFFFFULL) {
            chunk *= base;
            ++k;
        }
        for (; n >= k; n -= k)
            MulAdd(chunk, 0);
        for (; n > 0; --n)
            MulAdd(base, 0);
    }

    // Divides in place; returns the remainder.
    std::uint32_t DivSmall(std::uint32_t d)
    {
        // Long division from the highest word down. rest stays below d, so each partial quotient
        // fits in one word.
        std::uint64_t rest = 0;
        for (auto it = FWords.rbegin(); it != FWords.rend(); ++it) {
            const std::uint64_t cur = (rest << 32) | *it;
            *it = static_cast<std::uint32_t>(cur / d);
            rest = cur % d;
        }
        Trim();
        return static_cast<std::uint32_t>(rest);
    }

    // Relies on a non-zero top word. The value 5 has one word with 29 leading zeros, giving 3
    // bits.
    int BitLength() const
    {
        if (FWords.empty())
            return 0;
        return static_cast<int>(FWords.size() - 1) * 32 + 32 - std::countl_zero(FWords.back());
    }

    // Bits above the top word read as 0, which lets Bits take 128 bits from a shorter number. i
    // must not be negative.
    bool Bit(int i) const
    {
        const auto w = static_cast<std::size_t>(i / 32);
        return w < FWords.size() && ((FWords[w] >> (i % 32)) & 1) != 0;
    }

    void ShiftLeft(int s)
    {
        if (FWords.empty() || s == 0)
            return;
        const auto words = static_cast<std::size_t>(s / 32);
        const int bits = s % 32;
        FWords.insert(FWords.begin(), words, 0);
        // Whole words are already in place; a carry pass with bits == 0 would shift a 32-bit word
        // by 32, which is undefined.
        if (bits != 0) {
            std::uint32_t carry = 0;
            for (std::size_t i = words; i < FWords.size(); ++i) {
                const std::uint32_t w = FWords[i];
                FWords[i] = (w << bits) | carry;
                carry = w >> (32 - bits);
            }
            if (carry != 0)
                FWords.push_back(carry);
        }
    }

    // Bits [from, from + 128) as an integer, and whether any bit below
    // from is set.
    U128 Bits(int from, bool& sticky) const
    {
        U128 r = 0;
        for (int i = 127; i >= 0; --i)
            r = (r << 1) | (Bit(from + i) ? 1 : 0);
        sticky = false;
        for (int i = 0; i < from && !sticky; ++i)
            sticky = Bit(i);
        return r;
    }

    friend int Compare(const TBigInt& a, const TBigInt& b)
    {
        // The longer number is the larger one, because neither has a zero top word.
        if (a.FWords.size() != b.FWords.size())
            return a.FWords.size() < b.FWords.size() ? -1 : 1;
        for (std::size_t i = a.FWords.size(); i-- > 0;)
            if (a.FWords[i] != b.FWords[i])
                return a.FWords[i] < b.FWords[i] ? -1 : 1;
        return 0;
    }

    // Needs *this >= b; a borrow out of the top word would be lost.
    void Subtract(const TBigInt& b)
    {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < FWords.size(); ++i) {
            std::int64_t cur = static_cast<std::int64_t>(FWords[i]) - borrow -
                               (i < b.FWords.size() ? b.FWords[i] : 0);
            borrow = cur < 0 ? 1 : 0;
            FWords[i] = static_cast<std::uint32_t>(cur + (borrow << 32));
        }
        Trim();
    }

    std::string Decimal() const
    {
        if (FWords.empty())
            return "0";
        TBigInt n = *this;
        std::string out;
        while (!n.IsZero()) {
            // Nine digits per division, lowest first, with zeros inside a chunk kept. 1000000005
            // gives "500000000" then "100000000"; the zeros at the end are stripped before the
            // text is reversed.
            std::uint32_t chunk = n.DivSmall(1000000000U);
            for (int i = 0; i < 9; ++i) {
                out += static_cast<char>('0' + chunk % 10);
                chunk /= 10;
            }
        }
        while (out.size() > 1 && out.back() == '0')
            out.pop_back();
        std::reverse(out.begin(), out.end());
        return out;
    }

private:
    // Restores the non-zero top word after operations that can shrink the number.
    void Trim()
    {
        while (!FWords.empty() && FWords.back() == 0)
            FWords.pop_back();
    }

    // No zero word at the end, and empty for zero: IsZero, BitLength and Compare depend on it.
    std::vector<std::uint32_t> FWords;
};

// floor(a / b) for a quotient known to be below 2^128, and whether a
// remainder is left.
U128 Quotient(const TBigInt& a, const TBigInt& b, bool& inexact)
{
    TBigInt rest;
    U128 q = 0;
    // Binary long division. rest is below b before each step, so after doubling one subtraction is
    // enough. b must not be zero.
    for (int i = a.BitLength() - 1; i >= 0; --i) {
        rest.MulAdd(2, a.Bit(i) ? 1 : 0);
        q <<= 1;
        if (Compare(rest, b) >= 0) {
            rest.Subtract(b);
            q |= 1;
        }
    }
    inexact = !rest.IsZero();
    return q;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits beyond this many only matter as "not zero": they are kept as one
// more non-zero digit.
constexpr int kMaxDigits = 800;

} // namespace

// Takes an optional minus, but no plus sign and no blanks. On Invalid, value is left untouched.
DecimalParse ParseDecimal(const char* first, const char* last, PE& value)
{
    const char* p = first;
    bool negative = false;
    if (p != last && *p == '-') {
        negative = true;
        ++p;
    }
    TBigInt digits;
    int count = 0;     // significant digits kept
    long exponent = 0; // of the last kept digit
    bool seen = false, dropped = false;
    auto take = [&](char c, bool afterPoint) {
        seen = true;
        // Leading zeros are not counted but still move the exponent after the point: "0.0012" ends
        // as digits 12, count 2, exponent -4.
        if (count == 0 && c == '0') {
            if (afterPoint)
                --exponent;
            return;
        }
        if (count < kMaxDigits) {
            digits.MulAdd(10, static_cast<std::uint32_t>(c - '0'));
            ++count;
            if (afterPoint)
                --exponent;
        } else {
            // A digit past the limit before the point still scales the number by ten; one after
            // the point changes nothing but the dropped flag.
            dropped = dropped || c != '0';
            if (!afterPoint)
                ++exponent;
        }
    };
    for (; p != last && IsDigit(*p); ++p)
        take(*p, false);
    if (p != last && *p == '.') {
        for (++p; p != last && IsDigit(*p); ++p)
            take(*p, true);
    }
    if (!seen)
        return DecimalParse::Invalid;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != last && (*p == '+' || *p == '-'))
            negativeExponent = *p++ == '-';
        if (p == last || !IsDigit(*p))
            return DecimalParse::Invalid;
        long e = 0;
        // The cap keeps e * 10 + 9 within a 32-bit long, however many exponent digits follow.
        for (; p != last && IsDigit(*p); ++p)
            e = std::min(e * 10 + (*p - '0'), 100000000L);
        exponent += negativeExponent ? -e : e;
    }
    if (p != last)
        return DecimalParse::Invalid;
    // The appended 1 stands for the dropped tail, so a number just above a rounding tie is not
    // taken for the tie itself.
    if (dropped) {
        digits.MulAdd(10, 1);
        ++count;
        --exponent;
    }
    // Comes before the range checks, so zero with a huge exponent is still Ok, and "-0" keeps its
    // sign.
    if (digits.IsZero()) {
        value = PE::FromBits(negative ? 0x8000 : 0, 0);
        return DecimalParse::Ok;
    }
    // Decimal exponent of the first digit: 12 * 10^-4 gives -3. Beyond these limits the result is
    // certain, and the powers of ten below stay of bounded size.
    const long lead = exponent + count - 1;
    if (lead > 4933)
        return DecimalParse::Overflow;
    if (lead < -4952) {
        value = PE::FromBits(negative ? 0x8000 : 0, 0);
        return DecimalParse::Underflow;
    }
    const int e10 = static_cast<int>(exponent);
    if (e10 >= 0) {
        digits.MulPow(10, e10);
        // An integer of up to 128 bits is taken whole; from a longer one the top 128 bits are kept
        // and the rest is folded into the lowest bit.
        const int from = std::max(0, digits.BitLength() - 128);
        bool sticky = false;
        const U128 m = digits.Bits(from, sticky);
        value = PE::Round(negative, m | (sticky ? 1 : 0), from);
    } else {
        TBigInt divisor(1);
        divisor.MulPow(10, -e10);
        // A quotient of about 126 bits: plenty beyond the 64 kept.
        const int s = 126 + divisor.BitLength() - digits.BitLength();
        // For "0.5", 5 has 3 bits and 10 has 4, so s = 127 and the quotient 5 * 2^127 / 10 =
        // 2^126, scaled by 2^-127, is 0.5 again. The shift keeps the quotient below 2^127, as
        // Quotient requires.
        if (s > 0)
            digits.ShiftLeft(s);
        else
            divisor.ShiftLeft(-s);
        bool inexact = false;
        const U128 q = Quotient(digits, divisor, inexact);
        value = PE::Round(negative, q | (inexact ? 1 : 0), -s);
    }
    // Catches numbers that passed the check on lead but rounded to infinity; value has been set by
    // then.
    if (value.IsInf())
        return DecimalParse::Overflow;
    // A zero exponent field means a denormal or zero result. value still holds the rounded number.
    if ((value.SignExponent() & 0x7FFF) == 0)
        return DecimalParse::Underflow;
    return DecimalParse::Ok;
}

// precision is the number of digits after the point and must not be negative.
std::string ScientificText(PE x, int precision)
{
    std::string sign = x.SignBit() ? "-" : "";
    if (x.IsNan())
        return sign + "nan";
    if (x.IsInf())
        return sign + "inf";
    std::string digits;
    int point = 0; // decimal exponent of the first digit
    if (x.IsZero()) {
        digits = "0";
    } else {
        const int biased = x.SignExponent() & 0x7FFF;
        // Exponent of the lowest significand bit; denormals share the exponent of biased 1. For
        // 1.0, e = -63 and n = 2^63 * 5^63 = 10^63, whose 64 digits give point 0.
        const int e = (biased == 0 ? 1 : biased) - 16383 - 63;
        TBigInt n(x.Significand());
        if (e >= 0)
            n.ShiftLeft(e);
        else
            n.MulPow(5, -e); // significand * 2^e = significand * 5^-e * 10^e
        digits = n.Decimal();
        point = static_cast<int>(digits.size()) - 1 + std::min(e, 0);
    }
    const auto wanted = static_cast<std::size_t>(precision + 1);
    if (digits.size() > wanted) {
        // Half to even on the exact digits.
        const char next = digits[wanted];
        const bool beyond = digits.find_first_not_of('0', wanted + 1) != std::string::npos;
        // With precision 0, 2.5 stays at 2 and 3.5 goes to 4.
        bool up = next > '5' || (next == '5' && (beyond || (digits[wanted - 1] - '0') % 2 == 1));
        digits.resize(wanted);
        for (std::size_t i = wanted; up && i-- > 0;) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                up = false;
            }
        }
        // Still set when every kept digit was 9: 9.99 with precision 1 turns "99" into "00", then
        // "10" with point 1, printed as 1.0e+01.
        if (up) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++point;
        }
    }
    digits.resize(wanted, '0');
    std::string out = sign + digits[0];
    if (precision > 0)
        out += '.' + digits.substr(1);
    out += point < 0 ? "e-" : "e+";
    const int magnitude = point < 0 ? -point : point;
    // The exponent has at least two digits, as in printf's %e.
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
    return out;
}

} // namespace plotwerk
