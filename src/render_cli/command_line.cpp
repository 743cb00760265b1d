// The command line. Two passes: the first finds every
// option and its value, the second reads the values, once the decimal
// separator is known wherever --decimal-comma stands.
#include "render_cli/command_line.h"

#include "formula/number_separator.h"

#include "render_cli/document_options.h"
#include "render_cli/option_values.h"
#include "render_cli/output_format.h"
#include "render_cli/render_errors.h"
#include "render_cli/table_option.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <tuple>

namespace plotwerk {

namespace {

struct KnownOption {
    const char* Long;
    char Short; // 0: none
    bool TakesValue;
};

// FindOptions hands out pointers into this table, so it has to outlive every Given. A row alone
// only makes an option acceptable: ParseCommandLine compares the long names as text, and a name
// without a branch there would be taken and silently ignored. TakesValue decides whether the
// following argument is swallowed, so a wrong flag shifts the reading of everything after it.
constexpr std::array kOptions{
    KnownOption{"--formula", 'f', true},  KnownOption{"--output", 'o', true},
    KnownOption{"--format", 0, true},     KnownOption{"--x", 0, true},
    KnownOption{"--y", 0, true},          KnownOption{"--step-x", 0, true},
    KnownOption{"--step-y", 0, true},     KnownOption{"--size", 0, true},
    KnownOption{"--dpi", 0, true},        KnownOption{"--line-width", 0, true},
    KnownOption{"--color1", 0, true},     KnownOption{"--color2", 0, true},
    KnownOption{"--color3", 0, true},     KnownOption{"--background", 0, true},
    KnownOption{"--axes-color", 0, true}, KnownOption{"--grid-color", 0, true},
    KnownOption{"--font", 0, true},       KnownOption{"--no-axes", 0, false},
    KnownOption{"--no-values", 0, false}, KnownOption{"--no-grid", 0, false},
    KnownOption{"--no-terms", 0, false},  KnownOption{"--decimal-comma", 0, false},
    KnownOption{"--help", 'h', false},    KnownOption{"--version", 0, false},
    KnownOption{"--margin", 0, true},     KnownOption{"--outdir", 0, true},
    KnownOption{"--table", 0, true},
};

// One occurrence on the command line. Repeats stay separate entries in the order given, so for
// options that simply assign a setting the last one wins.
struct Given {
    const KnownOption* Known; // nullptr: a plot document named by its path
    std::string Value;
};

// Matches the whole name including both dashes; abbreviations such as "--form" are not found and
// give nullptr.
const KnownOption* FindLong(const std::string& name)
{
    for (const KnownOption& known : kOptions)
        if (name == known.Long)
            return &known;
    return nullptr;
}

const KnownOption* FindShort(char name)
{
    // The test against 0 keeps a null character from matching the rows that have no short letter.
    for (const KnownOption& known : kOptions)
        if (known.Short != 0 && known.Short == name)
            return &known;
    return nullptr;
}

// The name as messages show it: "-f/--formula" with a short letter, plain "--x" without one.
std::string Called(const KnownOption& known)
{
    return known.Short ? std::string("-") + known.Short + "/" + known.Long : known.Long;
}

// Being noreturn, it lets FindOptions use the looked-up pointer right after the call without a
// further null check.
[[noreturn]] void Unknown(const std::string& arg)
{
    throw UsageError("unbekannte Option " + Quoted(arg) + " (Hilfe: plotwerk-render --help)");
}

// First pass: options and their values, in order; the value may follow as
// the next argument (also when it begins with "-", as "-5:5" does), after
// "=" for long options, or directly after a short one ("-fsin(x)").
std::vector<Given> FindOptions(const std::vector<std::string>& args)
{
    std::vector<Given> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const KnownOption* known = nullptr;
        std::optional<std::string> inlineValue;
        // The length test lets a bare "--" through to the document check below, and a single "-"
        // ends up there too; neither counts as an option.
        if (arg.rfind("--", 0) == 0 && arg.size() > 2) {
            // Only the first "=" splits, so a value may contain more of them. Without one, equals
            // is npos and substr yields the whole argument.
            const std::size_t equals = arg.find('=');
            known = FindLong(arg.substr(0, equals));
            if (!known)
                Unknown(arg.substr(0, equals));
            if (equals != std::string::npos) {
                if (!known->TakesValue)
                    throw UsageError(std::string(known->Long) + " nimmt keinen Wert an");
                // "--output=" gives an empty but present value. The optional tells that apart from
                // no value at all, so the next argument is not consumed and ParseCommandLine gets
                // to reject the empty name.
                inlineValue = arg.substr(equals + 1);
            }
        } else if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-') {
            known = FindShort(arg[1]);
            if (!known)
                Unknown(arg);
            if (arg.size() > 2) {
                // Short flags cannot be bundled: text after a letter that takes no value, as in
                // "-hf", makes the whole argument unknown.
                if (!known->TakesValue)
                    Unknown(arg);
                inlineValue = arg.substr(2);
            }
        } else if (IsDocumentPath(arg)) {
            given.push_back({nullptr, arg});
            continue;
        } else {
            throw UsageError("unerwartetes Argument " + Quoted(arg) +
                             " (Hilfe: plotwerk-render --help)");
        }
        if (!known->TakesValue) {
            given.push_back({known, {}});
        } else if (inlineValue) {
            given.push_back({known, *inlineValue});
        } else if (i + 1 < args.size()) {
            // The increment skips the value in the loop, so it is never examined as an option
            // itself: "-o --help" names a file "--help".
            given.push_back({known, args[++i]});
        } else {
            throw UsageError("zu " + Called(*known) + " fehlt der Wert");
        }
    }
    return given;
}

