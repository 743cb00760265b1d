// The help text on formulas against the formula engine: every function name
// the parser accepts is listed under its function with a description, every
// name listed parses, and every example is a formula the engine takes with
// the separator the text is written for.
#include "formula/decimal_separator.h"
#include "formula/formula_engine.h"
#include "formula/formula_node.h"
#include "formula/function_names.h"
#include "help/formula_help_text.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextDocument>

using namespace plotwerk;

namespace {

QString Name(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The kind the formula `name(x)` parses to; 0 when it is no function call.
std::uint32_t KindOfCall(const QString& call)
{
    TFormulaEngine engine;
    engine.SetVariables({"x", "pi"});
    engine.SetFormula(call.toStdString());
    if (engine.FormulaError || !engine.Root() || engine.Fault())
        return 0;
    const std::uint32_t kind = engine.Root()->Kind;
    return kind >= kCos && kind <= kLog ? kind : 0;
}

// The function table of the help: each row's names and description cell.
struct HelpRow {
    QStringList Names;
    QString Description;
};
QList<HelpRow> HelpFunctionRows(const QString& html)
{
    static const QRegularExpression row(
        QStringLiteral("<td class=\"name\">(.*?)</td><td>(.*?)</td>"));
    static const QRegularExpression code(QStringLiteral("<code>(.*?)</code>"));
    QList<HelpRow> rows;
    for (const QRegularExpressionMatch& m : row.globalMatch(html)) {
        HelpRow r;
        for (const QRegularExpressionMatch& c : code.globalMatch(m.captured(1)))
            r.Names << c.captured(1);
        r.Description = m.captured(2);
        rows << r;
    }
    return rows;
}

QString PlainText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

class TstFormulaHelp : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetDecimalSeparator('.'); }

