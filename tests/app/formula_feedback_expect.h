// What the window is to show for the shared table of malformed formulas,
// and the states of "sin(x)" typed key by key: shared by the offscreen test
// and the one on the X server.
#pragma once

#include "formula/formula_fault_cases.h"

#include <QImage>
#include <QString>

#include <utility>
#include <vector>

namespace plotwerk::test {

// "Formel 2, Zeichen 6: „)“ fehlt" for a case in field 1 (0-based); none
// for an empty field, which is no error in the window.
inline QString ExpectedLine(int field, const FaultCase& c)
{
    if (c.Reason == TFaultReason::EmptyFormula)
        return {};
    return QStringLiteral("Formel %1, Zeichen %2: %3")
        .arg(field + 1)
        .arg(c.Position + 1)
        .arg(QString::fromUtf8(c.Text));
}

// The text after each key of "sin(x)" and the first field's line then.
inline std::vector<std::pair<QString, QString>> SinTypedKeyByKey()
{
    return {
        {"s", "Formel 1, Zeichen 1: unbekannter Name „s“"},
        {"si", "Formel 1, Zeichen 1: unbekannter Name „si“"},
        {"sin", "Formel 1, Zeichen 4: „(“ fehlt"},
        {"sin(", "Formel 1, Zeichen 5: Operand fehlt"},
        {"sin(x", "Formel 1, Zeichen 6: „)“ fehlt"},
        {"sin(x)", ""},
    };
}

inline bool IsFrameRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; }

// Whether the field's picture has the red frame: red on all four edges,
// halfway along each, and not red in the middle where the text goes.
inline bool HasRedFrame(const QImage& field)
{
    const int w = field.width(), h = field.height();
    return IsFrameRed(field.pixel(0, h / 2)) && IsFrameRed(field.pixel(w - 1, h / 2)) &&
           IsFrameRed(field.pixel(w / 2, 0)) && IsFrameRed(field.pixel(w / 2, h - 1)) &&
           !IsFrameRed(field.pixel(w - 6, h / 2));
}

// No red anywhere on the field's picture.
inline bool HasNoRed(const QImage& field)
{
    for (int y = 0; y < field.height(); ++y)
        for (int x = 0; x < field.width(); ++x)
            if (IsFrameRed(field.pixel(x, y)))
                return false;
    return true;
}

} // namespace plotwerk::test
