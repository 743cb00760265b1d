// The numeric field's rules without a widget: reading, writing, stepping,
// the key filter and the halves of the spin button.
#include "spin_test_support.h"
#include "widgets/spin_rules.h"

#include <QCoreApplication>

using namespace plotwerk;
using plotwerk::test::Local;
using plotwerk::test::Number;

namespace {

// The value type travels through the data tables as a plain int, a type QTest::addColumn and
// QFETCH handle without registering the enum as a metatype. The test methods cast it back to
// SpinValueType before they call a rule.
constexpr int kFloat = static_cast<int>(SpinValueType::Float);
constexpr int kInteger = static_cast<int>(SpinValueType::Integer);

// Builds the limits from table text. Number() converts the decimal strings, so a row can state a
// bound such as 0.00001 as text instead of passing it through a double literal. Two zeros mean no
// range at all, as the rows with min 0 and max 0 show.
SpinLimits Limits(int type, const QString& min, const QString& max)
{
    return {static_cast<SpinValueType>(type), Number(min), Number(max)};
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name with
// the suffix _data, so the two names must change together. Because Q_OBJECT stands in a .cpp file,
// the generated .moc has to be included at the end of it.
class TstSpinRules : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void writing_data();
    void writing();
    void clampingOnLeave_data();
    void clampingOnLeave();
    void stepping_data();
    void stepping();
    void keyFilter_data();
    void keyFilter();
    void buttonHalves_data();
    void buttonHalves();
};

// The minimum is the fallback for a failed conversion, so several rows pick one that differs from
// what a successful conversion would give. That way the result tells the two cases apart. Values
// follow the column order: type, min, text, expected.
void TstSpinRules::reading_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Texts that do not convert read as the minimum.
    QTest::newRow("float empty") << kFloat << "0.00001"
                                 << ""
                                 << "0.00001";
    QTest::newRow("float lone minus") << kFloat << "0"
                                      << "-"
                                      << "0";
    QTest::newRow("float letters") << kFloat << "0"
                                   << "abc"
                                   << "0";
    QTest::newRow("float other separator") << kFloat << "0"
                                           << "1#5"
                                           << "0";
    QTest::newRow("float two separators") << kFloat << "0"
                                          << "1.5.5"
                                          << "0";
    // An exponent mark without digits spoils the whole text. Reading just the leading part would
    // give 1, while the expected result is the minimum, 0.
    QTest::newRow("float bare exponent") << kFloat << "0"
                                         << "1e"
                                         << "0";
    // An exponent of 5000 exceeds the largest extended value, about 1.19E+4932, so the conversion
    // fails and the minimum -3 comes back, not infinity or the largest number.
    QTest::newRow("float beyond extended") << kFloat << "-3"
                                           << "1e5000"
                                           << "-3";
    // Numbers convert in full extended precision and are never clamped.
    QTest::newRow("float separator") << kFloat << "0"
                                     << "0.1"
                                     << "0.1";
    QTest::newRow("float signed exponent") << kFloat << "0"
                                           << "-2.5e3"
                                           << "-2500";
    QTest::newRow("float plus sign") << kFloat << "0"
                                     << "+7"
                                     << "7";
    QTest::newRow("float capital exponent") << kFloat << "0"
                                            << "1E-2"
                                            << "0.01";
    QTest::newRow("float above range") << kFloat << "0.00001"
                                       << "5000000"
                                       << "5000000";
    // The text converts, so the result is the 0 that was typed and not the minimum 0.00001.
    // Raising it to the range is left to the writing and leaving rules.
    QTest::newRow("float below range") << kFloat << "0.00001"
                                       << "0.00"
                                       << "0";
    // Too small is treated differently from too large: 1e-6000 becomes 0 and counts as converted.
    // With a minimum of 1, a failed conversion would have returned 1 instead.
    QTest::newRow("float tiny underflows") << kFloat << "1"
                                           << "1e-6000"
                                           << "0";

