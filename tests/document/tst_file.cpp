// Plot documents written and read back: the text of the default document
// (key order, numbers as numbers, colours as #rrggbb), every setting through
// the text and through a file, 80-bit values that a double would lose,
// missing keys, unknown keys, and the file's own failures; the round trip
// also under a German LC_NUMERIC, which the toolkit sets from the desktop.
#include "document/document_file.h"
#include "document/document_keys.h"
#include "file/file_write_error.h"
#include "support/prerequisite.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <functional>
#include <string>

using namespace plotwerk;

using Change = std::function<void(PlotDocument&)>;
Q_DECLARE_METATYPE(Change)

namespace {

// The largest finite Extended and the smallest denormal one.
Extended LargestExtended() { return ldexp(Extended(2) - ldexp(Extended(1), -63), 16383); }
Extended SmallestDenormal() { return ldexp(Extended(1), -16445); }

std::string Text(const char* body)
{
    return std::string("{\"plotwerk\": \"document\", \"version\": 1") + body + "}";
}

// The C library's numbers in another locale for the scope, as
// QApplication sets them from the user's desktop.
class NumericLocale {
public:
    explicit NumericLocale(const char* name) : FOld(std::setlocale(LC_NUMERIC, nullptr))
    {
        FSet = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, FOld.c_str()); }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;
    bool Set() const { return FSet; }

private:
    std::string FOld;
    bool FSet = false;
};

} // namespace

class TstFile : public QObject {
    Q_OBJECT

private slots:
    void defaultText();
    void roundTrip_data();
    void roundTrip();
    void roundTripUnderGermanNumbers_data() { roundTrip_data(); }
    void roundTripUnderGermanNumbers();
    void numbersUnderGermanNumbers();
    void formulasOfCommaWriters_data();
    void formulasOfCommaWriters();
    void missingKeysTakeDefaults();
    void unknownKeysAreNamed();
    void fileFailures();
    void oversizedFileIsNotRead();
};

void TstFile::defaultText()
{
    const std::string expected = R"doc({
  "plotwerk": "document",
  "version": 1,
  "formula1": "(sin(x*pi)*cos(x*pi/2))*3",
  "formula2": "sqrt(x)",
  "formula3": "abs(x)",
  "x_min": -10,
  "x_max": 10,
  "y_min": -10,
  "y_max": 10,
  "x_step": 1,
  "y_step": 1,
  "line_width_mm": 0.5,
  "auto_size": true,
  "width_mm": 150,
  "height_mm": 150,
  "show_axes": true,
  "show_values": true,
  "show_grid": true,
  "show_formulas": true,
  "color1": "#000000",
  "color2": "#0000ff",
  "color3": "#ff0000",
  "background_color": "#ffffff",
  "axes_color": "#000000",
  "grid_color": "#c0c0c0",
  "font_family": "Courier New",
  "font_points": 8.25,
  "font_bold": true,
  "font_italic": false,
  "font_underline": false,
  "font_strikeout": false,
  "font_color": "#000000",
  "derivative1": false,
  "derivative2": false,
  "derivative3": false,
  "points_in_diagram": false
}
)doc";
    QCOMPARE(DocumentText(PlotDocument{}), expected);
    // Every key of the table is written, each once.
    for (const DocumentKey& key : DocumentKeys())
        QCOMPARE(QString::fromStdString(expected).count(QString("\"%1\":").arg(key.Name)), 1);
}