std::string LowerCase(std::string text)
{
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes; hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// --outdir writes one file for each document, named after it.
void CheckOutDir(const RenderOptions& options, const std::string& format)
{
    if (!options.Output.empty())
        throw UsageError("-o/--output und --outdir schließen einander aus");
    // Without an output name there is no extension to derive the format from. A format that
    // arrives here has already been checked against the known ones.
    if (format.empty())
        throw UsageError("--outdir: es fehlt --format (" + KnownExtensions() + ")");
    if (options.Documents.empty())
        throw UsageError("--outdir: es fehlt ein Plotwerk-Dokument (DATEI.plotwerk)");
}

} // namespace

RenderOptions ParseCommandLine(const std::vector<std::string>& args, char separator,
                               const RenderOptions& start)
{
    std::vector<Given> given = FindOptions(args);
    RenderOptions options;
    // Only these four fields are carried over from start. Output, documents, table and the rest
    // come from args alone, so running the same args over another document cannot inherit them.
    options.Settings = start.Settings;
    options.Size = start.Size;
    options.Derivatives = start.Derivatives;
    options.PointsInDiagram = start.PointsInDiagram;
    options.Separator = separator;
    for (const Given& g : given)
        if (!g.Known)
            options.Documents.push_back(g.Value);
    // The loops below dereference Known without a test, so the document entries have to be gone by
    // now.
    std::erase_if(given, [](const Given& g) { return !g.Known; });
    for (const Given& g : given) {
        const std::string name = g.Known->Long;
        if (name == "--help")
            options.Help = true;
        else if (name == "--version")
            options.Version = true;
        else if (name == "--decimal-comma")
            options.Separator = ',';
    }
    // Values are not read yet, so "--help --size abc" still shows the help. Unknown options and
    // missing values have already thrown in FindOptions.
    if (options.Help || options.Version)
        return options;

    PlotSettings& s = options.Settings;
    // Done before the options are applied, so only the formulas from start are converted; those
    // given with -f are already written with the run's separator and are stored as typed.
    for (std::string& term : s.Terms)
        term = WithNumberSeparator(term, '.', options.Separator);
    int formulas = 0;
    std::string format;
    const char sep = options.Separator;
    for (const Given& g : given) {
        const std::string name = g.Known->Long;
        const std::string& v = g.Value;
        if (name == "--formula") {
            if (formulas == 3)
                throw UsageError(Called(*g.Known) + ": höchstens drei Formeln, " + Quoted(v) +
                                 " ist die vierte");
            // The first -f clears all of start's formulas, so a document with three formulas and a
            // single -f leaves one. Later ones fill the next slots: the second goes to Terms[1],
            // and a fourth is refused above before it could index past the end.
            if (formulas == 0)
                s.Terms = {"", "", ""};
            s.Terms[formulas++] = v;
        } else if (name == "--output") {
            if (v.empty())
                throw UsageError(Called(*g.Known) + ": der Dateiname ist leer");
            options.Output = v;
        } else if (name == "--format") {
            // A leading dot and capitals are accepted, so ".PNG" becomes "png". The stored form is
            // lower case, which the later comparisons of Extension rely on.
            format = LowerCase(v.rfind('.', 0) == 0 ? v.substr(1) : v);
            if (!OutputFormatFor(format))
                throw UsageError(name + ": " + Quoted(v) + " ist kein bekanntes Format (" +
                                 KnownExtensions() + ")");
        } else if (name == "--x") {
            std::tie(s.MinX, s.MaxX) = ParseRange(name, v, sep);
        } else if (name == "--y") {
            std::tie(s.MinY, s.MaxY) = ParseRange(name, v, sep);
        } else if (name == "--step-x") {
            s.StepX = ParseNumber(name, v, sep);
        } else if (name == "--step-y") {
            s.StepY = ParseNumber(name, v, sep);
        } else if (name == "--outdir") {
            if (v.empty())
                throw UsageError("--outdir: der Ordnername ist leer");
            options.OutDir = v;
        } else if (name == "--size") {
            options.Size = ParseSize(name, v);
            // Size alone cannot tell a typed size from the one inherited from start; writing a
            // plot document needs that difference.
            options.SizeGiven = true;
        } else if (name == "--table") {
            options.Table = ParseTable(name, v, sep);
        } else if (name == "--margin") {
            options.MarginMm = ParseMargin(name, v, sep);
        } else if (name == "--dpi") {
            options.Dpi = ParseDpi(name, v);
        } else if (name == "--line-width") {
            s.LineThicknessMm = ParseLineWidth(name, v, sep);
        } else if (name == "--color1" || name == "--color2" || name == "--color3") {
            // The last character picks the slot: "--color1" gives '1' - '1' = 0 and "--color3"
            // gives 2. The condition above admits no other digit.
            s.CurveColors[std::size_t(name.back() - '1')] = ParseColour(name, v);
        } else if (name == "--background") {
            s.BackgroundColor = ParseColour(name, v);
        } else if (name == "--axes-color") {
            s.AxesColor = ParseColour(name, v);
        } else if (name == "--grid-color") {
            s.GridColor = ParseColour(name, v);
        } else if (name == "--font") {
            // Family, size and style; the colour and the lines through and
            // under the texts stay the document's.
            PlotFont font = ParseFont(name, v, sep);
            font.Color = s.Font.Color;
            font.Underline = s.Font.Underline;
            font.StrikeOut = s.Font.StrikeOut;
            s.Font = font;
        } else if (name == "--no-axes") {
            s.ShowAchsen = false;
        } else if (name == "--no-values") {
            s.ShowValues = false;
        } else if (name == "--no-grid") {
            s.GitterCheck = false;
        } else if (name == "--no-terms") {
            s.DrawTermsCheck = false;
        }
    }

    // With a folder, Output stays empty and several documents are allowed, so this returns ahead
    // of the checks below, which would refuse both.
    if (!options.OutDir.empty()) {
        CheckOutDir(options, format);
        options.Extension = format;
        return options;
    }
    if (options.Documents.size() > 1)
        throw UsageError("mehrere Plotwerk-Dokumente nur mit --outdir ORDNER und --format");
    if (options.Output.empty())
        throw UsageError("keine Ausgabe angegeben (-o DATEI, oder -o - mit --format)");
    // An explicit --format wins over the file name's ending, which is then not looked at, so any
    // name can be used with it.
    if (!format.empty()) {
        options.Extension = format;
    } else if (options.Output == "-") {
        throw UsageError("-o -: für die Standardausgabe fehlt --format (" + KnownExtensions() +
                         ")");
    } else {
        options.Extension = LowerCase(ExtensionOf(options.Output));
        if (!OutputFormatFor(options.Extension))
            throw UsageError("-o/--output: " + Quoted(options.Output) +
                             " hat keine bekannte Endung (" + KnownExtensions() +
                             "; oder --format)");
    }
    // Waits until the extension is settled, whether from --format or from the file name, and until
    // every option has been read, because TableOf works from the complete options.
    if (options.Extension == "csv")
        options.Table = TableOf(options);
    return options;
}

} // namespace plotwerk
