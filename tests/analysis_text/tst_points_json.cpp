// The points document from hand-built points: its exact layout for a small
// plot, every kind of point and break under its name and accepted by the
// schema, "visible" against the y range, and numbers and formulas that read
// back as they were.
#include "analysis_text/points_json.h"

#include "formula/extended_text.h"
#include "support/points_schema.h"
#include "support/prerequisite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cstring>

using namespace plotwerk;
using namespace plotwerk::analysis;

// Qt's test tables can only carry a type its meta-type system knows, and visible_data() has
// Extended columns. The macro has to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(plotwerk::Extended)

namespace {

// The bracket reaches 1/1024 to either side of x, a power of two and so exact in binary: x = -1
// gives -1.0009765625 to -0.9990234375.
SpecialPoint Point(Extended x, Extended y, PointKind kind, bool corner = false)
{
    return SpecialPoint{x, y, x - Extended(1) / 1024, x + Extended(1) / 1024, kind, corner};
}

// A text that does not parse only warns and comes back as an empty object. Callers then find
// missing members, so each test needs at least one check that an empty object fails.
QJsonObject Parsed(const std::string& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << error.errorString() << "at" << error.offset;
    return document.object();
}

// Three formulas with every kind of point and break, a function without
// derivative, an incomplete one and intersections of both kinds.
PlotPoints EveryKind()
{
    // The positions need not fit the formulas: x = 2 is listed as a zero of x^3-x only to carry
    // another kind. Order matters, though, as everyKindAgainstTheSchema() compares the kinds in
    // the sequence given here.
    PlotPoints points;
    FunctionPoints f1;
    f1.Index = 1;
    f1.Formula = "x^3-x";
    f1.Derivative = "3*x^2-1";
    f1.SecondDerivative = "6*x";
    f1.Zeros = {Point(-1, 0, PointKind::Crossing), Point(0, 0, PointKind::Touch),
                Point(1, 0, PointKind::Edge), Point(2, 0, PointKind::Stretch)};
    // One extremum without and one with a corner, so that both values of the member get written.
    f1.Extrema = {Point(-0.5L, 0.38L, PointKind::Maximum),
                  Point(0.5L, -0.38L, PointKind::Minimum, true)};
    f1.Inflections = {Point(0, 0, PointKind::Inflection)};
    f1.YIntercept = Point(0, 0, PointKind::Intercept);
    f1.Breaks = {{-3, BreakKind::Pole},
                 {-2, BreakKind::Jump},
                 {3, BreakKind::GapStart},
                 {4, BreakKind::GapEnd}};
    // No zeros, extrema or y intercept are set here: this is the function whose "y_intercept" must
    // come out as null, next to its two null derivatives.
    FunctionPoints f2;
    f2.Index = 2;
    f2.Formula = "abs(x)";
    f2.Derivative = std::nullopt;
    f2.SecondDerivative = std::nullopt;
    f2.Complete = false;
    FunctionPoints f3;
    f3.Index = 3;
    f3.Formula = "sgn(x)";
    f3.Derivative = "0";
    f3.SecondDerivative = "0";
    points.Functions = {f1, f2, f3};
    points.Intersections = {{Point(-1, 1, PointKind::Crossing), {1, 2}},
                            {Point(0, 0, PointKind::Touch), {2, 3}}};
    return points;
}

} // namespace

class TstPointsJson : public QObject {
    Q_OBJECT

private slots:
    // The whole text of a small plot: order of the members, one point a
    // line, numbers as their shortest text.
    void document()
    {
        PlotPoints points;
        FunctionPoints f;
        f.Index = 2;
        f.Formula = "x^2-2";
        f.Derivative = "2*x";
        f.SecondDerivative = "2";
        // The y values are picked for the y range -1 to 2.5 used below: 0.25 lies inside, while -2
        // (extremum and intercept) and 3 (intersection) lie outside, so "visible" takes both
        // values.
        f.Zeros = {{-1.5L, 0.25L, -1.5L, -1.25L, PointKind::Crossing, false}};
        f.Extrema = {{0, -2, -0.125L, 0.125L, PointKind::Minimum, false}};
        f.YIntercept = SpecialPoint{0, -2, 0, 0, PointKind::Intercept, false};
        // The only number here without an exact binary form; it has to be written as 0.1, not with
        // a tail of digits.
        f.Breaks = {{Extended(1) / 10, BreakKind::Pole}};
        points.Functions = {f};
        points.Intersections = {{{0.5L, 3, 0.5L, 0.5L, PointKind::Touch, false}, {2, 3}}};
        const std::string json = PointsJson(points, -10, 10, -1, 2.5L);
        // The literal starts right at the brace and ends after a line break, so the final newline
        // is part of the expected text. Only extrema carry "corner", and only intersections carry
        // "functions" within a point.
        QCOMPARE(QString::fromStdString(json), QString::fromUtf8(R"({
  "plotwerk": "points",
  "version": 1,
  "x_range": [-10, 10],
  "y_range": [-1, 2.5],
  "functions": [
    {
      "index": 2,
      "formula": "x^2-2",
      "derivative": "2*x",
      "second_derivative": "2",
      "zeros": [
        {"x": -1.5, "y": 0.25, "low": -1.5, "high": -1.25, "kind": "crossing", "visible": true}
      ],
      "extrema": [
        {"x": 0, "y": -2, "low": -0.125, "high": 0.125, "kind": "minimum", "visible": false, "corner": false}
      ],
      "inflections": [],
      "y_intercept": {"x": 0, "y": -2, "low": 0, "high": 0, "kind": "intercept", "visible": false},
      "breaks": [
        {"x": 0.1, "kind": "pole"}
      ],
      "complete": true
    }
  ],
  "intersections": [
    {"x": 0.5, "y": 3, "low": 0.5, "high": 0.5, "kind": "touch", "visible": false, "functions": [2, 3]}
  ]
}
)"));
    }

