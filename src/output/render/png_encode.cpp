// PNG encoding through Qt's writer (see png_encode.h).
#include "output/render/png_encode.h"

#include "output/render/output_failure.h"

#include <QBuffer>
#include <QImageWriter>

namespace plotwerk {

QByteArray EncodePng(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw EOutputFailure(EOutputFailure::TCause::Drawing,
                             "das PNG-Bild ließ sich nicht erzeugen: " +
                                 writer.errorString().toStdString());
    return buffer.data();
}

} // namespace plotwerk
