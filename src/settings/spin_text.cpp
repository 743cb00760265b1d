// Reads and writes a numeric field's text.
#include "settings/spin_text.h"

#include "formula/text_to_extended.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace plotwerk {

namespace {

// Optional sign and digits, blanks around them allowed as for float fields.
std::optional<Extended> ConvertWholeNumber(const QString& text)
{
    qsizetype first = 0, end = text.size();
    while (first < end && text[first] == u' ')
        ++first;
    while (end > first && text[end - 1] == u' ')
        --end;
    const QStringView t = QStringView(text).sliced(first, end - first);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    // Empty or blank text and a lone sign have no digits and do not convert.
    if (i == t.size())
        return std::nullopt;
    long long magnitude = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        // Testing after each digit keeps long inputs from overflowing. The bound is one above the
        // largest positive value so that -2147483648 still converts; the same magnitude without a
        // minus is refused below.
        if (magnitude > 2147483648LL)
            return std::nullopt;
    }
    const Extended value = negative ? -Extended(magnitude) : Extended(magnitude);
    if (value > kSpinIntegerMax)
        return std::nullopt;
    return value;
}

// Taking the floor first makes the fraction non-negative for either sign: 2.5 gives 2, 3.5 gives
// 4, and -2.5 has floor -3, which is odd, so it gives -2.
Extended RoundHalfToEven(Extended v)
{
    const Extended below = floor(v);
    const Extended fraction = v - below;
    if (fraction > 0.5L)
        return below + 1;
    if (fraction < 0.5L)
        return below;
    return fmod(below, 2.0L) == 0 ? below : below + 1;
}

QString FormatWholeNumber(Extended v)
{
    if (isnan(v))
        v = 0;
    // Both limits are whole numbers, so rounding after the clamp cannot leave the range and the
    // cast stays valid. NaN has to be replaced before this, as fmax and fmin would turn it into a
    // limit.
    v = fmin(fmax(v, kSpinIntegerMin), kSpinIntegerMax);
    return QString::number(static_cast<long long>(RoundHalfToEven(v)));
}

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits)
{
    // The carry runs leftwards through nines: 199 becomes 200, while 999 becomes 000 and gains a
    // leading 1, so the string may grow by one digit.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

QString FormatFixed(Extended v, char separator)
{
    if (isnan(v))
        v = 0;
    // An infinity has no digits to split below.
    if (isinf(v))
        v = copysign(std::numeric_limits<Extended>::max(), v);
    const QString sep(QChar::fromLatin1(separator));
    if (v == 0)
        return QStringLiteral("0") + sep + QStringLiteral("00");

    // 15 significant digits "d.dddddddddddddde[+-]x", free of the C locale.
    const std::string sci = ScientificText(fabs(v), 14);
    const std::size_t epos = sci.find('e');
    // Skips the point at index 1, leaving 15 bare digits.
    const std::string digits = sci.substr(0, 1) + sci.substr(2, epos - 2);
    const int exponent = std::stoi(sci.substr(epos + 1));
    const QString sign = v < 0 ? QStringLiteral("-") : QString();

    // From 1e15 on, 15 digits no longer reach the units place.
    if (exponent >= 15) {
        return sign + QChar::fromLatin1(digits[0]) + sep + QString::fromLatin1(digits.substr(1)) +
               QStringLiteral("E+") + QString::number(exponent);
    }

    // The value in hundredths, rounded ties away from zero on the digits.
    const int hundredthsDigits = exponent + 3;
    std::string hundredths;
    if (hundredthsDigits >= static_cast<int>(digits.size())) {
        // From exponent 13 on, the digits end before the hundredths and zeros fill the gap.
        hundredths = digits + std::string(hundredthsDigits - digits.size(), '0');
    } else if (hundredthsDigits <= 0) {
        // With exponent -3 the first digit is the thousandths and decides alone: 0.005 gives 0.01,
        // 0.0049 gives 0.00. Smaller values always give zero.
        hundredths = (hundredthsDigits == 0 && digits[0] >= '5') ? "1" : "0";
    } else {
        // 12.345 has exponent 1, so four digits are kept: 1234, then the following 5 raises them
        // to 1235, shown as 12.35.
        hundredths = digits.substr(0, hundredthsDigits);
        if (digits[hundredthsDigits] >= '5')
            IncrementDigits(hundredths);
    }
    // A value that rounds to zero loses its minus: -0.004 shows as 0.00.
    const bool zero = hundredths.find_first_not_of('0') == std::string::npos;
    // At least three digits leave one before the separator: 5 becomes 005, shown as 0.05.
    if (hundredths.size() < 3)
        hundredths.insert(0, 3 - hundredths.size(), '0');
    const std::size_t whole = hundredths.size() - 2;
    return (zero ? QString() : sign) + QString::fromLatin1(hundredths.substr(0, whole)) + sep +
           QString::fromLatin1(hundredths.substr(whole));
}

} // namespace

std::optional<Extended> ConvertSpinText(const QString& text, SpinValueType type, char separator)
{
    if (type == SpinValueType::Integer)
        return ConvertWholeNumber(text);
    Extended value = 0;
    const QByteArray utf8 = text.toUtf8();
    if (TextToExtended(std::string_view(utf8.constData(), utf8.size()), value, separator) !=
        TextConversion::Ok)
        return std::nullopt;
    return value;
}

Extended ReadSpinValue(const QString& text, SpinValueType type, Extended minValue, char separator)
{
    if (const auto value = ConvertSpinText(text, type, separator))
        return *value;
    // Truncation keeps an integer field's fallback whole: a minimum of -2.7 reads as -2.
    return type == SpinValueType::Integer ? trunc(minValue) : minValue;
}

QString FormatSpinValue(Extended value, SpinValueType type, char separator)
{
    return type == SpinValueType::Integer ? FormatWholeNumber(value)
                                          : FormatFixed(value, separator);
}

} // namespace plotwerk