    void noFormulas()
    {
        const QJsonObject object = Parsed(PointsJson(PlotPoints{}, 5, -5, 0, 1));
        // Both sizes would also be 0 for a text that failed to parse; the comparison of "x_range"
        // below is what shows that the document was read.
        QCOMPARE(object.value("functions").toArray().size(), 0);
        QCOMPARE(object.value("intersections").toArray().size(), 0);
        // A reversed range is written as given.
        QCOMPARE(object.value("x_range").toArray(), (QJsonArray{5, -5}));
    }

    void everyKindAgainstTheSchema()
    {
        const QString missing = test::SchemaValidatorMissing();
        PLOTWERK_REQUIRE(missing.isEmpty(), "missing: " + missing);
        const std::string json = PointsJson(EveryKind(), -5, 5, -1, 1);
        // An empty text means that the schema found nothing to object to; otherwise QCOMPARE
        // prints the violation.
        QCOMPARE(test::SchemaViolation(QByteArray::fromStdString(json)), QString());
        // The schema takes any name from a list: each kind under its own.
        const QJsonObject f1 = Parsed(json).value("functions").toArray().at(0).toObject();
        QStringList kinds;
        // Lists are walked in the order EveryKind() fills them: four zeros, two extrema and one
        // inflection, with the intercept added afterwards, give the eight names expected.
        for (const char* list : {"zeros", "extrema", "inflections"})
            for (const QJsonValue& p : f1.value(list).toArray())
                kinds << p.toObject().value("kind").toString();
        kinds << f1.value("y_intercept").toObject().value("kind").toString();
        QCOMPARE(kinds, (QStringList{"crossing", "touch", "edge", "stretch", "maximum", "minimum",
                                     "inflection", "intercept"}));
        QStringList breaks;
        for (const QJsonValue& b : f1.value("breaks").toArray())
            breaks << b.toObject().value("kind").toString();
        QCOMPARE(breaks, (QStringList{"pole", "jump", "gap_start", "gap_end"}));
        const QJsonArray extrema = f1.value("extrema").toArray();
        // Compared as QJsonValue rather than through toBool(), which would turn a missing "corner"
        // into false and let it pass.
        QCOMPARE(extrema.at(0).toObject().value("corner"), QJsonValue(false));
        QCOMPARE(extrema.at(1).toObject().value("corner"), QJsonValue(true));
        QVERIFY(!f1.value("zeros").toArray().at(0).toObject().contains("corner"));
        const QJsonObject f2 = Parsed(json).value("functions").toArray().at(1).toObject();
        // isNull() holds for a written null only; a member left out reads as undefined and fails
        // here.
        QVERIFY(f2.value("derivative").isNull());
        QVERIFY(f2.value("second_derivative").isNull());
        QVERIFY(f2.value("y_intercept").isNull());
        QCOMPARE(f2.value("complete"), QJsonValue(false));
        const QJsonArray intersections = Parsed(json).value("intersections").toArray();
        QCOMPARE(intersections.at(1).toObject().value("functions"), (QJsonArray{2, 3}));
        QCOMPARE(intersections.at(1).toObject().value("kind"), QJsonValue("touch"));
    }

    // A document the schema must refuse is refused: the check can fail.
    void schemaRefusesAWrongDocument()
    {
        const QString missing = test::SchemaValidatorMissing();
        PLOTWERK_REQUIRE(missing.isEmpty(), "missing: " + missing);
        std::string json = PointsJson(EveryKind(), -5, 5, -1, 1);
        // The 9 characters are gap_end with its two quotes. The result is still well-formed JSON
        // with one unknown name, so a refusal must come from the schema's list of kinds. If the
        // name were not in the text, find() would give npos and replace() would throw.
        json.replace(json.find("\"gap_end\""), 9, "\"gap-end\"");
        QVERIFY(!test::SchemaViolation(QByteArray::fromStdString(json)).isEmpty());
        // NaN is no JSON number, so this text has to be refused as well.
        QVERIFY(!test::SchemaViolation("{\"plotwerk\": \"points\", \"version\": NaN}").isEmpty());
    }

