// PNG encoding for the output jobs: the PNG encoder,
// its failure in the output jobs' terms.
#include "output/render/png_encode.h"

#include "output/png/png_encoder.h"
#include "output/render/output_failure.h"

namespace plotwerk {

QByteArray EncodePng(const QImage& image)
{
    try {
        return EncodePngImage(image);
    } catch (const PngError& e) {
        throw EOutputFailure(EOutputFailure::TCause::Drawing,
                             std::string("das PNG-Bild ließ sich nicht erzeugen: ") + e.what());
    }
}

} // namespace plotwerk
