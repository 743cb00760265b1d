// The notice line of the about box carries the year in which the program was
// started; this puts it in place of the placeholder.
#pragma once

#include <QDate>
#include <QString>

namespace plotwerk {

// The notice with the year of today written over the first "XXXX"; without
// a placeholder the year goes in front of the first character.
QString PutYearIntoNotice(const QString& notice, QDate today);

} // namespace plotwerk
