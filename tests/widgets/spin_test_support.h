// Shared by the numeric field tests: every test object runs once with "."
// and once with "," as the decimal separator, and case texts are written
// with placeholders for the two separators.
#pragma once

#include "formula/decimal_separator.h"
#include "formula/text_to_extended.h"

#include <QString>
#include <QTest>

#include <cmath>
#include <limits>

namespace plotwerk::test {

// In a case text "." stands for the current separator and "#" for the other.
inline QString Local(QString text)
{
    const QChar current = QChar::fromLatin1(DecimalSeparator());
    const QChar other = current == u'.' ? u',' : u'.';
    for (QChar& c : text) {
        if (c == u'.')
            c = current;
        else if (c == u'#')
            c = other;
    }
    return text;
}

// An exact extended number written with "." ("nan", "inf" and "-inf" too).
inline Extended Number(const QString& text)
{
    if (text == u"nan")
        return std::numeric_limits<Extended>::quiet_NaN();
    if (text == u"inf" || text == u"-inf")
        return text.startsWith(u'-') ? -std::numeric_limits<Extended>::infinity()
                                     : std::numeric_limits<Extended>::infinity();
    Extended value = 0;
    const QByteArray latin = text.toLatin1();
    if (TextToExtended(std::string_view(latin.constData(), latin.size()), value, '.') !=
        TextConversion::Ok)
        qFatal("bad number in a test table: %s", latin.constData());
    return value;
}

// Runs the test object under both separators; returns the failure count.
template <class TestObject>
int RunWithBothSeparators(int argc, char** argv)
{
    int failures = 0;
    for (const char separator : {'.', ','}) {
        SetDecimalSeparator(separator);
        qInfo("decimal separator '%c'", separator);
        TestObject test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures;
}

} // namespace plotwerk::test
