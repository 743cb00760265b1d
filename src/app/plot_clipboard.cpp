// The clipboard's three forms. Only these three are
// offered, each exactly as encoded, rather than letting the toolkit derive
// further image types from a picture.
#include "app/plot_clipboard.h"

#include <QMimeData>

namespace plotwerk {

QMimeData* PlotMimeData(const QByteArray& png, const QByteArray& svg, const QByteArray& pdf)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kPngMime), png);
    data->setData(QString::fromLatin1(kSvgMime), svg);
    data->setData(QString::fromLatin1(kPdfMime), pdf);
    return data;
}

} // namespace plotwerk