    void visible_data()
    {
        QTest::addColumn<Extended>("minY");
        QTest::addColumn<Extended>("maxY");
        QTest::addColumn<Extended>("y");
        QTest::addColumn<bool>("visible");
        // Both ends of the range count as visible, and 1.0000001 is already outside.
        QTest::newRow("inside") << Extended(-1) << Extended(1) << Extended(0.5L) << true;
        QTest::newRow("lower end") << Extended(-1) << Extended(1) << Extended(-1) << true;
        QTest::newRow("upper end") << Extended(-1) << Extended(1) << Extended(1) << true;
        QTest::newRow("above") << Extended(-1) << Extended(1) << Extended(1.0000001L) << false;
        QTest::newRow("below") << Extended(-1) << Extended(1) << Extended(-3) << false;
        // With minY = 1 and maxY = -1 a plain minY <= y && y <= maxY would reject 0; the ends must
        // be put in order first.
        QTest::newRow("reversed range, inside")
            << Extended(1) << Extended(-1) << Extended(0) << true;
        QTest::newRow("reversed range, above")
            << Extended(1) << Extended(-1) << Extended(2) << false;
    }

    void visible()
    {
        QFETCH(Extended, minY);
        QFETCH(Extended, maxY);
        QFETCH(Extended, y);
        QFETCH(bool, visible);
        PlotPoints points;
        FunctionPoints f;
        // The same y goes into a zero, the y intercept and an intersection, since each of the
        // three writes its own "visible".
        f.Zeros = {Point(0, y, PointKind::Crossing)};
        f.YIntercept = Point(0, y, PointKind::Intercept);
        points.Functions = {f};
        points.Intersections = {{Point(0, y, PointKind::Crossing), {1, 3}}};
        const QJsonObject object = Parsed(PointsJson(points, -1, 1, minY, maxY));
        const QJsonObject f1 = object.value("functions").toArray().at(0).toObject();
        // toBool() gives false for a missing member too, so it is the rows expecting true that
        // prove "visible" is there.
        QCOMPARE(f1.value("zeros").toArray().at(0).toObject().value("visible").toBool(), visible);
        QCOMPARE(f1.value("y_intercept").toObject().value("visible").toBool(), visible);
        QCOMPARE(object.value("intersections").toArray().at(0).toObject().value("visible").toBool(),
                 visible);
    }

    // Numbers read back as the very Extended that was written, also where
    // a double could not tell them apart; formulas as they were typed.
    void readsBack()
    {
        const Extended third = Extended(1) / 3;
        // 1 + 2^-62 needs 63 significant bits; a double has 53 and would read it as 1.
        const Extended nearOne = 1 + ldexp(Extended(1), -62);
        PlotPoints points;
        FunctionPoints f;
        // Quotes, a backslash and a tab must be escaped in JSON, and the root sign takes more than
        // one byte in UTF-8.
        f.Formula = "\"√x\"\\\t";
        f.Zeros = {
            {third, nearOne, third - ldexp(Extended(1), -60), third, PointKind::Crossing, false}};
        points.Functions = {f};
        const std::string json = PointsJson(points, Extended(-1) / 10, 2, -1, 1);
        QVERIFY(json.find("\"x_range\": [-0.1, 2]") != std::string::npos);
        const QJsonObject f1 = Parsed(json).value("functions").toArray().at(0).toObject();
        QCOMPARE(f1.value("formula").toString(), QString::fromUtf8("\"√x\"\\\t"));
        // The numbers are cut out of the raw text because QJsonValue would hand them back as
        // doubles. Searching with quotes and colon skips "x_range" and "y_range", and the first
        // match is the only zero. A comma ends each number, as "low" and "high" follow in the same
        // point.
        for (const auto& [name, value] :
             {std::pair{"\"x\": ", third}, std::pair{"\"y\": ", nearOne}}) {
            const std::size_t at = json.find(name) + std::strlen(name);
            const std::size_t end = json.find(',', at);
            Extended back = 0;
            QCOMPARE(int(ExtendedFromChars(json.data() + at, json.data() + end, back)), 0);
            // Exact equality without tolerance, as the last bit has to survive; on failure the
            // written digits are shown.
            QVERIFY2(back == value, json.substr(at, end - at).c_str());
        }
    }
};

QTEST_GUILESS_MAIN(TstPointsJson)
#include "tst_points_json.moc"
