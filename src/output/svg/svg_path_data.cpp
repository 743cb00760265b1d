// Writes SVG path data in its shortest form.
#include "output/svg/svg_path_data.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace plotwerk {

// Builds path data by appending to one string, with each coordinate rounded to hundredths on its
// way in. FLast remembers the command letter in force, while FOpen, FX and FY tell whether and
// where the next segment can continue the run.
std::string SvgNumber(double value)
{
    // Drawing units are device dots: a hundredth of one is far below what
    // any output shows.
    const double hundredths = std::round(value * 100);
    char buffer[32];
    char* end = nullptr;
    if (std::fmod(hundredths, 100) == 0)
        end =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(hundredths / 100))
                .ptr;
    else
        end = std::to_chars(buffer, buffer + sizeof buffer, hundredths / 100,
                            std::chars_format::fixed, 2)
                  .ptr;
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        // 2.5 arrives as "2.50" and leaves as "2.5". Whole values took the integer branch, so a
        // nonzero digit stops the loop before the point.
        while (text.back() == '0')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

void SvgPathData::Command(char letter)
{
    // SVG applies the previous command to further numbers, so steps of 5 and 3 to the right become
    // "h5 3".
    if (FLast != letter)
        FText += letter;
    FLast = letter;
}

void SvgPathData::Number(double value)
{
    const std::string text = SvgNumber(value);
    // A minus sign separates numbers by itself; so does a new command letter.
    const char before = FText.empty() ? ' ' : FText.back();
    if (text.front() != '-' && !std::isalpha(static_cast<unsigned char>(before)))
        FText += ' ';
    FText += text;
}

void SvgPathData::Segment(double x0, double y0, double x1, double y1)
{
    // The start must equal the stored end exactly. (0,0)-(5,0) followed by (5,0)-(5,3) gives "M0
    // 0h5v3".
    if (!FOpen || x0 != FX || y0 != FY) {
        FLast = 0;
        Command('M');
        Number(x0);
        Number(y0);
    }
    // A segment of no length also lands here and writes "h0".
    if (y1 == y0) {
        Command('h');
        Number(x1 - x0);
    } else if (x1 == x0) {
        Command('v');
        Number(y1 - y0);
    } else {
        Command('l');
        Number(x1 - x0);
        Number(y1 - y0);
    }
    FOpen = true;
    FX = x1;
    FY = y1;
}

void SvgPathData::Box(double left, double top, double right, double bottom)
{
    // Box (1,2)-(4,6) becomes "M1 2h3v4h-3z", where z draws the left side.
    FLast = 0;
    Command('M');
    Number(left);
    Number(top);
    Command('h');
    Number(right - left);
    Command('v');
    Number(bottom - top);
    Command('h');
    Number(left - right);
    FText += 'z';
    FLast = 'z';
    // Makes the next segment start with its own move.
    FOpen = false;
}

} // namespace plotwerk
