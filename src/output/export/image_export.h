// "Als Bild speichern...": the main window's command that writes the plot
// held in its off-screen bitmap to an image file through GrafikRW2.
#pragma once

#include <QImage>
#include <QString>

#include <memory>

class QWidget;

namespace plotwerk {

// The save dialog as the command needs it; tests substitute a stub.
class SaveDialogPort {
public:
    virtual ~SaveDialogPort() = default;
    // Shows the dialog with the given filter, file name and 1-based filter
    // index; false on cancel; on confirm updates fileName and filterIndex.
    virtual bool Execute(QWidget* parent, const QString& filter, QString& fileName, int& filterIndex) = 0;
};

class ImageExportCommand {
public:
    ImageExportCommand();  // the real file dialog
    ~ImageExportCommand();
    void SetDialog(std::unique_ptr<SaveDialogPort> dialog);
    // The whole command: dialog, extension, DIB, file.
    void Run(QWidget* window, const QImage& bitmap);
    QString FileName() const { return FFileName; }
    int FilterIndex() const { return FFilterIndex; }

private:
    std::unique_ptr<SaveDialogPort> FDialog;
    QString FFileName;
    int FFilterIndex = 1;
};

}  // namespace plotwerk