    QTest::newRow("int empty") << kInteger << "1"
                               << ""
                               << "1";
    QTest::newRow("int lone minus") << kInteger << "1"
                                    << "-"
                                    << "1";
    QTest::newRow("int separator") << kInteger << "1"
                                   << "1.5"
                                   << "1";
    QTest::newRow("int exponent") << kInteger << "1"
                                  << "1e3"
                                  << "1";
    QTest::newRow("int letters") << kInteger << "1"
                                 << "x"
                                 << "1";
    // An integer field can carry a fractional minimum. As a fallback it is cut towards zero, so
    // 2.7 gives 2; rounding would give 3.
    QTest::newRow("int min truncated") << kInteger << "2.7"
                                       << ""
                                       << "2";
    // Cutting towards zero shows its direction here: -2.7 gives -2, where rounding down would give
    // -3.
    QTest::newRow("int negative min truncated") << kInteger << "-2.7"
                                                << ""
                                                << "-2";
    QTest::newRow("int number") << kInteger << "1"
                                << "42"
                                << "42";
    // Leading zeros are accepted, and the result -7 stays below the minimum 1 because reading does
    // not clamp integers either.
    QTest::newRow("int signs") << kInteger << "1"
                               << "-007"
                               << "-7";
    QTest::newRow("int zero unclamped") << kInteger << "1"
                                        << "0"
                                        << "0";
    QTest::newRow("int above range") << kInteger << "1"
                                     << "2000000"
                                     << "2000000";
    // This row and the three after it mark the edges of the 32-bit range. 2147483647 and
    // -2147483648 still convert; 2147483648 is one too many and falls back to the minimum instead
    // of wrapping or saturating.
    QTest::newRow("int largest") << kInteger << "1"
                                 << "2147483647"
                                 << "2147483647";
    QTest::newRow("int smallest") << kInteger << "1"
                                  << "-2147483648"
                                  << "-2147483648";
    QTest::newRow("int too large") << kInteger << "1"
                                   << "2147483648"
                                   << "1";
    QTest::newRow("int far too large") << kInteger << "1"
                                       << "99999999999999999999"
                                       << "1";
}

// Runs one row through ReadSpinValue. The row's text is written with a point and passes through
// Local() first, so the same table serves both separators of the run.
void TstSpinRules::reading()
{
    QFETCH(int, type);
    QFETCH(QString, min);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const Extended value = ReadSpinValue(Local(text), static_cast<SpinValueType>(type), Number(min),
                                         DecimalSeparator());
    // The comparison is exact, without a tolerance, so both sides must convert to the same
    // extended value. A detour through double would show in a row like 0.1. The failure message
    // does narrow the value to double and may therefore print two different values alike.
    QVERIFY2(value == Number(expected),
             qPrintable(QString::number(static_cast<double>(value), 'g', 20)));
}

