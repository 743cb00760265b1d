// Holds the process-wide decimal separator that every number conversion reads.
#include "formula/decimal_separator.h"

#include <atomic>

namespace plotwerk {

namespace {
std::atomic<char> separator{'.'};
}

char DecimalSeparator() { return separator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(char c) { separator.store(c, std::memory_order_relaxed); }

} // namespace plotwerk
