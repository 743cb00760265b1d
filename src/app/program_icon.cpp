// The program's icon, from the icon theme or from the program's resources.
#include "app/program_icon.h"

namespace plotwerk {

QString ProgramIconName() { return QStringLiteral("de.vantlo.plotwerk"); }

QIcon ProgramIcon()
{
    QIcon builtIn;
    for (const int size : {32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/plotwerk/icon/plotwerk-%1.png").arg(size),
                        QSize(size, size));
    return QIcon::fromTheme(ProgramIconName(), builtIn);
}

} // namespace plotwerk