// Rows give type, min, max, value and expected text. Clamping happens before formatting, so a
// value outside the range shows the text of the bound it hits.
void TstSpinRules::writing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // With min and max both 0 the range is switched off. Otherwise -10 would be clamped to 0 and
    // written as 0.00.
    QTest::newRow("default min x") << kFloat << "0"
                                   << "0"
                                   << "-10"
                                   << "-10.00";
    QTest::newRow("default thickness") << kFloat << "0.00001"
                                       << "1000000"
                                       << "0.5"
                                       << "0.50";
    // The clamped value keeps its full precision, but two decimals cannot show 0.00001, so the
    // field displays 0.00. Later rows for leaving and stepping depend on this text.
    QTest::newRow("minimum thickness") << kFloat << "0.00001"
                                       << "1000000"
                                       << "0.00001"
                                       << "0.00";
    QTest::newRow("above range") << kFloat << "0.00001"
                                 << "1000000"
                                 << "2e6"
                                 << "1000000.00";
    QTest::newRow("below range") << kFloat << "0.00001"
                                 << "1000000"
                                 << "-5"
                                 << "0.00";
    // When min lies above max, the minimum wins. Applying the upper bound first takes 20 down to
    // 1, and the lower bound then lifts it to 10; the opposite order would end at 1.00.
    QTest::newRow("bounds reversed") << kFloat << "10"
                                     << "1"
                                     << "20"
                                     << "10.00";
    // Rounded to 15 significant digits first, then to two decimals with
    // ties away from zero: 0.145 is slightly below 0.145 in binary.
    QTest::newRow("tie after 15 digits") << kFloat << "0"
                                         << "0"
                                         << "0.145"
                                         << "0.15";
    QTest::newRow("exact tie") << kFloat << "0"
                               << "0"
                               << "0.125"
                               << "0.13";
    QTest::newRow("negative tie") << kFloat << "0"
                                  << "0"
                                  << "-2.675"
                                  << "-2.68";
    // The carry runs through the decimals into the integer part and adds a digit: 99.999 becomes
    // 100.00.
    QTest::newRow("carry into units") << kFloat << "0"
                                      << "0"
                                      << "99.999"
                                      << "100.00";
    QTest::newRow("rounds up from thousandths") << kFloat << "0"
                                                << "0"
                                                << "0.005"
                                                << "0.01";
    // A negative value that rounds to zero loses its sign, so the field never shows -0.00 for
    // -0.001.
    QTest::newRow("negative rounds to zero") << kFloat << "0"
                                             << "0"
                                             << "-0.001"
                                             << "0.00";
    // Fifteen integer digits are the most that still use fixed notation; the two decimals are then
    // plain zeros.
    QTest::newRow("15 integer digits") << kFloat << "0"
                                       << "0"
                                       << "123456789012345"
                                       << "123456789012345.00";
    // The value has 13 integer digits and 3 decimals, 16 in all. Rounding to 15 significant digits
    // already leaves .46, so the second rounding to two decimals changes nothing.
    QTest::newRow("15 significant digits") << kFloat << "0"
                                           << "0"
                                           << "1234567890123.456"
                                           << "1234567890123.46";
    // One integer digit more switches to scientific notation: one digit before the separator, 14
    // after it, a capital E and a signed exponent. The sixteenth digit, 6, rounds the fifteenth
    // up, hence the ending 346.
    QTest::newRow("16 integer digits") << kFloat << "0"
                                       << "0"
                                       << "1234567890123456"
                                       << "1.23456789012346E+15";
    QTest::newRow("negative huge") << kFloat << "0"
                                   << "0"
                                   << "-1e300"
                                   << "-1.00000000000000E+300";
    // NaN fails every ordered comparison, so clamping by comparisons alone would let it through.
    // It is expected to become the minimum, 0.00001, which is displayed as 0.00.
    QTest::newRow("float NaN is minimum") << kFloat << "0.00001"
                                          << "1000000"
                                          << "nan"
                                          << "0.00";
    // Without a range, infinity is written as the largest finite extended value. Its 15-digit form
    // is rounded down slightly, so it still converts when writing() reads it back.
    QTest::newRow("float infinity") << kFloat << "0"
                                    << "0"
                                    << "inf"
                                    << "1.18973149535723E+4932";

    QTest::newRow("default width") << kInteger << "1"
                                   << "1000000"
                                   << "150"
                                   << "150";
    QTest::newRow("int zero clamped") << kInteger << "1"
                                      << "1000000"
                                      << "0"
                                      << "1";
    QTest::newRow("int above range") << kInteger << "1"
                                     << "1000000"
                                     << "2000000"
                                     << "1000000";
    // Integer fields round ties to the even neighbour, unlike the float rows, where ties go away
    // from zero. So 2.5 gives 2 and the next row's 3.5 gives 4; the negative rows mirror this with
    // -2 and -4.
    QTest::newRow("half to even down") << kInteger << "0"
                                       << "0"
                                       << "2.5"
                                       << "2";
    QTest::newRow("half to even up") << kInteger << "0"
                                     << "0"
                                     << "3.5"
                                     << "4";
    QTest::newRow("negative half to even") << kInteger << "0"
                                           << "0"
                                           << "-2.5"
                                           << "-2";
    QTest::newRow("negative half up") << kInteger << "0"
                                      << "0"
                                      << "-3.5"
                                      << "-4";
    QTest::newRow("just below half") << kInteger << "0"
                                     << "0"
                                     << "2.4999"
                                     << "2";
    QTest::newRow("zero half") << kInteger << "0"
                               << "0"
                               << "0.5"
                               << "0";
    // Even without a range an integer field is bound to 32 bits. 1e12 saturates at 2147483647, and
    // minus infinity in the next row at -2147483648, so the written text can be read again as an
    // integer.
    QTest::newRow("int beyond 32 bits") << kInteger << "0"
                                        << "0"
                                        << "1e12"
                                        << "2147483647";
    QTest::newRow("int minus infinity") << kInteger << "0"
                                        << "0"
                                        << "-inf"
                                        << "-2147483648";
    QTest::newRow("int NaN is minimum") << kInteger << "1"
                                        << "1000000"
                                        << "nan"
                                        << "1";
}

