// The help text on formulas (formula_help_text.h). The descriptions are one
// table with a row per function kind; the names beside them are the
// engine's.
#include "help/formula_help_text.h"

#include "formula/formula_node.h"
#include "formula/function_names.h"

namespace plotwerk {

namespace {

// Builds the German formula help as one HTML string from fixed prose and two tables.
// FormulaHelpHtml appends the sections in reading order; FunctionRows joins the engine's names to
// the descriptions here by function kind, and ExampleRows renders the sample formulas. Numbers are
// stored with a point and pass through WithSeparator before they are shown, while Code and
// toHtmlEscaped turn plain text into markup. The tables are constant, so the result depends only
// on the separator and the engine's list of names.
struct FunctionText {
    std::uint32_t Kind;
    const char* Description; // UTF-8
};

// Rows are found by Kind, so their order here does not matter; the order in the help is that of
// FunctionNames(). The texts are plain, not HTML: characters such as "<" and ">" are escaped when
// a row is built.
constexpr FunctionText kDescriptions[] = {
    {kSin, "Sinus (Winkel im Bogenmaß)"},
    {kCos, "Kosinus (Winkel im Bogenmaß)"},
    {kTg, "Tangens"},
    {kCtg, "Kotangens, 1/tg(x); nicht definiert bei x = 0"},
    {kArcSin, "Arkussinus, für −1 ≤ x ≤ 1"},
    {kArcCos, "Arkuskosinus, für −1 ≤ x ≤ 1"},
    {kArcTg, "Arkustangens, Werte zwischen −π/2 und π/2"},
    {kArcCtg, "Arkuskotangens, Werte zwischen 0 und π"},
    {kSh, "Sinus hyperbolicus"},
    {kCh, "Kosinus hyperbolicus"},
    {kTh, "Tangens hyperbolicus"},
    {kCth, "Kotangens hyperbolicus; nicht definiert bei x = 0"},
    {kExp, "Exponentialfunktion, e hoch x"},
    {kLn, "natürlicher Logarithmus, für x > 0"},
    {kLog, "Zehnerlogarithmus, für x > 0"},
    {kSqrt, "Quadratwurzel, für x ≥ 0"},
    {kAbs, "Betrag"},
    {kSgn, "Vorzeichen: −1, 0 oder 1"},
    {kHeaviside, "Sprungfunktion: 0 für x < 0, sonst 1"},
};

// Both texts go through WithSeparator, which changes every point. A full stop at the end of
// Meaning would therefore turn into a comma for a user with a decimal comma.
struct Example {
    const char* Formula; // numbers with "."
    const char* Meaning; // UTF-8, numbers with "."
};

// Each Meaning has to stay true when its Formula is changed. For instance, sin(x*pi) has period 2
// because x*pi grows by 2*pi when x grows by 2, and 2.5e-1 is 0.25, the quarter named in the last
// row.
constexpr Example kExamples[] = {
    {"x^2 - 2*x + 1", "eine Parabel"},
    {"0.5*x^3 - x", "ein Polynom dritten Grades"},
    {"sin(x*pi)", "eine Sinuskurve mit der Periode 2"},
    {"(sin(x*pi)*cos(x*pi/2))*3", "eine Überlagerung zweier Schwingungen"},
    {"sqrt(abs(x))", "die Wurzel aus dem Betrag"},
    {"exp(-x^2/2)", "die Glockenkurve"},
    {"ln(x)/ln(2)", "der Logarithmus zur Basis 2"},
    {"1/x", "eine Hyperbel; bei x = 0 bleibt eine Lücke"},
    {"h(x)*x^(1.5)", "null links von 0, rechts x hoch 1.5"},
    {"2.5e-1*x", "ein Viertel von x, die Zahl mit Exponent geschrieben"},
};

QString WithSeparator(const char* text, char separator)
{
    // Every point is replaced, not just the first: with ',' the text "0.5*x^3 - x" becomes
    // "0,5*x^3 - x". With '.' the text stays as it is.
    return QString::fromUtf8(text).replace(u'.', QChar::fromLatin1(separator));
}

// Takes plain text and escapes it here, so a caller must not escape it beforehand; otherwise
// "&lt;" would appear literally in the help.
QString Code(const QString& text)
{
    return QStringLiteral("<code>%1</code>").arg(text.toHtmlEscaped());
}

// Walks the engine's table rather than kDescriptions, so a function without a description still
// gets a row, with an empty second cell.
QString FunctionRows()
{
    QString rows;
    for (const TFunctionNames& f : FunctionNames()) {
        // The length is passed along with the pointer, so the conversion does not depend on a
        // terminating zero after the name.
        QString names = Code(QString::fromLatin1(f.Name.data(), qsizetype(f.Name.size())));
        if (!f.Synonym.empty())
            names += QStringLiteral(", ") +
                     Code(QString::fromLatin1(f.Synonym.data(), qsizetype(f.Synonym.size())));
        // names already holds markup from Code and goes in unchanged, while the description is
        // still plain text: "für x > 0" must become "für x &gt; 0".
        rows += QStringLiteral("<tr><td class=\"name\">%1</td><td>%2</td></tr>\n")
                    .arg(names, FunctionDescription(f.Kind).toHtmlEscaped());
    }
    return rows;
}

// The separator is put in before escaping, so the replacement works on the plain text and cannot
// touch the markup around it.
QString ExampleRows(char separator)
{
    QString rows;
    for (const Example& e : kExamples)
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                    .arg(Code(WithSeparator(e.Formula, separator)),
                         WithSeparator(e.Meaning, separator).toHtmlEscaped());
    return rows;
}

} // namespace

QString FunctionDescription(std::uint32_t kind)
{
    // A linear search is enough for a table this short. If a kind were listed twice, the first row
    // would win.
    for (const FunctionText& t : kDescriptions)
        if (t.Kind == kind)
            return QString::fromUtf8(t.Description);
    return {};
}

// Gives the formulas as plain text in table order, without the markup and escaping that
// ExampleRows adds, so they can be used as formula input.
QStringList FormulaHelpExamples(char decimalSeparator)
{
    QStringList examples;
    for (const Example& e : kExamples)
        examples << WithSeparator(e.Formula, decimalSeparator);
    return examples;
}

QString FormulaHelpHtml(char decimalSeparator)
{
    // Kept as a string because it is used both on its own and joined to a digit to show the number
    // form that is not allowed, such as ",5".
    const QString sep = QChar::fromLatin1(decimalSeparator);
    // A number as code, and as plain text, with the user's separator.
    const auto number = [&](const char* text) {
        return Code(WithSeparator(text, decimalSeparator));
    };
    const auto plain = [&](const char* text) { return WithSeparator(text, decimalSeparator); };
    QString html;
    html += QStringLiteral("<h1>Formeln und Funktionen</h1>\n");
    html += QStringLiteral(
                "<p>In die drei Formelfelder schreiben Sie, wie y von x abhängt, zum Beispiel %1. "
                "Groß- und Kleinschreibung spielt keine Rolle, Leerzeichen zwischen den Teilen "
                "sind erlaubt.</p>\n")
                .arg(Code(QStringLiteral("x^2 - 1")));

    // The list opened here is closed at the end of the second block below, so items added to it
    // belong between the two.
    html += QStringLiteral("<h2>Schreibweise</h2>\n<ul>\n");
    // The eight arguments fill %1 to %8 by position, so adding or moving a placeholder means
    // reordering them too. The multi-argument arg() substitutes in one pass and does not look for
    // placeholders inside inserted text. With a decimal comma, %7 is "4e-3" as code and %8 is
    // "0,004" as plain text.
    html +=
        QStringLiteral(
            "<li><b>Zahlen</b> schreiben Sie mit dem Dezimaltrennzeichen Ihrer Ländereinstellung, "
            "„%1“: %2, %3. Eine Zahl beginnt mit einer Ziffer (%4, nicht %5), und nach dem "
            "Trennzeichen folgt mindestens eine Ziffer. Mit <code>e</code> folgt ein Exponent "
            "zur Basis 10: %6 ist 1500, %7 ist %8.</li>\n")
            .arg(sep.toHtmlEscaped(), number("0.5"), number("12.75"), number("0.5"),
                 Code(sep + QStringLiteral("5")), number("1.5e3"), number("4e-3"), plain("0.004"));
    html +=
        QStringLiteral(
            "<li><code>x</code> ist die Variable: der Wert auf der x-Achse.</li>\n"
            "<li><code>pi</code> ist die Kreiszahl π = %1…; eine Konstante e gibt es "
            "nicht, dafür schreiben Sie <code>exp(1)</code>.</li>\n"
            "<li><b>Klammern</b> <code>(</code> und <code>)</code> fassen zusammen, was zuerst "
            "gerechnet wird: <code>(x+1)*2</code>. Jede geöffnete Klammer muss wieder "
            "geschlossen werden.</li>\n"
            "<li><b>Funktionen</b> brauchen ihr Argument in Klammern: <code>sin(x)</code>, nicht "
            "<code>sin x</code>.</li>\n"
            "<li>Das Malzeichen steht immer da: <code>2*x</code>, nicht <code>2x</code>; "
            "<code>(x+1)*(x-1)</code>, nicht <code>(x+1)(x-1)</code>.</li>\n"
            "</ul>\n")
            .arg(plain("3.14159"));

    html += QStringLiteral("<h2>Rechenzeichen</h2>\n");
    // These rules are written by hand, so a change to precedence in the parser needs a matching
    // change here. Powers group from the left: 2^3^2 is 8^2 = 64, where grouping from the right
    // would give 2^9 = 512. The minus differs by operand: for x = 2, -x^2 is -4, but -2^2 is 4
    // because the minus belongs to the number.
    html +=
        QStringLiteral(
            "<p>Von der stärksten zur schwächsten Bindung; Rechenzeichen gleicher Stufe werden "
            "von links nach rechts gerechnet.</p>\n"
            "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
            "<tr><th>Stufe</th><th>Zeichen</th><th>Bedeutung</th></tr>\n"
            "<tr><td>1</td><td><code>^</code></td><td>Potenz: <code>x^2</code> ist x². Der "
            "Exponent ist eine Zahl, <code>x</code> oder <code>pi</code>, auch in Klammern: "
            "<code>2^(-1)</code> ist %1. Für andere Exponenten schreiben Sie "
            "<code>exp(…*ln(…))</code>. <code>2^3^2</code> ist (2^3)^2 = 64.</td></tr>\n"
            "<tr><td>2</td><td><code>*</code> <code>/</code></td><td>mal, geteilt durch</td></tr>\n"
            "<tr><td>3</td><td><code>-</code></td><td>Vorzeichen am Anfang der Formel oder direkt "
            "nach <code>(</code>: <code>-x^2</code> ist −(x²). Eine Zahl mit direkt davor "
            "geschriebenem Minus ist eine negative Zahl: <code>-2^2</code> ist 4.</td></tr>\n"
            "<tr><td>4</td><td><code>+</code> <code>-</code></td><td>plus, minus</td></tr>\n"
            "</table>\n"
            "<p>Zwei Rechenzeichen hintereinander sind nicht erlaubt: statt <code>2*-3</code> "
            "schreiben Sie <code>2*(-3)</code>.</p>\n")
            .arg(plain("0.5"));

    html += QStringLiteral("<h2>Funktionen</h2>\n");
    // No arg() is applied to this block; the table it opens is filled by FunctionRows and closed
    // right after it.
    html += QStringLiteral(
        "<p>Winkel gelten im Bogenmaß. Wo eine Funktion nicht definiert ist, bleibt die "
        "Kurve offen. Die Namen <code>tan</code>, <code>asin</code>, <code>acos</code> "
        "und <code>atan</code> gibt es nicht; sie heißen hier <code>tg</code>, "
        "<code>arcsin</code>, <code>arccos</code> und <code>arctg</code>.</p>\n"
        "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
        "<tr><th>Name</th><th>Bedeutung</th></tr>\n");
    html += FunctionRows();
    html += QStringLiteral("</table>\n");

    html += QStringLiteral("<h2>Beispiele</h2>\n");
    html += QStringLiteral("<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
                           "<tr><th>Formel</th><th>zeigt</th></tr>\n");
    html += ExampleRows(decimalSeparator);
    html += QStringLiteral("</table>\n");
    return html;
}

} // namespace plotwerk
