// The function names of the formula language: one row per function with
// every name the parser accepts for it. The parser looks names up here and
// the help lists them from here, so the two cannot disagree.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace plotwerk {

struct TFunctionNames {
    std::uint32_t Kind;       // the node kind (formula_node.h)
    std::string_view Name;    // the name shown first
    std::string_view Synonym; // another name for the same function; empty if none
};

// All functions, in the order the help lists them.
std::span<const TFunctionNames> FunctionNames();

// The kind of the function called `name` (exact, lower case); 0 when no
// function has that name.
std::uint32_t FunctionKindNamed(std::string_view name);

} // namespace plotwerk
