// The behaviour of a numeric field apart from any widget: range, writing,
// clamping when the focus leaves, stepping, which typed keys it takes, and
// which half of the diagonally split spin button a point lies on.
#pragma once

#include "settings/spin_text.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace plotwerk {

// Settings of one field that the rules need.
struct SpinLimits {
    SpinValueType type = SpinValueType::Float;
    Extended minValue = 0;
    Extended maxValue = 0;
};

// A field has a range only when its bounds differ; bounds given the wrong
// way round still make a range between them.
bool SpinHasRange(const SpinLimits& limits);
Extended ClampSpinValue(Extended value, const SpinLimits& limits);

// The text written for a value: clamped to the range, then formatted.
// NaN stands for the minimum, as an unreadable text does.
QString WriteSpinValue(Extended value, const SpinLimits& limits, char separator);

// The text to write when the focus leaves the field, or nothing when the text
// stays: it does not convert, or its value lies within the range.
std::optional<QString> ClampedOnLeave(const QString& text, const SpinLimits& limits,
                                      char separator);

// One step of `increment` times `direction` (+1 up, -1 down) from the value
// the text reads as. Nothing when the new text equals the old one ignoring
// case: then the field keeps its text and reports no change.
std::optional<QString> SteppedText(const QString& text, const SpinLimits& limits,
                                   Extended increment, int direction, char separator);

// Whether typing `typed` (the text of one key press) into a field that holds
// `text` is allowed. Keys without text and control characters always are.
bool SpinKeyAccepted(QStringView typed, const QString& text, SpinValueType type, char separator);

// Which half of a w x h spin button the pixel (x, y) lies on; the button is
// split along the diagonal from its lower-left to its upper-right corner and
// pixels whose centre lies on that diagonal belong to the lower-right half.
enum class SpinHalf { None, Up, Down };
SpinHalf SpinHalfAt(int x, int y, int width, int height);

// A held spin button steps again after the delay and then at the interval.
inline constexpr int kSpinRepeatDelayMs = 400;
inline constexpr int kSpinRepeatIntervalMs = 100;

} // namespace plotwerk