// Checks each row in two ways: the written text must match exactly, and the same text must convert
// again under the same type and separator. A new output format therefore has to be one that
// ConvertSpinText understands.
void TstSpinRules::writing()
{
    QFETCH(int, type);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    const QString text = WriteSpinValue(Number(value), Limits(type, min, max), DecimalSeparator());
    QCOMPARE(text, Local(expected));
    // Whatever a field writes converts when read back.
    QVERIFY(ConvertSpinText(text, static_cast<SpinValueType>(type), DecimalSeparator()));
}

// Leaving a field rewrites its text just when the text converts and the value lies outside the
// range. In all other cases the rule returns no text.
void TstSpinRules::clampingOnLeave_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: the text stays

    QTest::newRow("width zero") << kInteger << "1"
                                << "1000000"
                                << "0"
                                << "1";
    QTest::newRow("width too large") << kInteger << "1"
                                     << "1000000"
                                     << "2000000"
                                     << "1000000";
    QTest::newRow("width in range") << kInteger << "1"
                                    << "1000000"
                                    << "500"
                                    << "";
    // For an integer field 1.5 does not convert, so the text stays as typed. ReadSpinValue would
    // answer with the minimum here, but leaving the field does not put that into the text.
    QTest::newRow("width not a number") << kInteger << "1"
                                        << "1000000"
                                        << "1.5"
                                        << "";
    QTest::newRow("no range lone minus") << kFloat << "0"
                                         << "0"
                                         << "-"
                                         << "";
    // The text stays -1e300 and is not brought into the form WriteSpinValue would give it,
    // -1.00000000000000E+300. Accepted numbers are not reformatted on leaving.
    QTest::newRow("no range any number") << kFloat << "0"
                                         << "0"
                                         << "-1e300"
                                         << "";
    // 0.000001 is below the minimum and is raised to 0.00001, which two decimals show as 0.00.
    QTest::newRow("thickness too thin") << kFloat << "0.00001"
                                        << "1000000"
                                        << "0.000001"
                                        << "0.00";
    QTest::newRow("thickness too thick") << kFloat << "0.00001"
                                         << "1000000"
                                         << "1e7"
                                         << "1000000.00";
}

void TstSpinRules::clampingOnLeave()
{
    QFETCH(int, type);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const auto written = ClampedOnLeave(Local(text), Limits(type, min, max), DecimalSeparator());
    // Presence is compared before content. A failed QCOMPARE returns from the method, and the
    // check below keeps the optional from being dereferenced when no text was written.
    QCOMPARE(written.has_value(), !expected.isEmpty());
    if (written)
        QCOMPARE(*written, Local(expected));
}

