// Exploring the plot on a real X server, driven by xdotool and heard
// through AT-SPI: the coordinates under the pointer in the status bar, a
// Ctrl+wheel notch that keeps the value under the pointer, a drag that
// moves the ranges by the dragged distance, the keys that trace and zoom,
// and the traced value in the diagram's description.
#include "atspi_session.h"
#include "support/prerequisite.h"
#include "view/curve_trace.h"

#include <QJsonArray>
#include <QTest>

#include <cmath>

using namespace plotwerk;
using plotwerk::test::AtspiSession;
using plotwerk::test::Child;
using plotwerk::test::WaitFor;

namespace {

const QString Application = "Plotwerk";

} // namespace

class TstExploreX : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hoverShowsTheCoordinates();
    void ctrlWheelKeepsTheValueUnderThePointer();
    void dragMovesTheRangesByTheDistance();
    void keysTraceAndZoom();
    void cleanupTestCase();

private:
    QList<QJsonObject> Tree() const { return FSession->Tree(Application); }
    // The ranges the fields hold now, on the diagram's pixels.
    ViewGeometry View() const;
    QString StatusText() const;
    QString Xdo(const QStringList& args) const { return FSession->X().Tool("xdotool", args); }
    // Moves the pointer to a device pixel of the diagram.
    void PointAt(int column, int row) const;
    // Waits until the ranges differ from `before`.
    ViewGeometry ChangedFrom(const ViewGeometry& before) const;

    std::unique_ptr<AtspiSession> FSession;
    std::unique_ptr<Child> FProgram;
    QRect FDiagram; // on the screen
};

void TstExploreX::initTestCase()
{
    const QString program = qEnvironmentVariable("PLOTWERK_EXECUTABLE");
    QVERIFY2(QFile::exists(program), "PLOTWERK_EXECUTABLE must name the built program");
    const QString missing = AtspiSession::Missing();
    PLOTWERK_REQUIRE(missing.isEmpty(), "missing: " + missing);
    const QString tools = test::XSession::MissingTools({"xdotool"});
    PLOTWERK_REQUIRE(tools.isEmpty(), "missing: " + tools);
    FSession = std::make_unique<AtspiSession>();
    QVERIFY2(FSession->Ready(), "the X server or the buses did not start");
    FProgram = FSession->Start(program);
    QVERIFY(FProgram->Running());
    QJsonObject diagram;
    QVERIFY2(WaitFor(
                 [&] {
                     diagram = AtspiSession::Find(Tree(), "Diagramm");
                     return !diagram["description"].toString().isEmpty();
                 },
                 30000),
             "the drawn plot never showed on the accessibility bus");
    // One curve only, so that the trace has one to snap to.
    QVERIFY(FSession->SetText(Application, "y= (Funktion 1)", "x^3-3*x"));
    QVERIFY(FSession->SetText(Application, "y= (Funktion 2)", ""));
    QVERIFY(FSession->SetText(Application, "y= (Funktion 3)", ""));
    QVERIFY(WaitFor([&] {
        diagram = AtspiSession::Find(Tree(), "Diagramm");
        return diagram["description"].toString().startsWith("y = x^3-3*x");
    }));
    const QJsonArray box = diagram["extents"].toArray();
    QCOMPARE(box.size(), 4);
    FDiagram = QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
    QVERIFY2(FDiagram.width() > 400 && FDiagram.height() > 200,
             qPrintable(QString("%1 x %2").arg(FDiagram.width()).arg(FDiagram.height())));
}

ViewGeometry TstExploreX::View() const
{
    const QList<QJsonObject> tree = Tree();
    const auto value = [&](const char* name) {
        return AtspiSession::Find(tree, name, "spin button")["value"].toDouble();
    };
    return ViewGeometry{value("Min x:"), value("Max x:"),  value("Min y:"),
                        value("Max y:"), FDiagram.width(), FDiagram.height()};
}

QString TstExploreX::StatusText() const
{
    for (const QJsonObject& object : Tree())
        if (object["role"].toString() == "label" &&
            (object["name"].toString().startsWith("x = ") ||
             object["name"].toString().startsWith("f")) &&
            object["name"].toString().contains(" = "))
            return object["name"].toString();
    return {};
}

void TstExploreX::PointAt(int column, int row) const
{
    Xdo({"mousemove", QString::number(FDiagram.x() + column), QString::number(FDiagram.y() + row)});
}

