// The toolkit's file dialog in the role of the export's save dialog. The
// filter index is the position of the chosen name filter, counted from 1.
#include "output/export/file_save_dialog.h"

#include "output/export/export_rules.h"

#include <QFileDialog>

namespace plotwerk {

bool FileSaveDialog::Execute(QWidget* parent, const QString& filter, QString& fileName,
                             int& filterIndex)
{
    const QStringList filters = filter.split(QStringLiteral(";;"));
    QFileDialog dialog(parent, QStringLiteral("Speichern unter"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(filterIndex - 1));
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        filterIndex = int(chosen) + 1;
    return true;
}

} // namespace plotwerk
