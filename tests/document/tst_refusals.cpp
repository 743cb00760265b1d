// Files the document reader refuses, each with its one German message that
// names the file and, where there is one, the line and the key: not JSON,
// not a Plotwerk document, a newer major version, wrong types, values
// outside the fields' limits, numbers beyond the extended range, deep
// nesting, a huge text, broken UTF-8, duplicate keys, trailing text. A
// refused file yields no document and no unknown keys.
#include "document/document_file.h"

#include <QtTest>

using namespace plotwerk;

namespace {

const QString kPrefix =
    QStringLiteral("Die Datei \u201Eblatt.plotwerk\u201C kann nicht geöffnet werden: ");

// A document with the header on line 1 and body's lines after it.
QByteArray Document(const QByteArray& body)
{
    return "{\"plotwerk\": \"document\", \"version\": 1,\n" + body + "\n}\n";
}

} // namespace

class TstRefusals : public QObject {
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
};

void TstRefusals::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    const auto row = [](const char* name, const QByteArray& text, const QString& message) {
        QTest::newRow(name) << text << message;
    };
    // Not JSON.
    row("empty", "", "die Datei ist leer");
    row("blank", " \n\t ", "die Datei ist leer");
    row("plain text", "Hallo Welt\n", "Zeile 1: kein gültiges JSON bei \u201EH\u201C");
    row("unclosed object", "{\"plotwerk\": \"document\",\n\"version\": 1,\n",
        "Zeile 3: die Datei endet mitten im JSON-Text");
    row("missing comma", Document("\"x_min\": 1\n\"x_max\": 2"),
        "Zeile 3: kein gültiges JSON bei \u201E\"x_max\"\u201C");
    row("single quotes", "{'plotwerk': 'document'}",
        "Zeile 1: kein gültiges JSON bei \u201E'\u201C");
    row("trailing comma", Document("\"x_min\": 1,"),
        "Zeile 3: kein gültiges JSON bei \u201E}\u201C");
    row("trailing garbage", Document("\"x_min\": 1") + "x",
        "Zeile 4: nach dem Ende des JSON-Werts folgt noch Text");
    row("second object", Document("\"x_min\": 1") + "{}",
        "Zeile 4: nach dem Ende des JSON-Werts folgt noch Text");
    row("comment", Document("// Kommentar\n\"x_min\": 1"),
        "Zeile 2: kein gültiges JSON bei \u201E/\u201C");
    row("NaN", Document("\"x_min\": NaN"),
        "Zeile 2, Schlüssel \u201Ex_min\u201C: kein gültiges JSON bei \u201EN\u201C");
    row("invalid UTF-8 in a string", Document("\"formula1\": \"x\xff\""),
        "Zeile 2, Schlüssel \u201Eformula1\u201C: ungültiges UTF-8");
    row("overlong UTF-8", Document("\"formula1\": \"\xc0\xaf\""),
        "Zeile 2, Schlüssel \u201Eformula1\u201C: ungültiges UTF-8");
    row("UTF-16 surrogate in UTF-8", Document("\"formula1\": \"\xed\xa0\x80\""),
        "Zeile 2, Schlüssel \u201Eformula1\u201C: ungültiges UTF-8");
    row("raw line break in a string", Document("\"formula1\": \"x\n+1\""),
        "Zeile 2, Schlüssel \u201Eformula1\u201C: ein Steuerzeichen in einer Zeichenkette");
    row("Latin-1 file", "{\"plotwerk\": \"document\", \"version\": 1, \"formula1\": \"x\xb2\"}",
        "Zeile 1, Schlüssel \u201Eformula1\u201C: ungültiges UTF-8");

    // JSON, but no Plotwerk document.
    const QString notOurs = "sie ist kein Plotwerk-Dokument (ihr fehlt \"plotwerk\": \"document\")";
    row("array", "[1, 2]", notOurs);
    row("number", "42", notOurs);
    row("string", "\"plotwerk\"", notOurs);
    row("other object", "{\"name\": \"x\"}", notOurs);
    row("points file", "{\"plotwerk\": \"points\", \"version\": 1}", "Zeile 1: " + notOurs);
    row("kind not a string", "{\"plotwerk\": 1, \"version\": 1}", "Zeile 1: " + notOurs);
    row("no version", "{\"plotwerk\": \"document\"}",
        "ihr fehlt die Fassung des Dokuments (\"version\")");
    row("version as text", "{\"plotwerk\": \"document\", \"version\": \"1\"}",
        "Zeile 1, Schlüssel \u201Eversion\u201C: die Fassung ist keine Zahl ab 1");
    row("version zero", "{\"plotwerk\": \"document\", \"version\": 0}",
        "Zeile 1, Schlüssel \u201Eversion\u201C: die Fassung ist keine Zahl ab 1");
    // A newer major version is named before its settings are looked at.
    row("newer major version",
        "{\"plotwerk\": \"document\",\n \"x_min\": \"anders\",\n \"version\": 2}",
        "Zeile 3, Schlüssel \u201Eversion\u201C: sie ist ein Plotwerk-Dokument der Fassung 2; "
        "dieses Programm liest Dokumente der Fassung 1");

    // Wrong types.
    row("number as string", Document("\"x_min\": \"-10\""),
        "Zeile 2, Schlüssel \u201Ex_min\u201C: erwartet wird eine Zahl, dort steht aber eine "
        "Zeichenkette");
    row("boolean as number", Document("\"auto_size\": 1"),
        "Zeile 2, Schlüssel \u201Eauto_size\u201C: erwartet wird true oder false, dort steht aber "
        "eine Zahl");
    row("formula as null", Document("\"formula2\": null"),
        "Zeile 2, Schlüssel \u201Eformula2\u201C: erwartet wird eine Zeichenkette, dort steht aber "
        "null");
    row("colour as number", Document("\"x_max\": 3,\n\"color1\": 255"),
        "Zeile 3, Schlüssel \u201Ecolor1\u201C: erwartet wird eine Farbe als Zeichenkette "
        "\"#rrggbb\", dort steht aber eine Zahl");
    row("range as list", Document("\"y_max\": [1, 2]"),
        "Zeile 2, Schlüssel \u201Ey_max\u201C: erwartet wird eine Zahl, dort steht aber eine "
        "Liste");
    row("font as object", Document("\"font_bold\": {\"ja\": true}"),
        "Zeile 2, Schlüssel \u201Efont_bold\u201C: erwartet wird true oder false, dort steht aber "
        "ein Objekt");

    // Values outside the fields' limits.
    row("line width zero", Document("\"line_width_mm\": 0"),
        "Zeile 2, Schlüssel \u201Eline_width_mm\u201C: der Wert 0 liegt nicht zwischen 0.00001 und "
        "1000000");
    row("line width too thick", Document("\"line_width_mm\": 1000000.0000001"),
        "Zeile 2, Schlüssel \u201Eline_width_mm\u201C: der Wert 1000000.0000001 liegt nicht "
        "zwischen 0.00001 und 1000000");
    row("width zero", Document("\"width_mm\": 0"),
        "Zeile 2, Schlüssel \u201Ewidth_mm\u201C: der Wert 0 liegt nicht zwischen 1 und 1000000");
    row("height fractional", Document("\"height_mm\": 150.5"),
        "Zeile 2, Schlüssel \u201Eheight_mm\u201C: der Wert 150.5 ist keine ganze Zahl");
    row("height too large", Document("\"height_mm\": 2e6"),
        "Zeile 2, Schlüssel \u201Eheight_mm\u201C: der Wert 2e6 liegt nicht zwischen 1 und "
        "1000000");
    row("font too small", Document("\"font_points\": 0.3"),
        "Zeile 2, Schlüssel \u201Efont_points\u201C: der Wert 0.3 liegt nicht zwischen 0.375 und "
        "1000");
    row("font too large", Document("\"font_points\": 1001"),
        "Zeile 2, Schlüssel \u201Efont_points\u201C: der Wert 1001 liegt nicht zwischen 0.375 und "
        "1000");
    row("empty font family", Document("\"font_family\": \"\""),
        "Zeile 2, Schlüssel \u201Efont_family\u201C: der Text ist leer");
    row("formula too long", Document("\"formula1\": \"" + QByteArray(32768, 'x') + "\""),
        "Zeile 2, Schlüssel \u201Eformula1\u201C: der Text ist länger als 32767 Zeichen");
    row("colour without hash", Document("\"color2\": \"00ff00\""),
        "Zeile 2, Schlüssel \u201Ecolor2\u201C: \u201E00ff00\u201C ist keine Farbe der Form "
        "#rrggbb");
    row("colour name", Document("\"grid_color\": \"silver\""),
        "Zeile 2, Schlüssel \u201Egrid_color\u201C: \u201Esilver\u201C ist keine Farbe der Form "
        "#rrggbb");
    row("colour with bad digit", Document("\"font_color\": \"#12345g\""),
        "Zeile 2, Schlüssel \u201Efont_color\u201C: \u201E#12345g\u201C ist keine Farbe der Form "
        "#rrggbb");
    // Beyond even the 80-bit range; 1e4000 would still be a number.
    row("number beyond Extended", Document("\"x_max\": 1e5000"),
        "Zeile 2, Schlüssel \u201Ex_max\u201C: die Zahl \u201E1e5000\u201C liegt außerhalb des "
        "Zahlenbereichs");
    row("negative number beyond Extended", Document("\"y_min\": -1.19e4933"),
        "Zeile 2, Schlüssel \u201Ey_min\u201C: die Zahl \u201E-1.19e4933\u201C liegt außerhalb des "
        "Zahlenbereichs");
    row("integer beyond 64 bits", Document("\"width_mm\": 123456789012345678901234567890"),
        "Zeile 2, Schlüssel \u201Ewidth_mm\u201C: der Wert 123456789012345678901234567890 liegt "
        "nicht zwischen 1 und 1000000");

    // Hostile shapes.
    row("deep nesting", Document("\"extra\": " + QByteArray(100000, '[') + QByteArray(100000, ']')),
        "Zeile 2, Schlüssel \u201Eextra\u201C: mehr als 32 Ebenen ineinander geschachtelt");
    row("duplicate key", Document("\"x_min\": 1,\n\"x_max\": 2,\n\"x_min\": 3"),
        "Zeile 4, Schlüssel \u201Ex_min\u201C: der Schlüssel steht zweimal in der Datei");
    // Cut before a character that would not fit whole.
    row("long duplicate key",
        Document("\"" + QByteArray(59, 'k') + "\u00e4\u00e4\": 1,\n\"" + QByteArray(59, 'k') +
                 "\u00e4\u00e4\": 1"),
        "Zeile 3, Schlüssel \u201E" + QString(59, 'k') +
            "\u2026\u201C: der Schlüssel steht zweimal in der Datei");
    row("duplicate header", "{\"plotwerk\": \"document\", \"version\": 1, \"version\": 2}",
        "Zeile 1, Schlüssel \u201Eversion\u201C: der Schlüssel steht zweimal in der Datei");
    row("huge file", Document("\"formula1\": \"" + QByteArray(1024 * 1024, 'x') + "\""),
        "sie ist größer als 1 MiB und damit kein Plotwerk-Dokument");
    row("NUL byte", Document("\"x_min\": 1") + QByteArray(1, '\0'),
        "Zeile 4: die Datei enthält ein Nullzeichen");
}

void TstRefusals::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const DocumentRead read = ReadDocumentText(
        std::string_view(text.constData(), std::size_t(text.size())), "blatt.plotwerk");
    QCOMPARE(QString::fromStdString(read.Error), kPrefix + message);
    QVERIFY(!read.Document);
    QVERIFY(read.UnknownKeys.empty());
}

QTEST_GUILESS_MAIN(TstRefusals)
#include "tst_refusals.moc"