ViewGeometry TstExploreX::ChangedFrom(const ViewGeometry& before) const
{
    ViewGeometry now = before;
    WaitFor([&] {
        now = View();
        return now.MinX != before.MinX || now.MaxX != before.MaxX || now.MinY != before.MinY ||
               now.MaxY != before.MaxY;
    });
    return now;
}

void TstExploreX::hoverShowsTheCoordinates()
{
    const ViewGeometry view = View();
    QCOMPARE(double(view.MinX), -10.0);
    // Far from the curve: the coordinates.
    PointAt(40, 30);
    const QString expected = QString::fromStdString(PointerText(view, 40, 30, '.'));
    QString shown;
    QVERIFY2(WaitFor([&] {
                 shown = StatusText();
                 return QString(shown).replace(',', '.') == expected;
             }),
             qPrintable(shown + " is not " + expected));
    // On the curve: its value at the column.
    const int column = view.Width * 5 / 8;
    PlotSettings settings;
    settings.Terms = {"x^3-3*x", "", ""};
    const CurveTrace trace(settings, view.Width, view.Height);
    const TracePoint point = trace.At(0, column);
    PointAt(column, point.Row + 3);
    const QString traced = QString::fromStdString(TraceText(view, point, '.'));
    QVERIFY2(WaitFor([&] {
                 shown = StatusText();
                 return QString(shown).replace(',', '.') == traced;
             }),
             qPrintable(shown + " is not " + traced));
}

void TstExploreX::ctrlWheelKeepsTheValueUnderThePointer()
{
    const ViewGeometry before = View();
    const int column = 321, row = 123;
    PointAt(column, row);
    Xdo({"keydown", "ctrl"});
    Xdo({"click", "4"}); // one notch up: closer
    Xdo({"keyup", "ctrl"});
    const ViewGeometry after = ChangedFrom(before);
    QVERIFY(std::fabs(after.XAt(column) - before.XAt(column)) <= after.PixelWidth());
    QVERIFY(std::fabs(after.YAt(row) - before.YAt(row)) <= after.PixelHeight());
    QVERIFY(std::fabs(double(after.MaxX - after.MinX) * 1.25 / double(before.MaxX - before.MinX) -
                      1) < 0.01);
}

void TstExploreX::dragMovesTheRangesByTheDistance()
{
    const ViewGeometry before = View();
    PointAt(200, 150);
    Xdo({"mousedown", "1"});
    for (int i = 1; i <= 5; ++i)
        PointAt(200 + 12 * i, 150 - 8 * i);
    Xdo({"mouseup", "1"});
    ChangedFrom(before);
    // What lay at (200, 150) lies at (260, 110) now.
    QVERIFY(WaitFor([&] {
        const ViewGeometry now = View();
        return std::fabs(now.XAt(260) - before.XAt(200)) <= now.PixelWidth() &&
               std::fabs(now.YAt(110) - before.YAt(150)) <= now.PixelHeight();
    }));
}

void TstExploreX::keysTraceAndZoom()
{
    // The press of the drag gave the diagram the focus; Right starts the
    // trace there and a screen reader hears its value.
    PointAt(-50, -50); // off the diagram: the pointer does not trace
    Xdo({"key", "Right"});
    QString description;
    QVERIFY2(WaitFor([&] {
                 description = AtspiSession::Find(Tree(), "Diagramm")["description"].toString();
                 return description.startsWith("f1(");
             }),
             qPrintable(description));
    QCOMPARE(StatusText(), description);
    Xdo({"key", "Right"});
    QVERIFY(WaitFor([&] {
        const QString next = AtspiSession::Find(Tree(), "Diagramm")["description"].toString();
        return next.startsWith("f1(") && next != description;
    }));
    // "+" zooms around the centre.
    const ViewGeometry before = View();
    Xdo({"key", "plus"});
    const ViewGeometry after = ChangedFrom(before);
    QVERIFY(std::fabs(double(after.MaxX - after.MinX) * 1.25 / double(before.MaxX - before.MinX) -
                      1) < 0.01);
    QVERIFY(std::fabs(after.XAt(after.Width / 2.0) - before.XAt(before.Width / 2.0)) <=
            after.PixelWidth());
    // Ctrl+0 goes back to the ranges typed last.
    Xdo({"key", "ctrl+0"});
    QVERIFY(WaitFor([&] { return double(View().MinX) == -10.0; }));
    QCOMPARE(double(View().MaxY), 10.0);
}

void TstExploreX::cleanupTestCase()
{
    FProgram.reset();
    FSession.reset();
}

QTEST_GUILESS_MAIN(TstExploreX)
#include "tst_explore_x.moc"
