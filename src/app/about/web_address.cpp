// The web address comes from the build configuration so that a deployment
// can change it without touching the sources.
#include "app/about/web_address.h"

#ifndef PLOTWERK_WEB_ADDRESS
#error "PLOTWERK_WEB_ADDRESS must be defined by the build"
#endif

namespace plotwerk {

QString MakerWebAddress() { return QStringLiteral(PLOTWERK_WEB_ADDRESS); }

} // namespace plotwerk
