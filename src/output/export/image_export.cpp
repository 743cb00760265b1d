// The export command: the library's filter on every use, the dialog, the
// rule of type and extension, then the off-screen bitmap saved through the library.
// Failures of the library's types are the library's to report; the own
// types raise theirs (EFileWriteError, EOutputFailure) for the error box.
#include "output/export/image_export.h"

#include "output/export/export_rules.h"
#include "output/export/file_save_dialog.h"
#include "output/export/image_library.h"
#include "output/export/save_image.h"
#include "file/whole_file.h"
#include "output/render/png_encode.h"

#include <stdexcept>

#include <QWidget>

namespace plotwerk {

ImageExportCommand::ImageExportCommand() : FDialog(std::make_unique<FileSaveDialog>()) { }
ImageExportCommand::~ImageExportCommand() = default;

void ImageExportCommand::SetDialog(std::unique_ptr<SaveDialogPort> dialog)
{
    FDialog = std::move(dialog);
}

void ImageExportCommand::SetVectorDrawing(VectorDrawing drawing)
{
    FVectorDrawing = std::move(drawing);
}

void ImageExportCommand::Run(QWidget* window, QImage picture)
{
    // A copy shares the pixels until the window draws on its bitmap again,
    // which then draws on pixels of its own: the picture stays as taken.
    QStringList filters =
        NameFiltersFromDialogFilter(QString::fromLocal8Bit(TheImageLibrary().GetDIBSaveFilter()));
    for (const OwnImageType& own : OwnImageTypes())
        filters << own.Description;
    if (!FDialog->Execute(window, filters.join(QStringLiteral(";;")), FFileName, FFilterIndex))
        return;
    // The dialog keeps what the user chose; the typed extension may pick
    // another type for this file.
    const ExportTarget target = ExportTargetFor(FFileName, FFilterIndex);

    if (const auto own = OwnTypeAt(target.FilterIndex)) {
        if (*own != TOwnImageType::Png && !FVectorDrawing)
            throw std::logic_error("export command without a vector drawing");
        WriteFileWhole(target.FileName,
                       *own == TOwnImageType::Png ? EncodePng(picture) : FVectorDrawing(*own));
        return;
    }

    const std::uintptr_t handle = window ? std::uintptr_t(window->window()->winId()) : 0;
    SaveImageThroughLibrary(picture, target.FileName, FormatCode(target.FilterIndex), handle);
}

} // namespace plotwerk
