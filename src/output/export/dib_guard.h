// Ownership of one DIB of the image-file library: deldib runs however the
// code that made it with newdib ends. The library is loaded by then.
#pragma once

#include "output/export/image_library.h"

namespace plotwerk {

class DibGuard {
public:
    explicit DibGuard(const TDibRecord& dib) : FDib(dib) { }
    ~DibGuard() { TheImageLibrary().deldib(FDib); }
    DibGuard(const DibGuard&) = delete;
    DibGuard& operator=(const DibGuard&) = delete;

private:
    TDibRecord FDib;
};

} // namespace plotwerk
