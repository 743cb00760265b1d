// What the window's export writes for given settings, made in the test
// through the same floor the window uses: the raster rendering at the
// screen's 96 dpi and the save through the image-file library.
#pragma once

#include "formula/decimal_separator.h"
#include "formula/formula_engine.h"
#include "grafikrw2/grafikrw2.h"
#include "output/export/image_export.h"
#include "output/export/save_image.h"
#include "output/render/render_to_image.h"

#include <QFile>
#include <QImage>

inline QImage WindowBitmap(const plotwerk::PlotSettings& settings, QSize size, char separator)
{
    plotwerk::SetDecimalSeparator(separator);
    plotwerk::TFormulaEngine engine;
    QImage bitmap = plotwerk::RenderToImage(settings, engine, size, 96);
    plotwerk::SetDecimalSeparator('.');
    return bitmap;
}

// The file "Als Bild speichern..." writes for the bitmap with the format
// code, as bytes; empty when the save fails.
inline QByteArray WindowExport(const QImage& bitmap, int formatCode, const QString& path)
{
    const bool saved = plotwerk::SaveImageThroughLibrary(bitmap, path, formatCode, 0);
    QFile file(path);
    return saved && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The save dialog answering with a fixed name and filter index, as a user
// would in "Als Bild speichern...".
class FixedAnswer : public plotwerk::SaveDialogPort {
public:
    FixedAnswer(QString name, int index) : FName(std::move(name)), FIndex(index) {}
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
