// Parsing: which texts become which trees, which are rejected through
// FormulaError, which are left unbalanced, and the component's states.
#include "formula_test_support.h"

#include "formula/decimal_separator.h"
#include "formula/tree_depth.h"

#include <QtTest>

using namespace plotwerk;
using namespace plotwerk::test;

namespace {

// Turns each formula text into a short string, either the rendered tree or a word for the state
// without one, and compares it with the expected string. In a rendering, v0 is the variable with
// index 0, v-1 an unknown name, neg(...) a negated term, and sin#11(...) a function with its kind
// number. Further tests check kind numbers, nesting and depth limits, and how formula, variables
// and evaluation act together over several calls on one engine. Variable indices are settled when
// a text is parsed, so the order of these calls matters.
const char* const kError = "ERROR";
const char* const kUnbalanced = "UNBALANCED";

// The tree as Dump renders it, or one of the two states without a tree.
std::string Parse(TFormulaEngine& engine, const std::string& text)
{
    engine.SetFormula(text);
    if (engine.FormulaError) {
        // This text equals no expected rendering, so a tree left beside an error makes the
        // comparison fail.
        if (engine.Root())
            return "ERROR but a tree";
        return kError;
    }
    return engine.Root() ? Dump(engine.Root()) : kUnbalanced;
}

// Nested(2, "x") gives "((x))". The depth must not be negative, since it is cast to an unsigned
// size.
std::string Nested(int depth, const std::string& inner)
{
    return std::string(static_cast<std::size_t>(depth), '(') + inner +
           std::string(static_cast<std::size_t>(depth), ')');
}

} // namespace

// One slot covers one topic; those with a _data partner run once for each row of its table.
class TstFormulaParser : public QObject {
    Q_OBJECT

private slots:
    // commaSeparator leaves the comma set, and the other tests expect the point.
    void cleanup() { SetDecimalSeparator('.'); }

