// The real save dialog behind SaveDialogPort: the toolkit's file dialog that
// neither asks before replacing a file nor adds a suffix of its own.
#pragma once

#include "output/export/image_export.h"

namespace plotwerk {

class FileSaveDialog : public SaveDialogPort {
public:
    bool Execute(QWidget* parent, const QString& filter, QString& fileName,
                 int& filterIndex) override;
};

} // namespace plotwerk
