// Where and why a formula is malformed: the fault the engine notes beside
// FormulaError, for every reason, and that it leaves FormulaError, the tree
// and Calc as they are.
#include "formula_fault_cases.h"
#include "formula_test_support.h"

#include "formula/decimal_separator.h"

#include <QtTest>

using namespace plotwerk;
using namespace plotwerk::test;

// Feeds formula texts to a TFormulaEngine and compares the fault it notes, the German wording of
// that fault and the parse state with expected values. The metatype declarations let the two enums
// travel through the columns of Qt Test's data tables. Table-driven tests take a fresh engine for
// each row, give it the variables and then the text, and read the results back. The decimal
// separator is shared by all engines, so a test that changes it relies on the reset that follows
// each test.
Q_DECLARE_METATYPE(plotwerk::TFaultReason)
Q_DECLARE_METATYPE(plotwerk::test::ParseState)

namespace {

// Folds two signals into one value. FormulaError has to be asked first: a rejected formula has no
// tree either and would otherwise pass for Unbalanced.
ParseState StateOf(const TFormulaEngine& engine)
{
    if (engine.FormulaError)
        return ParseState::Rejected;
    // Accepted means that a tree exists, not that there is no fault: "2*y+1" gets its tree
    // although y is unknown.
    return engine.Root() ? ParseState::Accepted : ParseState::Unbalanced;
}

// The order fixes the indices, x at 0 and pi at 1, and arguments for Calc must come in the same
// order.
void PrepareEngine(TFormulaEngine& engine) { engine.SetVariables({"x", "pi"}); }

} // namespace