    // One row of the help per function of the engine, with all its names
    // and its description, in the engine's order.
    void functionTableIsTheEngines()
    {
        const QList<HelpRow> rows = HelpFunctionRows(FormulaHelpHtml('.'));
        QCOMPARE(rows.size(), qsizetype(FunctionNames().size()));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const TFunctionNames& f = FunctionNames()[std::size_t(i)];
            QStringList names{Name(f.Name)};
            if (!f.Synonym.empty())
                names << Name(f.Synonym);
            QCOMPARE(rows[i].Names, names);
            QVERIFY2(!FunctionDescription(f.Kind).isEmpty(), qPrintable(names.join(", ")));
            QCOMPARE(rows[i].Description, FunctionDescription(f.Kind).toHtmlEscaped());
        }
    }

    // Every name of the engine's table, and every name the help lists,
    // parses as a call of its function, in any case and with a blank before
    // the parenthesis; and it stands in the text a screen reader reads.
    void everyListedNameParses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("kind");
        for (const TFunctionNames& f : FunctionNames()) {
            QTest::newRow(f.Name.data()) << Name(f.Name) << uint(f.Kind);
            if (!f.Synonym.empty())
                QTest::newRow(f.Synonym.data()) << Name(f.Synonym) << uint(f.Kind);
        }
    }
    void everyListedNameParses()
    {
        QFETCH(QString, name);
        QFETCH(uint, kind);
        QCOMPARE(KindOfCall(name + "(x)"), kind);
        QCOMPARE(KindOfCall(name.toUpper() + " (x*pi)"), kind);
        QSet<QString> listed;
        for (const HelpRow& row : HelpFunctionRows(FormulaHelpHtml(',')))
            for (const QString& n : row.Names)
                listed << n;
        QVERIFY(listed.contains(name));
        const QRegularExpression word(
            QStringLiteral("(?<![a-z0-9_])%1(?![a-z0-9_])").arg(QRegularExpression::escape(name)));
        QVERIFY(PlainText(FormulaHelpHtml(',')).contains(word));
    }

    // The other way round: no name the parser takes as a function is missing
    // from the help. All names of up to three letters are tried, and the
    // longer ones other programs know.
    void parserKnowsNoUnlistedName()
    {
        QSet<QString> listed;
        for (const HelpRow& row : HelpFunctionRows(FormulaHelpHtml('.')))
            for (const QString& n : row.Names)
                listed << n;
        QStringList candidates{
            "tan",       "cot",    "asin",   "acos",   "atan",   "acot",  "sinh", "cosh",  "tanh",
            "coth",      "arsinh", "arcosh", "artanh", "sign",   "sqrt",  "cbrt", "log10", "log2",
            "floor",     "ceil",   "round",  "trunc",  "frac",   "int",   "min",  "max",   "step",
            "heaviside", "arctan", "arcctg", "arcsin", "arccos", "arctg", "exp",  "abs",   "sqr",
            "pow",       "mod",    "fact",   "gamma",  "sec",    "csc"};
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        for (QChar a : letters) {
            candidates << QString(a);
            for (QChar b : letters) {
                candidates << QString(a) + b;
                for (QChar c : letters)
                    candidates << QString(a) + b + c;
            }
        }
        int functions = 0;
        for (const QString& name : candidates)
            if (KindOfCall(name + "(x)") != 0) {
                ++functions;
                QVERIFY2(listed.contains(name), qPrintable(name + " is missing from the help"));
            }
        QVERIFY(functions >= 20); // the search did find the engine's names
    }

    // The examples are formulas the engine takes, written with the separator
    // the text is made for; so are the numbers of the syntax section.
    void examplesParse_data()
    {
        QTest::addColumn<char>("separator");
        QTest::newRow("point") << '.';
        QTest::newRow("comma") << ',';
    }
    void examplesParse()
    {
        QFETCH(char, separator);
        SetDecimalSeparator(separator);
        const QString html = FormulaHelpHtml(separator);
        const QStringList examples = FormulaHelpExamples(separator);
        QVERIFY(examples.size() >= 8);
        for (const QString& example : examples) {
            TFormulaEngine engine;
            engine.SetVariables({"x", "pi"});
            engine.SetFormula(example.toStdString());
            QVERIFY2(!engine.FormulaError && engine.Root() && !engine.Fault(), qPrintable(example));
            QVERIFY2(html.contains("<code>" + example.toHtmlEscaped() + "</code>"),
                     qPrintable(example));
        }
        const QString own = QStringLiteral("0") + QChar::fromLatin1(separator) + "5";
        const QString text = PlainText(html);
        QVERIFY(text.contains(own + "*x^3"));
        QVERIFY(text.contains(QString("Ländereinstellung, „%1“").arg(separator)));
        // No number anywhere in the text with the other separator.
        const QRegularExpression other(separator == ',' ? QStringLiteral("\\d\\.\\d")
                                                        : QStringLiteral("\\d,\\d"));
        QVERIFY2(!text.contains(other), qPrintable(other.match(text).captured()));
    }

    // Syntax and operators: x, pi, parentheses, the five operators in the
    // order of their binding, in German.
    void syntaxAndOperators()
    {
        const QString text = PlainText(FormulaHelpHtml(','));
        QVERIFY(text.startsWith("Formeln und Funktionen"));
        for (const char* part : {"Schreibweise", "Rechenzeichen", "Funktionen", "Beispiele",
                                 "Klammern", "pi", "Kreiszahl", "Dezimaltrennzeichen"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        const qsizetype power = text.indexOf("Potenz");
        const qsizetype product = text.indexOf("mal, geteilt durch");
        const qsizetype sign = text.indexOf("Vorzeichen am Anfang");
        const qsizetype sum = text.indexOf("plus, minus");
        QVERIFY(power >= 0 && power < product && product < sign && sign < sum);
        for (const char* op : {"^", "*", "/", "+", "-"})
            QVERIFY(text.mid(power - 10, sum - power + 20).contains(op));
    }
};

QTEST_MAIN(TstFormulaHelp)
#include "tst_formula_help.moc"