// Stepping reads the text, adds or subtracts the increment, clamps and writes. No text comes back
// when the result would look the same as what the field already shows.
void TstSpinRules::stepping_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("increment");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("expected"); // empty: no change

    QTest::newRow("thickness down") << kFloat << "0.00001"
                                    << "1000000"
                                    << "0.1"
                                    << "0.50" << -1 << "0.40";
    // 0.10 less 0.1 falls below the minimum, so the value is raised to 0.00001 and written as
    // 0.00.
    QTest::newRow("thickness to minimum") << kFloat << "0.00001"
                                          << "1000000"
                                          << "0.1"
                                          << "0.10" << -1 << "0.00";
    // The text 0.00 reads as 0, a step down gives -0.1, and clamping returns to 0.00001. That is
    // written as 0.00 again, so nothing changes.
    QTest::newRow("thickness at minimum") << kFloat << "0.00001"
                                          << "1000000"
                                          << "0.1"
                                          << "0.00" << -1 << "";
    QTest::newRow("thickness up from zero") << kFloat << "0.00001"
                                            << "1000000"
                                            << "0.1"
                                            << "0.00" << 1 << "0.10";
    QTest::newRow("min x up") << kFloat << "0"
                              << "0"
                              << "1"
                              << "-10.00" << 1 << "-9.00";
    // Text that does not convert counts as the minimum, here 0, and the step starts from there: 0
    // + 1 gives 1.00. The empty integer field further down works alike, 1 + 1 giving 2.
    QTest::newRow("unreadable steps from min") << kFloat << "0"
                                               << "0"
                                               << "1"
                                               << "abc" << 1 << "1.00";
    QTest::newRow("exponent text") << kFloat << "0"
                                   << "0"
                                   << "1"
                                   << "1.5e1" << -1 << "14.00";
    // 1e15 + 1 has 16 digits and rounds back to 1.00000000000000E+15. That differs from the
    // present text only in the case of the exponent mark, which does not count as a change.
    QTest::newRow("same text but case") << kFloat << "0"
                                        << "0"
                                        << "1"
                                        << "1.00000000000000e+15" << 1 << "";
    QTest::newRow("width at maximum") << kInteger << "1"
                                      << "1000000"
                                      << "1"
                                      << "1000000" << 1 << "";
    QTest::newRow("width up") << kInteger << "1"
                              << "1000000"
                              << "1"
                              << "150" << 1 << "151";
    QTest::newRow("width empty up") << kInteger << "1"
                                    << "1000000"
                                    << "1"
                                    << "" << 1 << "2";
    // The step is taken before clamping: 0 - 1 gives -1, which is raised to 1. Stepping down can
    // thus increase a number that was below the range; the next row is the counterpart above it.
    QTest::newRow("width below range down") << kInteger << "1"
                                            << "1000000"
                                            << "1"
                                            << "0" << -1 << "1";
    QTest::newRow("width above range up") << kInteger << "1"
                                          << "1000000"
                                          << "1"
                                          << "5000000" << 1 << "1000000";
}

void TstSpinRules::stepping()
{
    QFETCH(int, type);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, increment);
    QFETCH(QString, text);
    QFETCH(int, direction);
    QFETCH(QString, expected);
    // The direction is -1 for down and 1 for up; the increment itself is positive in all rows.
    const auto stepped = SteppedText(Local(text), Limits(type, min, max), Number(increment),
                                     direction, DecimalSeparator());
    QCOMPARE(stepped.has_value(), !expected.isEmpty());
    if (stepped)
        QCOMPARE(*stepped, Local(expected));
}

