// Extended numbers in the order of their bit patterns: every finite value
// has an integer key, neighbours differ by one, so that a bracket can be
// halved until its ends are adjacent numbers, in at most about 80 steps
// however far apart they start.
#pragma once

#include "formula/extended.h"

namespace plotwerk::analysis {

__extension__ typedef __int128 TKey;

TKey KeyOf(Extended x);
Extended FromKey(TKey key);

// The number halfway between lo and hi by key; lo or hi when they are
// adjacent (or equal).
Extended Between(Extended lo, Extended hi);
bool Adjacent(Extended lo, Extended hi);
Extended NextUp(Extended x);
Extended NextDown(Extended x);

// The number in [lo, hi] with the most trailing zero bits (0 if it lies
// there): where a break that falls between two neighbours is put.
Extended Simplest(Extended lo, Extended hi);

} // namespace plotwerk::analysis