// Qt Test finds tests through the private slots: a slot ending in _data fills the table for the
// slot of the same name, which then runs once per row.
class TstFormulaFault : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and data row, failed ones included, so a comma
    // set by one test cannot leak into the next.
    void cleanup() { SetDecimalSeparator('.'); }

    void faults_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<TFaultReason>("reason");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<ParseState>("state");
        // The brackets keep an empty formula or outer blanks visible in the row's name.
        for (const FaultCase& c : kFaultCases)
            QTest::addRow("[%s]", c.Formula) << QString::fromUtf8(c.Formula) << c.Reason
                                             << c.Position << QString::fromUtf8(c.Text) << c.State;
        // More places of the same reasons.
        const auto row = [](const char* formula, TFaultReason reason, int position,
                            const char* text, ParseState state) {
            QTest::addRow("[%s]", formula) << QString::fromUtf8(formula) << reason << position
                                           << QString::fromUtf8(text) << state;
        };
        using R = TFaultReason;
        using S = ParseState;
        // A fault at the end of the text sits one past the last character: "2+" has characters 0
        // and 1, so the position is 2.
        row("2+", R::MissingOperand, 2, "Operand fehlt", S::Rejected);
        row("()", R::MissingOperand, 1, "Operand fehlt", S::Rejected);
        row("*x", R::MissingOperand, 0, "Operand fehlt", S::Rejected);
        row("x^(", R::MissingOperand, 3, "Operand fehlt", S::Rejected);
        // The same reason with two states: an open group leaves the formula unbalanced, while an
        // open parenthesis in an exponent, as in the next row, rejects it.
        row("(x", R::MissingClose, 2, "„)“ fehlt", S::Unbalanced);
        row("2^(1", R::MissingClose, 4, "„)“ fehlt", S::Rejected);
        row(")x", R::SurplusClose, 0, "„)“ zu viel", S::Rejected);
        row("2^)", R::SurplusClose, 2, "„)“ zu viel", S::Rejected);
        // The blank at 1 is skipped, so the fault is at the second x.
        row("x x", R::UnexpectedCharacter, 2, "unerwartetes Zeichen „x“", S::Rejected);
        row("--x", R::UnexpectedCharacter, 1, "unerwartetes Zeichen „-“", S::Rejected);
        row("+-x", R::UnexpectedCharacter, 1, "unerwartetes Zeichen „-“", S::Rejected);
        row("2^-1", R::UnexpectedCharacter, 2, "unerwartetes Zeichen „-“", S::Rejected);
        row("2^((1))", R::UnexpectedCharacter, 3, "unerwartetes Zeichen „(“", S::Rejected);
        // A tab does not count as a blank.
        row("x\t+1", R::UnexpectedCharacter, 1, "unerwartetes Zeichen „\t“", S::Rejected);
        row("ü", R::UnexpectedCharacter, 0, "unerwartetes Zeichen „ü“", S::Rejected);
        row("x²", R::UnexpectedCharacter, 1, "unerwartetes Zeichen „²“", S::Rejected);
        // The position is where reading the number broke off, not where the number starts; the
        // message quotes the part read up to there.
        row("1e", R::BadNumber, 2, "Zahl „1e“ nicht lesbar", S::Rejected);
        row("5.e3", R::BadNumber, 2, "Zahl „5.“ nicht lesbar", S::Rejected);
        // The sign is counted in the position, 3, but is not part of the quoted number.
        row("-1ex", R::BadNumber, 3, "Zahl „1e“ nicht lesbar", S::Rejected);
        // The first fault counts: the unknown name before the missing ")".
        row("y*sin(x", R::UnknownName, 0, "unbekannter Name „y“", S::Unbalanced);
        row("5.+y", R::BadNumber, 2, "Zahl „5.“ nicht lesbar", S::Rejected);
    }

    void faults()
    {
        QFETCH(QString, formula);
        QFETCH(TFaultReason, reason);
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(ParseState, state);
        TFormulaEngine engine;
        PrepareEngine(engine);
        engine.SetFormula(formula.toStdString());
        QCOMPARE(engine.Fault().Reason, reason);
        QCOMPARE(engine.Fault().Position, position);
        QCOMPARE(QString::fromStdString(FaultText(engine.Fault())), text);
        // A reason alone does not settle the state, so each row states both.
        QCOMPARE(StateOf(engine), state);
        // Fault() is true exactly when a fault was noted.
        QVERIFY(bool(engine.Fault()));
    }

    void wellFormedHasNoFault_data()
    {
        QTest::addColumn<QString>("formula");
        for (const char* formula : kWellFormed)
            QTest::addRow("[%s]", formula) << QString::fromUtf8(formula);
    }

    // Without a fault the other fields must hold their neutral values too: position -1, no subject
    // and an empty message.
    void wellFormedHasNoFault()
    {
        QFETCH(QString, formula);
        TFormulaEngine engine;
        PrepareEngine(engine);
        engine.SetFormula(formula.toStdString());
        QVERIFY(!engine.Fault());
        QCOMPARE(engine.Fault().Reason, TFaultReason::None);
        QCOMPARE(engine.Fault().Position, -1);
        QVERIFY(engine.Fault().Subject.empty());
        QCOMPARE(StateOf(engine), ParseState::Accepted);
        QVERIFY(FaultText(engine.Fault()).empty());
    }

    // The fault belongs to the formula last set: a good formula after a bad
    // one, or new Variables, take it away.
    void faultFollowsEveryParse()
    {
        TFormulaEngine engine;
        QVERIFY(!engine.Fault()); // the new component's "0"
        PrepareEngine(engine);
        engine.SetFormula("sin(x");
        QCOMPARE(engine.Fault().Reason, TFaultReason::MissingClose);
        engine.SetFormula("sin(x)");
        QVERIFY(!engine.Fault());
        engine.SetFormula("a+x");
        QCOMPARE(engine.Fault().Reason, TFaultReason::UnknownName);
        QCOMPARE(engine.Fault().Subject, std::string("a"));
        // No SetFormula is needed here: setting the variables parses the stored "a+x" again, and
        // "A" matches a without regard to case.
        engine.SetVariables({"x", "A"});
        QVERIFY(!engine.Fault());
        // Taking the name away brings the fault back for the same stored text.
        engine.SetVariables({"x"});
        QCOMPARE(engine.Fault().Reason, TFaultReason::UnknownName);
    }

    // The fault changes nothing of what the component did without it: the
    // tree of a formula with an unknown name stays, and Calc raises there.
    void unknownNameKeepsTheTree()
    {
        TFormulaEngine engine;
        PrepareEngine(engine);
        engine.SetFormula("2*y+1");
        QVERIFY(!engine.FormulaError);
        // The unknown y stays in the tree as a variable with index -1.
        QCOMPARE(Dump(engine.Root()), std::string("((2*v-1)+1)"));
        const Extended args[2] = {1, kPi};
        // Any outcome other than a value will do; the test does not fix which one.
        QVERIFY(Evaluate(engine, args).outcome != Outcome::Value);
    }

    // With "," as the decimal separator a point breaks the number, and the
    // words say which separator the formulas take.
    void pointUnderTheCommaSeparator()
    {
        SetDecimalSeparator(',');
        TFormulaEngine engine;
        PrepareEngine(engine);
        engine.SetFormula("0.5*x");
        QCOMPARE(engine.Fault().Reason, TFaultReason::BadNumber);
        // The number ends after "0", and the fault is at the point itself, index 1.
        QCOMPARE(engine.Fault().Position, 1);
        QCOMPARE(QString::fromStdString(FaultText(engine.Fault())),
                 QString("Zahl „0.“ nicht lesbar (das Dezimaltrennzeichen ist „,“)"));
        engine.SetFormula("0,5*x");
        QVERIFY(!engine.Fault());
        // Here the separator is the right one and just the digit after it is missing, so the
        // message carries no hint about the separator.
        engine.SetFormula("5,");
        QCOMPARE(QString::fromStdString(FaultText(engine.Fault())),
                 QString("Zahl „5,“ nicht lesbar"));
    }

    void characterIndex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("characters");
        QTest::newRow("ascii") << "sin(x)" << 4 << 4;
        // "ä" takes two bytes, so byte offset 3 lies behind two characters, "ä" and "+".
        QTest::newRow("umlaut before") << "ä+x" << 3 << 2;
        // Offset 2 falls inside the three bytes of "€"; the character already begun counts, which
        // gives 1.
        QTest::newRow("inside a character") << "€x" << 2 << 1;
        // An offset past the end gives the length of the text, 2.
        QTest::newRow("beyond the end") << "ab" << 9 << 2;
        // Four bytes and one more make two characters. Counting the UTF-16 units of a QString
        // would give 3.
        QTest::newRow("four bytes") << "𝑥+1" << 5 << 2;
    }

    void characterIndex()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QFETCH(int, characters);
        QCOMPARE(CharacterIndex(text.toStdString(), std::size_t(bytes)), characters);
    }
};

QTEST_GUILESS_MAIN(TstFormulaFault)
#include "tst_fault.moc"
