// The image-file library, loaded the first time an image is saved through
// it. It brings the widget toolkit and four codec libraries with it; loading
// them at start would cost plotwerk-render's PNG, SVG and PDF runs, which
// never use them, about a sixth of their time.
#pragma once

#include "grafikrw2/grafikrw2.h"

namespace plotwerk {

// The library's functions, as its header declares them.
struct ImageLibrary {
    decltype(&::GetDIBSaveFilter) GetDIBSaveFilter;
    decltype(&::newdib) newdib;
    decltype(&::SaveDib) SaveDib;
    decltype(&::deldib) deldib;
    decltype(&::SetDibErrorHandler) SetDibErrorHandler;
};

// The library, loaded on the first call (found like a linked library: in
// the program's run path). Throws EOutputFailure (Drawing) when it cannot be
// loaded or lacks a function; a later call tries again.
const ImageLibrary& TheImageLibrary();

} // namespace plotwerk
