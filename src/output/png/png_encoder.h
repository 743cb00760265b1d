// PNG files of drawn pictures, written with zlib and tuned for plots:
// large areas of one colour, thin lines, a little smoothed text. A picture
// of at most 256 colours becomes a palette image, any other one 24-bit
// truecolour (32-bit with alpha when the image has an alpha channel); the
// image's resolution travels along in the pHYs chunk. Decoded, the file
// gives back exactly the image's pixels.
#pragma once

#include <QByteArray>
#include <QImage>

#include <stdexcept>

namespace plotwerk {

// The image cannot be encoded (an empty one, or memory ran out).
class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QByteArray EncodePngImage(const QImage& image);

} // namespace plotwerk
