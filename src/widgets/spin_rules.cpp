// The widget-free behaviour of a numeric field: stepping, limits, text.
#include "widgets/spin_rules.h"

#include <algorithm>
#include <cmath>

namespace plotwerk {

// Works out what a numeric field should show, keeping no state: each answer comes from the
// arguments alone. Stepping and leaving the field share one path, which reads the text, clamps the
// value, formats it, and returns nothing when no rewrite is due. Equal bounds, such as the default
// 0 and 0, switch the clamping off. The key filter and the button's hit test stand apart from that
// path.
bool SpinHasRange(const SpinLimits& limits) { return limits.minValue != limits.maxValue; }

Extended ClampSpinValue(Extended value, const SpinLimits& limits)
{
    if (!SpinHasRange(limits) || isnan(value))
        return value;
    const Extended low = std::min(limits.minValue, limits.maxValue);
    const Extended high = std::max(limits.minValue, limits.maxValue);
    return std::clamp(value, low, high);
}

QString WriteSpinValue(Extended value, const SpinLimits& limits, char separator)
{
    if (isnan(value))
        value = limits.minValue;
    return FormatSpinValue(ClampSpinValue(value, limits), limits.type, separator);
}

std::optional<QString> ClampedOnLeave(const QString& text, const SpinLimits& limits, char separator)
{
    const auto value = ConvertSpinText(text, limits.type, separator);
    if (!value || ClampSpinValue(*value, limits) == *value)
        return std::nullopt;
    return WriteSpinValue(*value, limits, separator);
}

std::optional<QString> SteppedText(const QString& text, const SpinLimits& limits,
                                   Extended increment, int direction, char separator)
{
    // Unreadable text counts as the minimum. The clamping comes after the step: with bounds 0 and
    // 10 and an increment of 1, a step up from 9.5 gives 10.5 and is written as 10.
    const Extended value = ReadSpinValue(text, limits.type, limits.minValue, separator);
    const QString stepped = WriteSpinValue(value + direction * increment, limits, separator);
    if (stepped.compare(text, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return stepped;
}

bool SpinKeyAccepted(QStringView typed, const QString& text, SpinValueType type, char separator)
{
    const QChar sep = QChar::fromLatin1(separator);
    // Both flags start from the field's text and carry on through the typed characters, so 1e5
    // takes no second e.
    bool hasSeparator = text.contains(sep);
    bool hasExponent = text.contains(u'e', Qt::CaseInsensitive);
    for (const QChar c : typed) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            continue;
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-')
            continue;
        if (type != SpinValueType::Float)
            return false;
        if (c == sep && !hasSeparator) {
            hasSeparator = true;
            continue;
        }
        if ((c == u'e' || c == u'E') && !hasExponent) {
            hasExponent = true;
            continue;
        }
        return false;
    }
    return true;
}

SpinHalf SpinHalfAt(int x, int y, int width, int height)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return SpinHalf::None;
    // Pixel centre (x + 1/2, y + 1/2) above the line x/w + y/h = 1, in integers.
    const long long w = width, h = height;
    // In a 2 x 2 button, pixel (0, 0) gives 4 < 8 and is Up; (1, 0) gives 8, which is not less,
    // and is Down.
    return (2 * x + 1) * h + (2 * y + 1) * w < 2 * w * h ? SpinHalf::Up : SpinHalf::Down;
}

} // namespace plotwerk
