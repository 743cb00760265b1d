// The table of a plot document's keys. The limits are those of the window's
// fields (main_form.ui): the ranges and steps take any finite number, the
// line thickness 0.00001 to 1000000 mm, the diagram's size whole
// millimetres from 1 to 1000000. Formulas are stored with '.' as their
// decimal separator, whatever the writer's.
#include "document/document_keys.h"

#include "json/json_text.h"
#include "formula/extended_text.h"
#include "formula/number_separator.h"
#include "formula/text_to_extended.h"

#include <cstdio>

namespace plotwerk {

namespace {

// Builds one table in which each entry ties a JSON key to two functions: one turns the document's
// field into JSON text, the other checks a parsed entry and stores it. A reader returns an empty
// string on success, otherwise a German fault text, and then leaves the field as it was. The key
// builders differ by value type and share the checks for numbers, text length and colours.
// MakeKeys binds each key to its field through an accessor, and DocumentKeys hands out the
// finished table.
const char* KindName(JsonKind kind)
{
    switch (kind) {
    case JsonKind::String: return "eine Zeichenkette";
    case JsonKind::Number: return "eine Zahl";
    case JsonKind::Boolean: return "ein Wahrheitswert";
    case JsonKind::Null: return "null";
    case JsonKind::Object: return "ein Objekt";
    case JsonKind::Array: return "eine Liste";
    }
    return "";
}

// Both parts have to fit one German sentence: a string where a number belongs gives "erwartet wird
// eine Zahl, dort steht aber eine Zeichenkette".
std::string WrongKind(const JsonEntry& entry, const char* wanted)
{
    return std::string("erwartet wird ") + wanted + ", dort steht aber " + KindName(entry.Kind);
}

// Min and Max are both allowed values and count only when Limited is set; Whole applies with or
// without limits. The default rule adds no check of its own.
struct NumberRule {
    bool Limited = false;
    Extended Min = 0, Max = 0;
    bool Whole = false;
};

// Fills out only after every check has passed, so callers can hand in the document's field
// directly.
std::string ReadNumber(const JsonEntry& entry, const NumberRule& rule, Extended& out)
{
    if (entry.Kind != JsonKind::Number)
        return WrongKind(entry, "eine Zahl");
    Extended value = 0;
    // The separator is fixed, so a file reads the same whatever the desktop's number format.
    const TextConversion result = TextToExtended(entry.Text, value, '.');
    if (result == TextConversion::Overflow)
        return "die Zahl " + entry.Text + " liegt außerhalb des Zahlenbereichs";
    if (result != TextConversion::Ok)
        return "die Zahl " + entry.Text + " ist nicht lesbar";
    // Zero keeps the sign its text has.
    if (value == 0)
        value = entry.Text.front() == '-' ? -Extended(0) : Extended(0);
    // Judged by value, not by spelling: 120.0 passes, while 12.5 fails because its floor is 12.
    // This comes before the limits, so 0.5 millimetres is reported as not whole rather than as too
    // small.
    if (rule.Whole && floor(value) != value)
        return "der Wert " + entry.Text + " ist keine ganze Zahl";
    if (rule.Limited && (value < rule.Min || value > rule.Max))
        return "der Wert " + entry.Text + " liegt nicht zwischen " + ShortestText(rule.Min) +
               " und " + ShortestText(rule.Max);
    out = value;
    return {};
}

// Counts UTF-16 units straight from the UTF-8 bytes. Continuation bytes (binary 10xxxxxx) add
// nothing, a lead byte from 0xF0 adds two for a surrogate pair, and other bytes add one. One ASCII
// letter, "é" and an emoji take 1 + 2 + 4 = 7 bytes but give 1 + 1 + 2 = 4 units.
std::size_t Utf16Length(const std::string& text)
{
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string ColourText(TColor colour)
{
    // Room for '#', six digits and the terminating zero; red 255, green 128, blue 0 becomes
    // "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(colour), GreenOf(colour),
                  BlueOf(colour));
    return text;
}

// Takes capitals too, although ColourText writes small letters. The result -1 marks any other
// character.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Each accessor is a generic lambda that returns the field of a const or
// a mutable document, so that one expression serves writing and reading.
template <class Field>
DocumentKey NumberKey(const char* name, Field field, NumberRule rule = {})
{
    // Accessor and rule are captured by value because both functions outlive this call.
    return {name, [field](const PlotDocument& d) { return ShortestText(field(d)); },
            [field, rule](const JsonEntry& e, PlotDocument& d) {
                // ReadNumber binds the field by reference, so the accessor has to yield an
                // Extended itself.
                return ReadNumber(e, rule, field(d));
            }};
}

template <class Field>
DocumentKey BoolKey(const char* name, Field field)
{
    return {name, [field](const PlotDocument& d) { return field(d) ? "true" : "false"; },
            [field](const JsonEntry& e, PlotDocument& d) -> std::string {
                // Only the JSON literals count; 0, 1 or a quoted "true" is refused.
                if (e.Kind != JsonKind::Boolean)
                    return WrongKind(e, "true oder false");
                field(d) = e.Boolean;
                return {};
            }};
}

template <class Field>
DocumentKey ColourKey(const char* name, Field field)
{
    return {name, [field](const PlotDocument& d) { return JsonString(ColourText(field(d))); },
            [field](const JsonEntry& e, PlotDocument& d) -> std::string {
                if (e.Kind != JsonKind::String)
                    return WrongKind(e, "eine Farbe als Zeichenkette \"#rrggbb\"");
                int digits[6] = {};
                // The length is settled first, so the loop can index characters 1 to 6.
                bool ok = e.Text.size() == 7 && e.Text[0] == '#';
                // Stops at the first character that is no hex digit.
                for (std::size_t i = 0; ok && i < 6; ++i)
                    ok = (digits[i] = HexDigit(e.Text[i + 1])) >= 0;
                if (!ok)
                    return "\u201E" + e.Text.substr(0, 40) +
                           "\u201C ist keine Farbe der Form #rrggbb";
                // Two digits make one channel: "#ff8000" gives 15 * 16 + 15 = 255, 8 * 16 + 0 =
                // 128 and 0.
                field(d) = RGBColor(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3],
                                    digits[4] * 16 + digits[5]);
                return {};
            }};
}

template <class Field>
DocumentKey TextKey(const char* name, Field field, std::size_t longest, bool mayBeEmpty)
{
    return {name, [field](const PlotDocument& d) { return JsonString(field(d)); },
            [field, longest, mayBeEmpty](const JsonEntry& e, PlotDocument& d) -> std::string {
                if (e.Kind != JsonKind::String)
                    return WrongKind(e, "eine Zeichenkette");
                if (!mayBeEmpty && e.Text.empty())
                    return "der Text ist leer";
                // The limit is in UTF-16 units, not bytes, and a text of exactly that length is
                // accepted.
                if (Utf16Length(e.Text) > longest)
                    return "der Text ist länger als " + std::to_string(longest) + " Zeichen";
                field(d) = e.Text;
                return {};
            }};
}

// A formula as the file holds it. Files written before formulas were
// stored with '.' hold the writer's separator, ',' on a German desktop;
// ',' means nothing else in a formula, so its numbers are read as well.
template <class Field>
DocumentKey FormulaKey(const char* name, Field field)
{
    DocumentKey key = TextKey(name, field, kLongestFormula, true);
    // The plain text reader is copied into the new one before key.Read is replaced, so the wrapper
    // calls the old reader and not itself.
    key.Read = [read = key.Read, field](const JsonEntry& e, PlotDocument& d) {
        // Kind and length are checked on the text as it stands in the file; only an accepted
        // formula is converted, so "0,5*x" ends up as "0.5*x".
        std::string fault = read(e, d);
        if (fault.empty())
            field(d) = WithNumberSeparator(field(d), ',', '.');
        return fault;
    };
    return key;
}

// The font's size is kept as a character height in pixels at the screen's
// 96 dpi (PlotFont::Height, negative); the file holds it in points, which
// the height always converts to exactly (three quarters of a pixel each).
DocumentKey FontPointsKey(const char* name)
{
    return {name,
            [](const PlotDocument& d) {
                const int pixels =
                    d.Plot.Font.Height < 0 ? -d.Plot.Font.Height : d.Plot.Font.Height;
                // Multiplying as Extended keeps the quarters that integer division would drop: 16
                // pixels give 12 points, 15 give 11.25.
                return ShortestText(Extended(pixels) * 3 / 4);
            },
            [](const JsonEntry& e, PlotDocument& d) {
                Extended points = 0;
                // Fractions must be allowed here, since saved sizes such as 11.25 have to read
                // back.
                std::string fault = ReadNumber(
                    e, {true, Extended(kSmallestFontPoints), Extended(kLargestFontPoints), false},
                    points);
                // Rounds to whole pixels: 12 points give -16, while 10 points give 13.33, stored
                // as -13 and saved again as 9.75.
                if (fault.empty())
                    d.Plot.Font.Height = -int(lround(points * 4 / 3));
                return fault;
            }};
}

std::vector<DocumentKey> MakeKeys()
{
    const NumberRule anyNumber{};
    // The L suffix keeps the lower bound from being rounded to double first, which could shift it
    // against a value read at higher precision.
    const NumberRule lineWidth{true, Extended(0.00001L), 1000000, false};
    const NumberRule diagramMm{true, 1, 1000000, true};
    // The names are the file format: under a new name, a setting in existing files would count as
    // unknown and be skipped. Each accessor's "auto&" return matters as well, because a copy could
    // not be written through.
    return {
        FormulaKey(
            "formula1", [](auto& d) -> auto& { return d.Plot.Terms[0]; }),
        FormulaKey(
            "formula2", [](auto& d) -> auto& { return d.Plot.Terms[1]; }),
        FormulaKey(
            "formula3", [](auto& d) -> auto& { return d.Plot.Terms[2]; }),
        NumberKey(
            "x_min", [](auto& d) -> auto& { return d.Plot.MinX; }, anyNumber),
        NumberKey(
            "x_max", [](auto& d) -> auto& { return d.Plot.MaxX; }, anyNumber),
        NumberKey(
            "y_min", [](auto& d) -> auto& { return d.Plot.MinY; }, anyNumber),
        NumberKey(
            "y_max", [](auto& d) -> auto& { return d.Plot.MaxY; }, anyNumber),
        NumberKey(
            "x_step", [](auto& d) -> auto& { return d.Plot.StepX; }, anyNumber),
        NumberKey(
            "y_step", [](auto& d) -> auto& { return d.Plot.StepY; }, anyNumber),
        NumberKey(
            "line_width_mm", [](auto& d) -> auto& { return d.Plot.LineThicknessMm; }, lineWidth),
        BoolKey(
            "auto_size", [](auto& d) -> auto& { return d.AutoSize; }),
        NumberKey(
            "width_mm", [](auto& d) -> auto& { return d.WidthMm; }, diagramMm),
        NumberKey(
            "height_mm", [](auto& d) -> auto& { return d.HeightMm; }, diagramMm),
        BoolKey(
            "show_axes", [](auto& d) -> auto& { return d.Plot.ShowAchsen; }),
        BoolKey(
            "show_values", [](auto& d) -> auto& { return d.Plot.ShowValues; }),
        BoolKey(
            "show_grid", [](auto& d) -> auto& { return d.Plot.GitterCheck; }),
        BoolKey(
            "show_formulas", [](auto& d) -> auto& { return d.Plot.DrawTermsCheck; }),
        ColourKey(
            "color1", [](auto& d) -> auto& { return d.Plot.CurveColors[0]; }),
        ColourKey(
            "color2", [](auto& d) -> auto& { return d.Plot.CurveColors[1]; }),
        ColourKey(
            "color3", [](auto& d) -> auto& { return d.Plot.CurveColors[2]; }),
        ColourKey(
            "background_color", [](auto& d) -> auto& { return d.Plot.BackgroundColor; }),
        ColourKey(
            "axes_color", [](auto& d) -> auto& { return d.Plot.AxesColor; }),
        ColourKey(
            "grid_color", [](auto& d) -> auto& { return d.Plot.GridColor; }),
        TextKey(
            "font_family", [](auto& d) -> auto& { return d.Plot.Font.Name; }, 255, false),
        FontPointsKey("font_points"),
        BoolKey(
            "font_bold", [](auto& d) -> auto& { return d.Plot.Font.Bold; }),
        BoolKey(
            "font_italic", [](auto& d) -> auto& { return d.Plot.Font.Italic; }),
        BoolKey(
            "font_underline", [](auto& d) -> auto& { return d.Plot.Font.Underline; }),
        BoolKey(
            "font_strikeout", [](auto& d) -> auto& { return d.Plot.Font.StrikeOut; }),
        ColourKey(
            "font_color", [](auto& d) -> auto& { return d.Plot.Font.Color; }),
        BoolKey(
            "derivative1", [](auto& d) -> auto& { return d.Derivatives[0]; }),
        BoolKey(
            "derivative2", [](auto& d) -> auto& { return d.Derivatives[1]; }),
        BoolKey(
            "derivative3", [](auto& d) -> auto& { return d.Derivatives[2]; }),
        BoolKey(
            "points_in_diagram", [](auto& d) -> auto& { return d.PointsInDiagram; }),
    };
}

} // namespace

const std::vector<DocumentKey>& DocumentKeys()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<DocumentKey> keys = MakeKeys();
    return keys;
}

} // namespace plotwerk
