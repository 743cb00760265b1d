// Option values. Numbers go through the numeric
// fields' own conversion, so a text reads here exactly as it would when
// typed into the window.
#include "render_cli/option_values.h"

#include "render_cli/render_errors.h"
#include "settings/qt_colors.h"
#include "settings/spin_text.h"

#include <QColor>
#include <QFont>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>

namespace plotwerk {

namespace {

// Turns the text of one option into a checked value. Numbers pass through ConvertSpinText,
// directly or by way of ParseNumber, and are then held against the limits below; colours and sizes
// are first matched against a pattern or Qt's colour names. A text that fails a check ends in Bad,
// which throws a UsageError with the option and the quoted text, so a caller that gets a value
// back need not repeat these checks.
constexpr Extended kThinnestLineMm = 0.00001L; // DickEd's range
constexpr Extended kThickestLineMm = 1000000;
constexpr int kLargestDpi = 9600;
// A border wider than a metre frames nothing a page or a screen holds.
constexpr Extended kWidestMarginMm = 1000;
constexpr Extended kLargestFontPoints = 1000;

// Marked as not returning, so that ParseNumber may end on it without a return and the code after a
// failed check can count on having a value.
[[noreturn]] void Bad(const std::string& option, const std::string& text, const std::string& what)
{
    throw UsageError(option + ": " + Quoted(text) + " " + what);
}

// Keeps limits in messages in the user's notation: "0.00001" becomes "0,00001" under the decimal
// comma.
std::string WithSeparator(const char* number, char separator)
{
    std::string text = number;
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

std::optional<Extended> Convert(const std::string& text, char separator)
{
    return ConvertSpinText(QString::fromStdString(text), SpinValueType::Float, separator);
}

// Takes ASCII digits only, where QChar's own test would also accept those of other scripts. Empty
// text is no number.
bool IsDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

Extended ParseNumber(const std::string& option, const std::string& text, char separator)
{
    if (const auto value = Convert(text, separator))
        return *value;
    // The second attempt only picks the message: "1,5" under '.' is still refused, but the user
    // learns which separator applies.
    const char other = separator == ',' ? '.' : ',';
    if (Convert(text, other))
        Bad(option, text,
            std::string("ist keine Zahl (das Dezimaltrennzeichen ist ") +
                Quoted(std::string(1, separator)) + ")");
    Bad(option, text, "ist keine Zahl");
}

std::pair<Extended, Extended> ParseRange(const std::string& option, const std::string& text,
                                         char separator)
{
    // Exactly one colon is needed: "-10:10" gives -10 and 10, while "5" and "1:2:3" are refused.
    // The order of the ends is not checked.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
        Bad(option, text, "ist kein Bereich MIN:MAX");
    return {ParseNumber(option, text.substr(0, colon), separator),
            ParseNumber(option, text.substr(colon + 1), separator)};
}

Extended ParseLineWidth(const std::string& option, const std::string& text, char separator)
{
    const Extended mm = ParseNumber(option, text, separator);
    if (mm < kThinnestLineMm || mm > kThickestLineMm)
        Bad(option, text,
            "liegt nicht zwischen " + WithSeparator("0.00001", separator) + " und 1000000 mm");
    return mm;
}

Extended ParseMargin(const std::string& option, const std::string& text, char separator)
{
    const Extended mm = ParseNumber(option, text, separator);
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(mm >= 0 && mm <= kWidestMarginMm))
        Bad(option, text, "liegt nicht zwischen 0 und 1000 mm");
    return mm;
}

int ParseDpi(const std::string& option, const std::string& text)
{
    const auto value = ConvertSpinText(QString::fromStdString(text), SpinValueType::Integer, '.');
    if (!value)
        Bad(option, text, "ist keine ganze Zahl");
    if (*value < 1 || *value > kLargestDpi)
        Bad(option, text, "liegt nicht zwischen 1 und " + std::to_string(kLargestDpi));
    return static_cast<int>(*value);
}

TColor ParseColour(const std::string& option, const std::string& text)
{
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QString name = QString::fromStdString(text);
    // Qt also reads '#' forms with other digit counts, so anything starting with '#' must pass the
    // pattern instead. "transparent" is a name Qt knows, but it would leave nothing to see.
    const bool isName = !name.startsWith(u'#') && QColor::isValidColorName(name) &&
                        name.compare(u"transparent", Qt::CaseInsensitive) != 0;
    if (!hex.match(name).hasMatch() && !isName)
        Bad(option, text, "ist keine Farbe (ein Name wie silver oder #rrggbb)");
    return FromQColor(QColor::fromString(name));
}

PlotFont ParseFont(const std::string& option, const std::string& text, char separator)
{
    const QString fontText = QString::fromStdString(text);
    const QStringList parts = fontText.split(u',');
    const QString family = parts.value(0).trimmed();
    if (parts.size() < 2 || family.isEmpty())
        Bad(option, text, "ist keine Schriftangabe (Familie,Punkte[,bold][,italic])");
    // next walks over the parts. Under the decimal comma "Arial,10,5,bold" yields "10", then takes
    // the digits "5" to make "10,5", and the styles start at part 3. Under '.' that "5" would be
    // an unknown style.
    qsizetype next = 1;
    QString points = parts.at(next++).trimmed();
    // With the decimal comma, "10,5" arrives as two parts.
    if (separator == ',' && next < parts.size() && IsDigits(parts.at(next).trimmed()))
        points += u',' + parts.at(next++).trimmed();
    const auto size = ConvertSpinText(points, SpinValueType::Float, separator);
    if (!size)
        Bad(option, text, "nennt keine Schriftgröße in Punkten (Familie,Punkte[,bold][,italic])");
    // The size must also come to at least one pixel at 96 dpi: 0.3 points make 0.4 pixels, which
    // rounds to 0 and is refused, while 0.4 points make 0.53 and pass.
    if (*size <= 0 || *size > kLargestFontPoints || lround(*size * 96 / 72) < 1)
        Bad(option, text, "nennt keine Schriftgröße zwischen 1 und 1000 Punkten");
    QFont font(family);
    font.setPointSizeF(static_cast<double>(*size));
    for (; next < parts.size(); ++next) {
        const QString style = parts.at(next).trimmed().toLower();
        if (style == u"bold" || style == u"fett")
            font.setBold(true);
        else if (style == u"italic" || style == u"kursiv")
            font.setItalic(true);
        else
            Bad(option, text,
                "nennt den unbekannten Schriftstil " +
                    Quoted(parts.at(next).trimmed().toStdString()) + " (bold oder italic)");
    }
    // As the font dialog hands its choice over, at the screen's 96 dpi.
    return FromDialogFont(font, 96, PlotFont{}.Color);
}

DiagramSizeArg ParseSize(const std::string& option, const std::string& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)[xX](\\d+)(mm|px)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromStdString(text));
    if (!match.hasMatch())
        Bad(option, text, "ist keine Größe (BxHmm oder BxHpx, etwa 150x100mm)");
    // The pattern bounds neither length nor value, so "0x100mm" gets this far and is turned away
    // by the check for at least 1.
    const auto width = ConvertSpinText(match.captured(1), SpinValueType::Integer, '.');
    const auto height = ConvertSpinText(match.captured(2), SpinValueType::Integer, '.');
    if (!width || !height || *width < 1 || *height < 1)
        Bad(option, text, "ist keine Größe aus ganzen Zahlen von 1 bis 2147483647");
    DiagramSizeArg size;
    size.Width = static_cast<int>(*width);
    size.Height = static_cast<int>(*height);
    // The pattern ignores case, so the unit must too: "150X100MM" is 150 by 100 millimetres.
    size.Millimetres = match.captured(3).compare(u"mm", Qt::CaseInsensitive) == 0;
    return size;
}

} // namespace plotwerk
