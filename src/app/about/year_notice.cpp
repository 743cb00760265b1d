// Putting the start year into the about box's notice line.
#include "app/about/year_notice.h"

namespace plotwerk {

QString PutYearIntoNotice(const QString& notice, QDate today)
{
    QString s = notice;
    const QString year = QString::number(today.year());
    const qsizetype p = s.indexOf(QStringLiteral("XXXX"));
    if (p < 0)
        return year + s;
    return s.replace(p, 4, year);
}

} // namespace plotwerk