// The filter judges characters, not whether the resulting text is a number. Signs pass at any
// position, as the plus typed into 1 shows, while separator and exponent mark are limited to one
// each in float fields.
void TstSpinRules::keyFilter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("digit") << kFloat << "1"
                           << "5" << true;
    QTest::newRow("plus") << kFloat << "1"
                          << "+" << true;
    QTest::newRow("minus") << kFloat << "1e"
                           << "-" << true;
    QTest::newRow("first separator") << kFloat << "1"
                                     << "." << true;
    QTest::newRow("second separator") << kFloat << "1.5"
                                      << "." << false;
    QTest::newRow("other separator") << kFloat << "1"
                                     << "#" << false;
    QTest::newRow("first exponent") << kFloat << "1"
                                    << "e" << true;
    QTest::newRow("capital exponent") << kFloat << "1"
                                      << "E" << true;
    // The exponent mark is counted regardless of case, so the E already in the text rules out a
    // further e.
    QTest::newRow("second exponent") << kFloat << "1E5"
                                     << "e" << false;
    QTest::newRow("letter") << kFloat << "1"
                            << "a" << false;
    QTest::newRow("blank") << kFloat << "1"
                           << " " << false;
    // U+0663 is the Arabic-Indic digit three. Unicode classes it as a decimal digit, so a test
    // like QChar::isDigit would let it in; the filter is expected to take ASCII digits alone.
    QTest::newRow("foreign digit") << kFloat << "1" << QString(QChar(0x0663)) << false;
    // Control characters and keys without text must pass, or editing keys and shortcuts would stop
    // working in the field. Ctrl+V arrives as the control character \x16 in the next row.
    QTest::newRow("backspace") << kFloat << "1"
                               << "\b" << true;
    QTest::newRow("paste shortcut") << kFloat << "1"
                                    << "\x16" << true;
    QTest::newRow("key without text") << kFloat << "1"
                                      << "" << true;
    // Typed text can hold several characters. They have to be counted among themselves too: the
    // field is empty, yet the second separator within 1.2. makes the whole input fail.
    QTest::newRow("two separators at once") << kFloat << ""
                                            << "1.2." << false;
    QTest::newRow("int digit") << kInteger << "1"
                               << "7" << true;
    QTest::newRow("int minus") << kInteger << "1"
                               << "-" << true;
    QTest::newRow("int separator") << kInteger << "1"
                                   << "." << false;
    QTest::newRow("int exponent") << kInteger << "1"
                                  << "e" << false;
}

void TstSpinRules::keyFilter()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // The typed characters come first and the present text second. Both are QStrings, so swapping
    // them would compile and yet judge the wrong string.
    QCOMPARE(SpinKeyAccepted(Local(typed), Local(text), static_cast<SpinValueType>(type),
                             DecimalSeparator()),
             accepted);
}

// The dividing line runs from the top right to the bottom left corner. Points above it belong to
// Up, points on or below it to Down, and points outside the button to neither.
void TstSpinRules::buttonHalves_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("half");

    const int up = static_cast<int>(SpinHalf::Up), down = static_cast<int>(SpinHalf::Down),
              none = static_cast<int>(SpinHalf::None);
    QTest::newRow("top left corner") << 0 << 0 << 21 << 21 << up;
    QTest::newRow("bottom right corner") << 20 << 20 << 21 << 21 << down;
    // In a button of 21 by 21 pixels the last index is 20, so the diagonal holds the points with x
    // + y = 20. Here 9 + 10 = 19 is just above it; 10 + 10 in the next row lies on it and counts
    // as Down.
    QTest::newRow("above diagonal") << 9 << 10 << 21 << 21 << up;
    QTest::newRow("on diagonal") << 10 << 10 << 21 << 21 << down;
    QTest::newRow("top right corner") << 20 << 0 << 21 << 21 << down;
    QTest::newRow("left of top right") << 19 << 0 << 21 << 21 << up;
    QTest::newRow("bottom left corner") << 0 << 20 << 21 << 21 << down;
    // The diagonal follows the button's proportions and is not fixed at 45 degrees. At a width of
    // 40 the top row belongs to Up as far as x = 38, and just the corner pixel 39 is Down.
    QTest::newRow("wide above") << 38 << 0 << 40 << 20 << up;
    QTest::newRow("wide below") << 39 << 0 << 40 << 20 << down;
    QTest::newRow("wide centre") << 20 << 10 << 40 << 20 << down;
    // Valid positions run from 0 to width - 1, so x = 21 is the first one outside a button 21
    // wide.
    QTest::newRow("right of button") << 21 << 0 << 21 << 21 << none;
    QTest::newRow("left of button") << -1 << 5 << 21 << 21 << none;
    // A button without area contains no point, not even its own origin.
    QTest::newRow("empty button") << 0 << 0 << 0 << 0 << none;
}

void TstSpinRules::buttonHalves()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, half);
    QCOMPARE(static_cast<int>(SpinHalfAt(x, y, width, height)), half);
}

// The rules need no window, so a QCoreApplication is enough. It is created before the tests and
// outlives them, and the result of the runs with both separators becomes the exit code.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return plotwerk::test::RunWithBothSeparators<TstSpinRules>(argc, argv);
}

#include "tst_spin_rules.moc"
