// How screen readers see a numeric field: a spin box named by its label that
// tells its value and, where the field has a range, its bounds, and takes a
// value written through the accessibility interface as typed input.
#pragma once

namespace plotwerk {

// Installs the interface for every SpinEdit; called once by the first field.
void InstallSpinEditAccessible();

} // namespace plotwerk