    void trees_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tree");
        // The brackets in the row's name show blanks, so "[x ]" can be told from "[x]".
        const auto row = [](const char* text, const char* tree) {
            QTest::newRow(("[" + std::string(text) + "]").c_str())
                << QString::fromUtf8(text) << QString::fromUtf8(tree);
        };
        // Precedence and associativity.
        row("1+2*3", "(1+(2*3))");
        row("1-2-3", "((1-2)-3)");
        row("8/4/2", "((8/4)/2)");
        row("2*x^2", "(2*(v0^2))");
        // Powers group from the left: (2^3)^2 is 64, where grouping from the right would give 512.
        row("2^3^2", "((2^3)^2)");
        // The parentheses enclose just the exponent 2; the second "^" then applies to the whole
        // power before it.
        row("x^(2)^x", "((v0^2)^v0)");
        row("exp(1)^2", "(exp#18(1)^2)");
        row("(x+1)^pi", "((v0+1)^v1)");
        // Exponents: a number or variable, optionally in one pair of parentheses.
        row("2^(-1)", "(2^-1)");
        row("2^x", "(2^v0)");
        row("2^(x)", "(2^v0)");
        row("2^-1", kError);
        row("2^(-x)", kError);
        row("2^(1/2)", kError);
        row("2^sin(x)", kError);
        row("2^((1))", kError);
        // An open parenthesis in an exponent is an error, unlike "(x", which is unbalanced.
        row("2^(1", kError);
        row("x^2^", kError);
        // Negative literals against the leading "-" of a term.
        row("-2^2", "(-2^2)");
        row("(-2)^2", "(-2^2)");
        // The blank separates the sign from the digit: now the power is negated, and the result is
        // -4.
        row("- 2^2", "neg((2^2))");
        // After an operand "-" is the subtraction operator, so the literal is 2 and the result -4.
        row("0-2^2", "(0-(2^2))");
        row("-x^2", "neg((v0^2))");
        // The negation covers the whole term x*2 but ends before "+3".
        row("-x*2+3", "(neg((v0*2))+3)");
        row("2*(-3)", "(2*-3)");
        row("sin(-1)", "sin#11(-1)");
        // A sign may open the formula, a parenthesis or an argument but may not follow an
        // operator; "2*(-3)" above is the accepted form.
        row("2*-3", kError);
        row("2+-3", kError);
        row("2--3", kError);
        row("+x", "v0");
        // A "-" may be followed by "+", but neither sign may be followed by "-", as the next rows
        // show.
        row("-+x", "neg(v0)");
        row("(-x)", "neg(v0)");
        row("+-x", kError);
        row("--x", kError);
        // Functions, names and blanks.
        row("sin (x)", "sin#11(v0)");
        row("sin x", kError);
        row("tan(x)", kError);
        row("h(x)", "h#27(v0)");
        row("arctan(x)", "arctan#21(v0)");
        row("PI", "v1");
        // An unknown name by itself is no syntax error. It becomes a variable with index -1.
        row("y", "v-1");
        row("_a1", "v-1");
        row("x ", "v0");
        // Parentheses leave no trace in the tree.
        row("(((x)))", "v0");
        // No implicit multiplication, nothing missing.
        row("2x", kError);
        row("2(x)", kError);
        row("(x)(x)", kError);
        row("x x", kError);
        // A blank ends the number, so digits cannot be grouped in thousands.
        row("1 000", kError);
        row("", kError);
        row("()", kError);
        row("sin()", kError);
        row("2+", kError);
        row("1e3x", kError);
        // Number literals.
        row("1e3", "1e3");
        // The literal is rendered from the formula's text, which the engine stores in lower case.
        row("1E3", "1e3");
        row("2.5e-1", "2.5e-1");
        // Larger than even an 80-bit extended can hold (about 1.2e4932), yet the parser accepts it
        // and keeps its text.
        row("1e5000", "1e5000");
        row("1e", kError);
        row("1e+", kError);
        row("1ex", kError);
        row("5.", kError);
        row("5.e3", kError);
        row(".5", kError);
        row("1,5", kError);
        row("2.5.1", kError);
        // Characters no rule covers are syntax errors where they stand.
        row("x#", kError);
        row("x\t+1", kError);
        // The two bytes are "ä" in UTF-8.
        row("x+\xc3\xa4", kError);
        row("!", kError);
        // Unbalanced: no tree, no error; after an outermost ")" nothing is read.
        row("(x", kUnbalanced);
        row("x)", kUnbalanced);
        row("sin(x", kUnbalanced);
        row("x)+1", kUnbalanced);
        row("x)#", kUnbalanced);
        row("x)*(", kUnbalanced);
        row("((x)", kUnbalanced);
    }

    void trees()
    {
        QFETCH(QString, text);
        QFETCH(QString, tree);
        TFormulaEngine engine;
        engine.SetVariables({"x", "pi"});
        QCOMPARE(QString::fromStdString(Parse(engine, text.toStdString())), tree);
    }

    // The kind numbering of every function name.
    void functionKinds()
    {
        // Spellings of one function share a kind, such as sh and sinh with 23. The kinds run from
        // 10 to 28 without a gap.
        const std::pair<const char*, std::uint32_t> names[] = {
            {"cos", 10},    {"sin", 11},    {"tg", 12},    {"ctg", 13},       {"abs", 14},
            {"sgn", 15},    {"sign", 15},   {"sqrt", 16},  {"ln", 17},        {"exp", 18},
            {"arcsin", 19}, {"arccos", 20}, {"arctg", 21}, {"arctan", 21},    {"arcctg", 22},
            {"sh", 23},     {"sinh", 23},   {"ch", 24},    {"cosh", 24},      {"th", 25},
            {"tanh", 25},   {"cth", 26},    {"coth", 26},  {"heaviside", 27}, {"h", 27},
            {"log", 28}};
        TFormulaEngine engine;
        for (const auto& [name, kind] : names) {
            engine.SetFormula(std::string(name) + "(1)");
            // Must come before the lines that dereference the root: on failure it leaves the test
            // and names the function.
            QVERIFY2(engine.Root(), name);
            QCOMPARE(engine.Root()->Kind, kind);
            // The node keeps the name as written, so aliases can still be told apart.
            QCOMPARE(engine.Root()->Str, std::string(name));
            // A function's argument hangs on the left; the right side stays empty.
            QVERIFY(engine.Root()->LeftNode && !engine.Root()->RightNode);
        }
        // An unknown name followed by "(" is an error, whereas the same name alone would become an
        // unknown variable.
        for (const char* notAFunction : {"tan", "cot", "asin", "acos", "atan", "sinus"}) {
            engine.SetFormula(std::string(notAFunction) + "(1)");
            QVERIFY2(engine.FormulaError, notAFunction);
        }
    }

    void commaSeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tree");
        QTest::newRow("comma") << "0,5"
                               << "0,5";
        // The sign joins the literal as it does with the point, and the rendering keeps the comma.
        QTest::newRow("comma exponent") << "-2,5e-1*x"
                                        << "(-2,5e-1*v0)";
        QTest::newRow("point") << "0.5" << kError;
        QTest::newRow("comma without digit") << "5," << kError;
    }

    void commaSeparator()
    {
        QFETCH(QString, text);
        QFETCH(QString, tree);
        // Set before the formula, since the separator in force during parsing decides how the
        // number is read.
        SetDecimalSeparator(',');
        TFormulaEngine engine;
        engine.SetVariables({"x"});
        QCOMPARE(QString::fromStdString(Parse(engine, text.toStdString())), tree);
    }

    // Deep nesting is rejected instead of exhausting the stack.
    void nestingLimit()
    {
        TFormulaEngine engine;
        engine.SetVariables({"x"});
        // 256 levels are the most that pass; one more is rejected.
        QCOMPARE(Parse(engine, Nested(256, "x")), std::string("v0"));
        QCOMPARE(Parse(engine, Nested(257, "x")), std::string(kError));
        std::string functions;
        // Function calls count as levels too, so 300 of them exceed the limit.
        for (int i = 0; i < 300; ++i)
            functions += "sin(";
        functions += "x" + std::string(300, ')');
        QCOMPARE(Parse(engine, functions), std::string(kError));
        // Nothing closes these parentheses, but the nesting limit applies before the end of the
        // text could make them unbalanced.
        QCOMPARE(Parse(engine, std::string(100000, '(')), std::string(kError));
        // Closing parentheses add no depth: reading stops at the first one, which leaves the
        // formula unbalanced.
        QCOMPARE(Parse(engine, "x" + std::string(100000, ')')), std::string(kUnbalanced));
    }

    // Long flat chains build deep trees; freeing them must not recurse.
    void longChain()
    {
        TFormulaEngine engine;
        engine.SetVariables({"x"});
        std::string chain = "x";
        // The additions group from the left, so each "+x" puts one more level on top of the tree.
        for (int i = 0; i < 200000; ++i)
            chain += "+x";
        engine.SetFormula(chain);
        QVERIFY(!engine.FormulaError);
        QVERIFY(engine.Root());
        // Measured without recursion too: one "+" a level, then the leaf.
        QCOMPARE(TreeDepth(engine.Root()), std::size_t{200001});
        // Replacing the formula frees the deep tree while the test is still running.
        engine.SetFormula("0");
    }

    // The depth counts nodes on the longest path; parentheses add none.
    void depth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("depth");
        QTest::newRow("lone variable") << "x" << 1;
        QTest::newRow("parentheses") << QString::fromStdString(Nested(200, "x")) << 1;
        QTest::newRow("precedence") << "1+2*3" << 3;
        // The longest path is "+", sin, cos, x, which makes 4; the left side x*2 reaches just 3.
        QTest::newRow("right side deeper") << "x*2+sin(cos(x))" << 4;
        QTest::newRow("negation") << "-x^2" << 3;
        // The literal -2 is a single leaf below the power, so there is one level less than in
        // "-x^2".
        QTest::newRow("negative literal") << "-2^2" << 2;
    }

    void depth()
    {
        QFETCH(QString, text);
        QFETCH(int, depth);
        TFormulaEngine engine;
        engine.SetVariables({"x"});
        engine.SetFormula(text.toStdString());
        QVERIFY(!engine.FormulaError);
        QCOMPARE(TreeDepth(engine.Root()), static_cast<std::size_t>(depth));
    }

    // A formula without a tree has depth 0, so callers need no null check of their own.
    void depthOfNil() { QCOMPARE(TreeDepth(nullptr), std::size_t{0}); }

    void newComponent()
    {
        TFormulaEngine engine;
        QCOMPARE(engine.Formula(), std::string("0"));
        QVERIFY(engine.Variables().empty());
        QVERIFY(!engine.FormulaError);
        QCOMPARE(Dump(engine.Root()), std::string("0"));
        QCOMPARE(engine.Calc({}), 0.0L);
        const Extended args[] = {5};
        // Arguments beyond the known variables are accepted and change nothing.
        QCOMPARE(engine.Calc(args), 0.0L);
    }

    void readBack()
    {
        TFormulaEngine engine;
        engine.SetFormula("SIN(X)+Pi");
        QCOMPARE(engine.Formula(), std::string("sin(x)+pi"));
        // Lower case applies to ASCII letters alone: the bytes of "Ä" stay as they are. The text
        // reads back although "#" makes it malformed.
        engine.SetFormula("\xc3\x84X#Z");
        QCOMPARE(engine.Formula(), std::string("\xc3\x84x#z"));
    }

    // The three states and the way out of each.
    void states()
    {
        TFormulaEngine engine;
        engine.SetVariables({"x"});
        const Extended args[] = {3};
        for (const char* rejected : {"", "2x"}) {
            engine.SetFormula(rejected);
            QVERIFY(engine.FormulaError);
            QVERIFY(!engine.Root());
            // Calc without a tree returns 0 and does not throw.
            QCOMPARE(engine.Calc(args), 0.0L);
        }
        engine.SetFormula("x*2");
        QVERIFY(!engine.FormulaError);
        QCOMPARE(engine.Calc(args), 6.0L);
        for (const char* unbalanced : {"(x", "x)"}) {
            engine.SetFormula(unbalanced);
            QVERIFY(!engine.FormulaError);
            QVERIFY(!engine.Root());
            QCOMPARE(engine.Calc(args), 0.0L);
        }
        engine.SetFormula("x+1");
        QCOMPARE(engine.Calc(args), 4.0L);
    }

    void variables()
    {
        TFormulaEngine engine;
        engine.SetVariables({"b", "a"});
        engine.SetFormula("a-b");
        // Arguments follow the order of the list, not of the formula: b is 1 and a is 10, so a-b
        // is 9.
        const Extended ab[] = {1, 10};
        QCOMPARE(engine.Calc(ab), 9.0L);

        // Changing the list object itself keeps the indices of the last parse.
        engine.SetVariables({"x"});
        engine.SetFormula("x*2");
        engine.Variables().clear();
        engine.Variables().push_back("y");
        engine.Variables().push_back("x");
        const Extended yx[] = {5, 7};
        // The tree still reads index 0, now the place of y: 5*2 is 10. Parsing again below moves x
        // to index 1, and 7*2 is 14.
        QCOMPARE(engine.Calc(yx), 10.0L);
        engine.SetFormula(engine.Formula());
        QCOMPARE(engine.Calc(yx), 14.0L);

        // Writing Variables parses the stored formula again; names match
        // without regard to case, the first equal entry wins.
        engine.SetFormula("y");
        engine.SetVariables({"X", "Y", "y"});
        // "Y" at index 1 comes before the exact spelling "y" at index 2 and wins.
        QCOMPARE(Dump(engine.Root()), std::string("v1"));
        // Passing the engine its own list must keep all three entries and their order.
        engine.SetVariables(engine.Variables());
        QCOMPARE(engine.Variables().size(), std::size_t{3});
        QCOMPARE(Dump(engine.Root()), std::string("v1"));
        // With no variables left, the stored "y" is parsed again as an unknown name.
        engine.SetVariables({});
        QCOMPARE(Dump(engine.Root()), std::string("v-1"));
    }
};

QTEST_GUILESS_MAIN(TstFormulaParser)
#include "tst_parser.moc"
