// The export command: the library's filter on every use, the dialog, the
// extension rule, then the off-screen bitmap saved through the library.
// Failures are the library's to report.
#include "output/export/image_export.h"

#include "grafikrw2/grafikrw2.h"
#include "output/export/export_rules.h"
#include "output/export/file_save_dialog.h"
#include "output/export/save_image.h"

#include <QWidget>

namespace plotwerk {

ImageExportCommand::ImageExportCommand() : FDialog(std::make_unique<FileSaveDialog>()) {}
ImageExportCommand::~ImageExportCommand() = default;

void ImageExportCommand::SetDialog(std::unique_ptr<SaveDialogPort> dialog) { FDialog = std::move(dialog); }

void ImageExportCommand::Run(QWidget* window, const QImage& bitmap) {
    const QString filter =
        NameFiltersFromDialogFilter(QString::fromLocal8Bit(GetDIBSaveFilter())).join(QStringLiteral(";;"));
    if (!FDialog->Execute(window, filter, FFileName, FFilterIndex)) return;
    const QString name = WithDefaultExtension(FFileName, FFilterIndex);

    const std::uintptr_t handle = window ? std::uintptr_t(window->window()->winId()) : 0;
    SaveImageThroughLibrary(bitmap, name, FormatCode(FFilterIndex), handle);
}

}  // namespace plotwerk
