// The settings a plot document holds, one key each, in the order they are
// written: how each value is written and how it is read and checked
// against the limits of the window's field it belongs to. A new setting is
// one more line in the table (document_keys.cpp).
#pragma once

#include "document/json_entries.h"
#include "document/plot_document.h"

#include <functional>
#include <string>
#include <vector>

namespace plotwerk {

struct DocumentKey {
    const char* Name;
    // The value's JSON text.
    std::function<std::string(const PlotDocument&)> Write;
    // Takes the entry's value into the document; returns why it was
    // refused (German), or nothing.
    std::function<std::string(const JsonEntry&, PlotDocument&)> Read;
};

const std::vector<DocumentKey>& DocumentKeys();

// The longest formula the window's formula fields hold, in UTF-16 units.
inline constexpr std::size_t kLongestFormula = 32767;

// The font sizes in points the plot can take: at least one pixel at the
// screen's 96 dpi, at most what plotwerk-render's --font takes.
inline constexpr long double kSmallestFontPoints = 0.375L;
inline constexpr long double kLargestFontPoints = 1000;

} // namespace plotwerk
