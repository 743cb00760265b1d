// Prints the texts of --help and --version.
#include "render_cli/help_text.h"

#include "render_cli/output_format.h"

namespace plotwerk {

// Builds the German usage text and the version line as strings and leaves printing to the caller.
// Most of the usage text is fixed; only the list of extensions, taken from KnownExtensions, and
// the default line width, spelled with the separator in force, are filled in at run time. The
// other defaults, the option names and the limits are typed in by hand, so a change to an option
// or to a default setting has to be repeated in this text.
std::string UsageText(char separator)
{
    // With ',' this gives "0,5", with '.' it gives "0.5". The first operand has to be a
    // std::string: a bare "0" plus a char would move a pointer instead of joining text.
    const std::string half = std::string("0") + separator + "5";
    // Neighbouring literals are joined by the compiler into one, so a '+' stands only around
    // KnownExtensions() and half; a '+' between two bare literals would not compile. Each output
    // line needs its own \n, as the source line breaks add none. Descriptions start after 25
    // characters, and continuation lines are indented by the same 25 blanks; an option too long
    // for that column, such as --font, puts its description on the next line. The closing lines
    // promise exit codes to scripts, so they must stay in step with the codes the command returns.
    return "Aufruf: plotwerk-render [OPTIONEN] -o DATEI\n"
           "       plotwerk-render DOKUMENT.plotwerk [OPTIONEN] -o DATEI\n"
           "       plotwerk-render --outdir ORDNER --format ENDUNG [OPTIONEN] "
           "DOKUMENT.plotwerk...\n"
           "Zeichnet das Diagramm von Plotwerk ohne Fenster, genau wie das Fenster es\n"
           "zeichnet, und schreibt es als Rasterbild oder als Vektorgrafik in wahrer Größe.\n"
           "Das Format folgt der Endung von DATEI: " +
           KnownExtensions() +
           ".\n"
           "Ein Plot-Dokument (.plotwerk) gibt alle Einstellungen vor; Optionen ändern\n"
           "sie. Mit -o DATEI.plotwerk entsteht das Dokument der Einstellungen.\n"
           "\n"
           "Formeln:\n"
           "  -f, --formula TERM     eine Formel y = TERM, bis zu dreimal; \"\" für keine\n"
           "                         (ohne -f die drei Formeln des Fensters)\n"
           "Bereiche und Einteilung:\n"
           "  --x MIN:MAX            sichtbarer Bereich in x (Vorgabe -10:10)\n"
           "  --y MIN:MAX            sichtbarer Bereich in y (Vorgabe -10:10)\n"
           "  --step-x ZAHL          Abstand der Einteilung in x (Vorgabe 1)\n"
           "  --step-y ZAHL          Abstand der Einteilung in y (Vorgabe 1)\n"
           "Größe:\n"
           "  --size BxHmm|BxHpx     Größe des Diagramms (Vorgabe 150x150mm)\n"
           "  --dpi N                Auflösung der Rasterbilder (Vorgabe 96; SVG und PDF\n"
           "                         haben stets die wahre Größe)\n"
           "  --margin MM            Rand in der Hintergrundfarbe um das Diagramm, damit\n"
           "                         die Werte an seinen Kanten ganz zu sehen sind\n"
           "                         (Vorgabe 0)\n"
           "  --line-width MM        Liniendicke in Millimetern (Vorgabe " +
           half +
           ")\n"
           "Farben (ein Name wie silver, oder #rrggbb):\n"
           "  --color1 FARBE         Linienfarbe der Funktion 1 (Vorgabe black)\n"
           "  --color2 FARBE         Linienfarbe der Funktion 2 (Vorgabe blue)\n"
           "  --color3 FARBE         Linienfarbe der Funktion 3 (Vorgabe red)\n"
           "  --background FARBE     Hintergrundfarbe (Vorgabe white)\n"
           "  --axes-color FARBE     Farbe der Achsen (Vorgabe black)\n"
           "  --grid-color FARBE     Gitterfarbe (Vorgabe silver)\n"
           "Schrift und Anzeige:\n"
           "  --font \"FAMILIE,PUNKTE[,bold][,italic]\"\n"
           "                         Schrift der Einteilung und der Funktionsterme\n"
           "                         (Vorgabe \"Courier New,8,bold\")\n"
           "  --no-axes              keine Achsen (und damit keine Einteilung, kein Gitter)\n"
           "  --no-values            keine Einteilung und kein Gitter\n"
           "  --no-grid              kein Gitter\n"
           "  --no-terms             keine Funktionsterme aufdrucken\n"
           "Besondere Punkte und Wertetabelle (statt eines Bildes):\n"
           "  -o NAME.json           die besonderen Punkte der Formeln im Bereich --x als\n"
           "                         JSON: Nullstellen, Extrema, Wendepunkte, y-Achsen-\n"
           "                         abschnitt, Lücken und Schnittpunkte (--format json)\n"
           "  -o NAME.csv            die Wertetabelle als CSV: x und je Formel ihr Wert,\n"
           "                         leer wo sie nicht definiert ist (--format csv)\n"
           "  --table A:B:S          Zeilen der Wertetabelle: x = A + i·S bis B\n"
           "                         (Vorgabe: der Bereich --x in Schritten von --step-x)\n"
           "                         Zahlen in JSON und CSV stets mit Dezimalpunkt\n"
           "Zahlen:\n"
           "  --decimal-comma        Zahlen in Optionen und Formeln mit Dezimalkomma\n"
           "                         lesen und im Bild schreiben (Vorgabe: Dezimalpunkt,\n"
           "                         in jedem Gebietsschema; Dokumente stets mit Punkt)\n"
           "Ausgabe:\n"
           "  -o, --output DATEI     Zieldatei; \"-\" schreibt auf die Standardausgabe\n"
           "  --format ENDUNG        Format unabhängig von der Endung (nötig bei -o -)\n"
           "  --outdir ORDNER        jedes Dokument als ORDNER/NAME.ENDUNG (mit --format);\n"
           "                         der Ordner wird angelegt, wenn es ihn nicht gibt\n"
           "  -h, --help             diese Hilfe\n"
           "  --version              Versionsnummer\n"
           "\n"
           "Rückgabewert: 0 bei Erfolg, 1 wenn ein Bild nicht entstehen konnte,\n"
           "2 bei einem falschen Aufruf.\n";
}

// PLOTWERK_VERSION has to be a macro that expands to a string literal, because it is joined to the
// text before it by the compiler, without a '+'. Unlike the usage text, this line ends without \n,
// so the caller has to add one where it is wanted.
std::string VersionText() { return "plotwerk-render " PLOTWERK_VERSION; }

} // namespace plotwerk
