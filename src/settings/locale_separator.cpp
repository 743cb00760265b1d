// Reads the decimal separator of the user's locale.
#include "settings/locale_separator.h"

#include "formula/decimal_separator.h"

#include <QLocale>
#include <QString>

namespace plotwerk {

// Asks Qt for the system locale's decimal point and hands it to SetDecimalSeparator, with '.' in
// place of anything but one printable, non-blank ASCII character.
char LocaleDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    const bool plain =
        point.size() == 1 && point.front().unicode() > 0x20 && point.front().unicode() < 0x7F;
    return plain ? char(point.front().unicode()) : '.';
}

void UseLocaleDecimalSeparator() { SetDecimalSeparator(LocaleDecimalSeparator()); }

} // namespace plotwerk
