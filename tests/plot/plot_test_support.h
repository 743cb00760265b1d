// Shared helpers of the renderer tests.
#pragma once

#include "formula/extended.h"

#include <QMetaType>
#include <QStringList>

#include <string>
#include <vector>

Q_DECLARE_METATYPE(plotwerk::Extended)

inline QStringList ToQStringList(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    return list;
}

// The running sum of `step` added n times in double precision, as the
// scale-mark passes compute it.
inline double RunningSum(double step, int n)
{
    double v = 0;
    for (int i = 0; i < n; ++i)
        v += step;
    return v;
}
