// Ownership of one DIB of the image-file library: deldib runs however the
// code that made it with newdib ends.
#pragma once

#include "grafikrw2/grafikrw2.h"

namespace plotwerk {

class DibGuard {
public:
    explicit DibGuard(const TDibRecord& dib) : FDib(dib) { }
    ~DibGuard() { deldib(FDib); }
    DibGuard(const DibGuard&) = delete;
    DibGuard& operator=(const DibGuard&) = delete;

private:
    TDibRecord FDib;
};

} // namespace plotwerk