void TstFile::roundTrip_data()
{
    QTest::addColumn<Change>("change");
    const auto row = [](const char* name, Change change) { QTest::newRow(name) << change; };
    row("defaults", [](PlotDocument&) {});
    row("formulas with quotes, backslash, tab and umlauts", [](PlotDocument& d) {
        d.Plot.Terms = {"x^2 \"quoted\" \\ back", "sin(x)\t+ äöü € 𝜋", ""};
    });
    row("formula of control characters",
        [](PlotDocument& d) { d.Plot.Terms[0] = std::string("a\x01\x1f\n\r", 5); });
    row("ranges and steps of 80-bit values", [](PlotDocument& d) {
        d.Plot.MinX = Extended(-1) / 3;
        d.Plot.MaxX = Extended(1) / 10;
        d.Plot.MinY = -LargestExtended();
        d.Plot.MaxY = LargestExtended();
        d.Plot.StepX = SmallestDenormal();
        d.Plot.StepY = Extended(1) + ldexp(Extended(1), -63);
    });
    row("negative zero and reversed range", [](PlotDocument& d) {
        d.Plot.MinX = -Extended(0);
        d.Plot.MaxX = -5;
        d.Plot.StepX = -2;
    });
    row("line width at its limits",
        [](PlotDocument& d) { d.Plot.LineThicknessMm = Extended(0.00001L); });
    row("line width at its top", [](PlotDocument& d) { d.Plot.LineThicknessMm = 1000000; });
    row("fixed size", [](PlotDocument& d) {
        d.AutoSize = false;
        d.WidthMm = 1;
        d.HeightMm = 1000000;
    });
    row("check boxes off", [](PlotDocument& d) {
        d.Plot.ShowAchsen = d.Plot.ShowValues = d.Plot.GitterCheck = d.Plot.DrawTermsCheck = false;
    });
    row("colours", [](PlotDocument& d) {
        d.Plot.CurveColors = {RGBColor(1, 2, 3), RGBColor(0xab, 0xcd, 0xef), RGBColor(255, 0, 128)};
        d.Plot.BackgroundColor = RGBColor(16, 32, 48);
        d.Plot.AxesColor = RGBColor(0xfe, 0xdc, 0xba);
        d.Plot.GridColor = RGBColor(9, 10, 11);
    });
    row("font", [](PlotDocument& d) {
        d.Plot.Font = {"DejaVu Sans \"Mono\"", -17, false, true, true, true, RGBColor(10, 200, 30)};
    });
    row("smallest font", [](PlotDocument& d) { d.Plot.Font.Height = -1; });
    row("largest font", [](PlotDocument& d) { d.Plot.Font.Height = -1333; });
    // Each box on its own, so that no key writes or reads another's.
    row("derivative of formula 1", [](PlotDocument& d) { d.Derivatives[0] = true; });
    row("derivative of formula 2", [](PlotDocument& d) { d.Derivatives[1] = true; });
    row("derivative of formula 3", [](PlotDocument& d) { d.Derivatives[2] = true; });
    row("points in the diagram", [](PlotDocument& d) { d.PointsInDiagram = true; });
}

// Through the text and through a file, whatever the C library's locale.
static void CheckRoundTrip(const PlotDocument& document)
{
    const DocumentRead fromText = ReadDocumentText(DocumentText(document), "a.plotwerk");
    QCOMPARE(QString::fromStdString(fromText.Error), QString());
    QVERIFY(fromText.Document);
    QVERIFY(*fromText.Document == document);
    QVERIFY(fromText.UnknownKeys.empty());
    // Written again, the text is the same: nothing drifts.
    QCOMPARE(DocumentText(*fromText.Document), DocumentText(document));

    QTemporaryDir dir;
    const std::string path = dir.filePath("blatt.plotwerk").toStdString();
    SaveDocumentFile(path, document);
    const DocumentRead fromFile = ReadDocumentFile(path);
    QCOMPARE(QString::fromStdString(fromFile.Error), QString());
    QVERIFY(fromFile.Document && *fromFile.Document == document);
}

void TstFile::roundTrip()
{
    QFETCH(Change, change);
    PlotDocument document;
    change(document);
    CheckRoundTrip(document);
}

void TstFile::roundTripUnderGermanNumbers()
{
    QFETCH(Change, change);
    PlotDocument document;
    change(document);
    const NumericLocale german("de_DE.UTF-8");
    PLOTWERK_REQUIRE(german.Set(), "the locale de_DE.UTF-8 is not generated "
                                   "(scripts/install-deps.sh does it)");
    QCOMPARE(std::localeconv()->decimal_point, ",");
    CheckRoundTrip(document);
}

// Each number key with a fraction, read while the C library writes
// decimal commas: the value is the file's, with '.'.
void TstFile::numbersUnderGermanNumbers()
{
    const NumericLocale german("de_DE.UTF-8");
    PLOTWERK_REQUIRE(german.Set(), "the locale de_DE.UTF-8 is not generated "
                                   "(scripts/install-deps.sh does it)");
    const DocumentRead read =
        ReadDocumentText(Text(", \"x_min\": -2.5, \"x_max\": 1.25e1, \"y_step\": 0.125E+1,"
                              " \"line_width_mm\": 0.5, \"font_points\": 9.75"),
                         "komma.plotwerk");
    QCOMPARE(QString::fromStdString(read.Error), QString());
    QVERIFY(read.Document);
    QVERIFY(read.Document->Plot.MinX == Extended(-2.5L));
    QVERIFY(read.Document->Plot.MaxX == Extended(12.5L));
    QVERIFY(read.Document->Plot.StepY == Extended(1.25L));
    QVERIFY(read.Document->Plot.LineThicknessMm == Extended(0.5L));
    QCOMPARE(read.Document->Plot.Font.Height, -13);
    // A refusal names the number as the file holds it.
    const DocumentRead refused =
        ReadDocumentText(Text(", \"line_width_mm\": 0.000001"), "duenn.plotwerk");
    QVERIFY(!refused.Document);
    QVERIFY2(refused.Error.find("der Wert 0.000001 liegt nicht zwischen") != std::string::npos,
             refused.Error.c_str());
}

