// The maker's web address, fixed when the program is built for a deployment.
#pragma once

#include <QString>

namespace plotwerk {

QString MakerWebAddress();

} // namespace plotwerk
