// The main window as a screen reader reads it from outside, through AT-SPI
// on a private X server and session bus: the formula fields told apart, the
// plot named and described, the swatches' colours, the numeric fields'
// values and ranges, a menu command that opens a modal box returning to
// the screen reader at once, and a broken formula's reason in its field's
// description.
#include "atspi_session.h"

#include <QTest>

using plotwerk::test::AtspiSession;
using plotwerk::test::Child;
using plotwerk::test::WaitFor;

namespace {

const QString Application = "Plotwerk";

} // namespace

class TstAtspi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void formulaFieldsAreToldApart_data();
    void formulaFieldsAreToldApart();
    void plotIsNamedAndDescribed();
    void swatchesTellTheirColour_data();
    void swatchesTellTheirColour();
    void numericFieldsTellValueAndRange_data();
    void numericFieldsTellValueAndRange();
    void aboutBoxOpensAfterTheCallReturns();
    void brokenFormulaIsHeard();
    void cleanupTestCase();

private:
    std::unique_ptr<AtspiSession> FSession;
    std::unique_ptr<Child> FProgram;
    QList<QJsonObject> FTree;
};

void TstAtspi::initTestCase()
{
    const QString program = qEnvironmentVariable("PLOTWERK_EXECUTABLE");
    QVERIFY2(QFile::exists(program), "PLOTWERK_EXECUTABLE must name the built program");
    const QString missing = AtspiSession::Missing();
    QVERIFY2(missing.isEmpty(), qPrintable("missing: " + missing));
    FSession = std::make_unique<AtspiSession>();
    QVERIFY2(FSession->Ready(), "the X server or the buses did not start");
    FProgram = FSession->Start(program);
    QVERIFY(FProgram->Running());
    // The description follows the first drawing, which follows the window.
    QVERIFY2(
        WaitFor(
            [&] {
                FTree = FSession->Tree(Application);
                return !AtspiSession::Find(FTree, "Diagramm")["description"].toString().isEmpty();
            },
            30000),
        "the program's drawn plot never showed on the accessibility bus");
}

void TstAtspi::formulaFieldsAreToldApart_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"y= (Funktion 1)", "y= (Funktion 2)", "y= (Funktion 3)"})
        QTest::newRow(name) << QString(name);
}

void TstAtspi::formulaFieldsAreToldApart()
{
    QFETCH(QString, name);
    const QJsonObject field = AtspiSession::Find(FTree, name);
    QCOMPARE(field["role"].toString(), QString("text"));
    // The visible labels stay as they were.
    int labels = 0;
    for (const QJsonObject& object : FTree)
        labels += object["role"].toString() == "label" && object["name"].toString() == "y=";
    QCOMPARE(labels, 3);
}

void TstAtspi::plotIsNamedAndDescribed()
{
    const QJsonObject plot = AtspiSession::Find(FTree, "Diagramm");
    QCOMPARE(plot["description"].toString(),
             QString("y = (sin(x*pi)*cos(x*pi/2))*3 schwarz; y = sqrt(x) blau; y = abs(x) rot; "
                     "x von -10 bis 10, y von -10 bis 10"));
}

void TstAtspi::swatchesTellTheirColour_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("colour");
    QTest::newRow("Shape2") << "Linienfarbe Funktion 2"
                            << "blau";
    QTest::newRow("Shape3") << "Linienfarbe Funktion 3"
                            << "rot";
    QTest::newRow("Shape6") << "Gitterfarbe"
                            << "silbergrau";
}

void TstAtspi::swatchesTellTheirColour()
{
    QFETCH(QString, name);
    QFETCH(QString, colour);
    const QJsonObject swatch = AtspiSession::Find(FTree, name, "push button");
    QCOMPARE(swatch["description"].toString(), colour);
}

void TstAtspi::numericFieldsTellValueAndRange_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::newRow("BreitEd") << "Diagramm Breite in mm:" << 150.0 << 1.0 << 1000000.0;
    QTest::newRow("DickEd") << "Liniendicke in mm:" << 0.5 << 0.00001 << 1000000.0;
    QTest::newRow("minx") << "Min x:" << -10.0 << 0.0 << 0.0;
}

void TstAtspi::numericFieldsTellValueAndRange()
{
    QFETCH(QString, name);
    QFETCH(double, value);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    const QJsonObject field = AtspiSession::Find(FTree, name, "spin button");
    QVERIFY2(field.contains("value"), qPrintable(name + " has no Value interface"));
    QCOMPARE(field["value"].toDouble(), value);
    QCOMPARE(field["minimum"].toDouble(), minimum);
    QCOMPARE(field["maximum"].toDouble(), maximum);
}

void TstAtspi::aboutBoxOpensAfterTheCallReturns()
{
    // A command run inside the call would keep the screen reader waiting
    // until the box is closed, far beyond the query's bound for a call.
    QVERIFY(FSession->Act(Application, QString::fromUtf8("Über..."), "Press"));
    QVERIFY2(!FSession->X().WaitForWindow("^Info$").isEmpty(), "the about box did not open");
}

void TstAtspi::brokenFormulaIsHeard()
{
    const QString field = "y= (Funktion 1)";
    const QString before = "(sin(x*pi)*cos(x*pi/2))*3";
    const auto description = [&] {
        return AtspiSession::Find(FSession->Tree(Application), field)["description"].toString();
    };
    QCOMPARE(description(), QString());
    QVERIFY(FSession->SetText(Application, field, "x^2+("));
    QString heard;
    QVERIFY2(WaitFor([&] { return !(heard = description()).isEmpty(); }),
             "the broken formula's field kept an empty description");
    QCOMPARE(heard, QString::fromUtf8("Formel 1, Zeichen 6: Operand fehlt"));

    QVERIFY(FSession->SetText(Application, field, "x^2+1"));
    QVERIFY2(WaitFor([&] { return (heard = description()).isEmpty(); }), qPrintable(heard));
    QVERIFY(FSession->SetText(Application, field, before));
}

void TstAtspi::cleanupTestCase()
{
    FProgram.reset();
    FSession.reset();
}

QTEST_GUILESS_MAIN(TstAtspi)
#include "tst_atspi.moc"
