// The export command's save dialog answered without a window: always the
// given file name and filter row.
#pragma once

#include "output/export/image_export.h"

#include <QString>

namespace plotwerk::test {

class FixedSaveAnswer : public SaveDialogPort {
public:
    FixedSaveAnswer(QString name, int index) : FName(std::move(name)), FIndex(index) { }
    bool Execute(QWidget*, const QString&, QString& fileName, int& filterIndex) override
    {
        fileName = FName;
        filterIndex = FIndex;
        return true;
    }

private:
    QString FName;
    int FIndex;
};

} // namespace plotwerk::test