// Files written before formulas were stored with '.' hold the writer's
// separator: their numbers read with '.', everything else as written.
void TstFile::formulasOfCommaWriters_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    const auto row = [](const char* name, const char* written, const char* read) {
        QTest::newRow(name) << QString::fromUtf8(written) << QString::fromUtf8(read);
    };
    row("German writer", "0,5*x+1", "0.5*x+1");
    row("exponent", "sin(2,5e-1*x)^1,5", "sin(2.5e-1*x)^1.5");
    row("point writer", "0.5*x+1", "0.5*x+1");
    row("names keep their digits", "x1,5+f_2,5", "x1,5+f_2,5");
    row("comma without digits", "1,+x", "1.+x");
}

void TstFile::formulasOfCommaWriters()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    const std::string term = written.toStdString();
    const DocumentRead document = ReadDocumentText(
        Text((", \"formula1\": \"" + term + "\", \"formula3\": \"" + term + "\"").c_str()),
        "alt.plotwerk");
    QCOMPARE(QString::fromStdString(document.Error), QString());
    QVERIFY(document.Document);
    QCOMPARE(QString::fromStdString(document.Document->Plot.Terms[0]), read);
    QCOMPARE(QString::fromStdString(document.Document->Plot.Terms[1]),
             QString::fromStdString(PlotDocument{}.Plot.Terms[1]));
    QCOMPARE(QString::fromStdString(document.Document->Plot.Terms[2]), read);
}

void TstFile::missingKeysTakeDefaults()
{
    DocumentRead read = ReadDocumentText(Text(""), "leer.plotwerk");
    QVERIFY(read.Document && *read.Document == PlotDocument{});

    read = ReadDocumentText(Text(R"(, "x_max": 0.1, "show_grid": false, "font_points": 12,
        "derivative2": true)"),
                            "teil.plotwerk");
    QVERIFY(read.Document);
    PlotDocument expected;
    expected.Plot.MaxX = Extended(1) / 10;
    expected.Plot.GitterCheck = false;
    expected.Plot.Font.Height = -16;
    expected.Derivatives[1] = true;
    QVERIFY(*read.Document == expected);
    // A decimal typed in the file is the 80-bit number, not the double.
    QVERIFY(read.Document->Plot.MaxX != Extended(0.1));
}

void TstFile::unknownKeysAreNamed()
{
    // A later minor version may add keys of any kind; they are skipped in
    // the order they stand, and the known ones still count.
    const DocumentRead read =
        ReadDocumentText("\xEF\xBB\xBF" // a byte-order mark is allowed
                         R"({"plotwerk": "document", "version": 1.4, "zoom": 2, "y_min": -3,
            "layers": [{"a": [1, {"b": null}]}], "notes": {"x_min": "kein Schlüssel hier"},
            "farbe": "#123456"})",
                         "neu.plotwerk");
    QCOMPARE(QString::fromStdString(read.Error), QString());
    QVERIFY(read.Document);
    QCOMPARE(read.UnknownKeys, (std::vector<std::string>{"zoom", "layers", "notes", "farbe"}));
    QVERIFY(read.Document->Plot.MinY == -3);
    QVERIFY(read.Document->Plot.MinX == PlotDocument{}.Plot.MinX);
}

void TstFile::fileFailures()
{
    QTemporaryDir dir;
    const std::string missing = dir.filePath("fehlt.plotwerk").toStdString();
    DocumentRead read = ReadDocumentFile(missing);
    QVERIFY(!read.Document);
    QVERIFY2(read.Error.rfind("Die Datei \u201E" + missing + "\u201C kann nicht geöffnet werden: ",
                              0) == 0,
             read.Error.c_str());

    read = ReadDocumentFile(dir.path().toStdString());
    QVERIFY(!read.Document);
    QVERIFY(!read.Error.empty());

    // Saving into a folder that does not exist fails with the file's name.
    const std::string nowhere = dir.filePath("gibt-es-nicht/a.plotwerk").toStdString();
    try {
        SaveDocumentFile(nowhere, PlotDocument{});
        QFAIL("saved into a missing folder");
    } catch (const EFileWriteError& e) {
        QVERIFY2(std::string(e.what()).find(nowhere) != std::string::npos, e.what());
    }
}

void TstFile::oversizedFileIsNotRead()
{
    // A sparse file of 4 GiB: read before its size were checked, it would
    // take the memory and the minutes.
    QTemporaryDir dir;
    const QString path = dir.filePath("riesig.plotwerk");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(4) << 30));
    }
    const DocumentRead read = ReadDocumentFile(path.toStdString());
    QVERIFY(!read.Document);
    QCOMPARE(QString::fromStdString(read.Error),
             "Die Datei \u201E" + path +
                 "\u201C kann nicht geöffnet werden: sie ist größer als 1 MiB und damit kein "
                 "Plotwerk-Dokument");
}

QTEST_GUILESS_MAIN(TstFile)
#include "tst_file.moc"
