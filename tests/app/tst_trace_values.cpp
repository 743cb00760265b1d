// The values the status bar reads off the plot in the window, offscreen: the
// ring's text under the pointer and the trace the keys move give the curve's
// value at the very x they show, Shift+arrows land on multiples of the x
// step, and a screen reader hears the same text.
#include "form_fixture.h"

#include "formula/decimal_separator.h"
#include "view/view_mapping.h"
#include "view/view_text.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStatusBar>

#include <charconv>
#include <cmath>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// The line the status bar shows about the plot.
QString Status(const TMainForm& form)
{
    const auto* label = form.statusBar()->findChild<QLabel*>(QStringLiteral("ViewStatus"));
    return label ? label->text() : QStringLiteral("(no status line)");
}

double Read(QString text)
{
    const std::string chars = text.replace(',', '.').toStdString();
    double value = 0;
    const auto result = std::from_chars(chars.data(), chars.data() + chars.size(), value);
    if (result.ec != std::errc() || result.ptr != chars.data() + chars.size())
        qFatal("not a number: %s", chars.c_str());
    return value;
}

// "f1(x) = y" read back as x and y.
struct Pair {
    bool Read = false;
    double X = 0, Y = 0;
};
Pair ReadPair(const QString& text)
{
    const QRegularExpressionMatch parts =
        QRegularExpression("^f1\\(([-0-9,e+]+)\\) = ([-0-9,e+]+)$").match(text);
    if (!parts.hasMatch())
        return {};
    return {true, Read(parts.captured(1)), Read(parts.captured(2))};
}

// The status text is a true pair for y = x^2: y to the ten digits shown.
bool TrueSquare(const QString& text)
{
    const Pair pair = ReadPair(text);
    return pair.Read && std::fabs(pair.Y - pair.X * pair.X) <= 5e-10 * pair.X * pair.X;
}

} // namespace

class TstTraceValues : public QObject {
    Q_OBJECT
private slots:
    void init() { SetDecimalSeparator(','); }
    void hoverAndKeysReadTrueValues();
};

void TstTraceValues::hoverAndKeysReadTrueValues()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.Edit1->setText("x^2");
    form.Edit2->setText("");
    form.Edit3->setText("");
    f.Settle();
    const ViewGeometry view = Geometry(form);
    QCOMPARE(double(view.MinX), -10.0);
    QCOMPARE(form.stepx->Value(), Extended(1));
    // A column right of x = 2 whose x is no value with the two decimals
    // shown.
    QCOMPARE(DecimalsFor(view.PixelWidth()), 2);
    int column = static_cast<int>(std::ceil(12 / view.PixelWidth()));
    while (std::fabs(view.ColumnX(column) * 100 - std::round(view.ColumnX(column) * 100)) < 0.1)
        ++column;
    const double ratio = form.PixelRatio();
    const double x = view.ColumnX(column);
    Move(form.PaintBox1, QPointF((column + 0.5) / ratio, (view.RowOf(x * x) + 0.5) / ratio));
    QVERIFY(form.Explorer->Trace());
    const QString hovered = Status(form);
    QVERIFY2(TrueSquare(hovered), qPrintable(hovered));
    QVERIFY(std::fabs(ReadPair(hovered).X - x) <= view.PixelWidth() / 2);

    // The keys move on from there, and each text is a true pair as well.
    form.PaintBox1->setFocus();
    QTest::keyClick(form.PaintBox1, Qt::Key_Right);
    QVERIFY2(TrueSquare(Status(form)), qPrintable(Status(form)));
    QVERIFY(ReadPair(Status(form)).X > ReadPair(hovered).X);
    QCOMPARE(form.PaintBox1->accessibleDescription(), Status(form));

    // Shift: to the next multiple of the step of 1 either way.
    const int start = static_cast<int>(std::floor(ReadPair(Status(form)).X));
    const struct {
        Qt::Key Key;
        int X;
    } steps[] = {{Qt::Key_Right, start + 1},
                 {Qt::Key_Right, start + 2},
                 {Qt::Key_Left, start + 1},
                 {Qt::Key_Left, start},
                 {Qt::Key_Left, start - 1}};
    for (const auto& step : steps) {
        QTest::keyClick(form.PaintBox1, step.Key, Qt::ShiftModifier);
        QCOMPARE(Status(form), QString("f1(%1) = %2").arg(step.X).arg(step.X * step.X));
        QCOMPARE(form.PaintBox1->accessibleDescription(), Status(form));
    }
    // At the range's end the step stops at the last column, still a true
    // pair, and stays there.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(form.PaintBox1, Qt::Key_Right, Qt::ShiftModifier);
    const QString end = Status(form);
    QVERIFY2(TrueSquare(end), qPrintable(end));
    QVERIFY(std::fabs(ReadPair(end).X - view.ColumnX(view.Width - 1)) <= view.PixelWidth() / 2);
    QTest::keyClick(form.PaintBox1, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(Status(form), end);
}

QTEST_MAIN(TstTraceValues)
#include "tst_trace_values.moc"
