// "Als Bild speichern...": the main window's command that writes the plot
// held in its off-screen bitmap to an image file through GrafikRW2, or as
// PNG, SVG or PDF through the program's own encoders.
#pragma once

#include <QImage>
#include <QString>

#include "output/export/export_rules.h"

#include <QByteArray>

#include <functional>
#include <memory>

class QWidget;

namespace plotwerk {

// The save dialog as the command needs it; tests substitute a stub.
class SaveDialogPort {
public:
    virtual ~SaveDialogPort() = default;
    // Shows the dialog with the given filter, file name and 1-based filter
    // index; false on cancel; on confirm updates fileName and filterIndex.
    virtual bool Execute(QWidget* parent, const QString& filter, QString& fileName,
                         int& filterIndex) = 0;
};

// The diagram as a vector drawing of the given own type (SVG or PDF), as
// the window renders it at its true size.
using VectorDrawing = std::function<QByteArray(TOwnImageType)>;

class ImageExportCommand {
public:
    ImageExportCommand(); // the real file dialog
    ~ImageExportCommand();
    void SetDialog(std::unique_ptr<SaveDialogPort> dialog);
    void SetVectorDrawing(VectorDrawing drawing);
    // The whole command: dialog, extension, then the DIB through the
    // library or the own type's bytes through the whole-file writer.
    // The picture is taken by value when the command begins: the window
    // may redraw its bitmap while the modal dialog is open (a resize with
    // automatic size), and the file holds what was shown when asked.
    void Run(QWidget* window, QImage picture);
    QString FileName() const { return FFileName; }
    int FilterIndex() const { return FFilterIndex; }

private:
    std::unique_ptr<SaveDialogPort> FDialog;
    VectorDrawing FVectorDrawing;
    QString FFileName;
    int FFilterIndex = 1;
};

} // namespace plotwerk
