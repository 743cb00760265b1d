// Decoding through independent readers (netpbm's strict converters, and
// OpenJPEG's command-line decoder for JPEG 2000) into a QImage, plus the
// comparisons the format tests need.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QFile>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>

#include <cctype>
#include <cstdio>
#include <cmath>
#include <limits>

namespace grafikrw2_test {

// Parses binary PPM (P6) with maxval 255; a null image for anything else.
inline QImage ParsePpm(const QByteArray& data)
{
    qsizetype pos = 0;
    auto token = [&]() {
        while (pos < data.size()) {
            if (data[pos] == '#')
                while (pos < data.size() && data[pos] != '\n')
                    ++pos;
            else if (std::isspace(static_cast<unsigned char>(data[pos])))
                ++pos;
            else
                break;
        }
        const qsizetype start = pos;
        while (pos < data.size() && !std::isspace(static_cast<unsigned char>(data[pos])))
            ++pos;
        return data.mid(start, pos - start);
    };
    if (token() != "P6")
        return {};
    const int width = token().toInt(), height = token().toInt(), maxval = token().toInt();
    ++pos; // the single white space before the pixels
    if (width <= 0 || height <= 0 || maxval != 255 ||
        data.size() - pos != qsizetype(width) * height * 3)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + pos);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 3)
            image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
    return image;
}

// The decoder for a file extension: a shell pipeline writing PPM to stdout.
inline QString DecoderFor(const QString& extension)
{
    if (extension == "bmp" || extension == "dib" || extension == "rle")
        return "bmptopnm";
    if (extension == "gif")
        return "giftopnm";
    if (extension == "iff" || extension == "lbm")
        return "ilbmtoppm";
    if (extension == "jpg" || extension == "jif")
        return "jpegtopnm";
    if (extension == "pcx")
        return "pcxtoppm";
    if (extension == "tga")
        return "tgatoppm";
    if (extension == "tif")
        return "tifftopnm";
    return {};
}

// A shell script's standard output, its complaints in error. Started
// through the C library's popen rather than QProcess: the arm64 build's
// tests run under qemu-user, which cannot start a child the way QProcess
// does (clone with a pidfd).
inline bool RunShell(const QString& script, const QStringList& args, QByteArray* out,
                     QString* error)
{
    QTemporaryDir scratch;
    const auto quoted = [](QString text) { return "'" + text.replace("'", "'\\''") + "'"; };
    QString command = "sh -c " + quoted(script) + " sh";
    for (const QString& arg : args)
        command += " " + quoted(arg);
    const QString errors = scratch.filePath("errors.txt");
    command += " 2>" + quoted(errors);
    FILE* pipe = ::popen(QFile::encodeName(command).constData(), "r");
    if (!pipe)
        return false;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out->append(buffer, qsizetype(n));
    const int status = ::pclose(pipe);
    QFile complaints(errors);
    if (error && complaints.open(QIODevice::ReadOnly))
        *error = QString::fromLocal8Bit(complaints.readAll());
    return status == 0;
}

// Decodes file (of the given extension) with an independent reader; the
// reader's complaints go to error.
inline QImage DecodeIndependently(const QString& file, const QString& extension, QString* error)
{
    QTemporaryDir scratch;
    QByteArray ppm;
    const bool decoded =
        extension == "jp2"
            ? RunShell("opj_decompress -quiet -i \"$1\" -o \"$2\" >&2 && ppmtoppm < \"$2\"",
                       {file, scratch.filePath("decoded.ppm")}, &ppm, error)
            : RunShell(DecoderFor(extension) + " \"$1\" | ppmtoppm", {file}, &ppm, error);
    return decoded ? ParsePpm(ppm) : QImage();
}

// Peak signal-to-noise ratio over the three channels; infinity when equal.
inline double Psnr(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const double d[3] = {double(qRed(p) - qRed(q)), double(qGreen(p) - qGreen(q)),
                                 double(qBlue(p) - qBlue(q))};
            sum += d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        }
    if (sum == 0)
        return std::numeric_limits<double>::infinity();
    const double mse = sum / (3.0 * a.width() * a.height());
    return 10 * std::log10(255.0 * 255.0 / mse);
}

// The first differing pixel as text, or empty when the images are equal.
inline QString FirstDifference(const QImage& expected, const QImage& actual)
{
    if (expected.size() != actual.size())
        return QString("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if ((expected.pixel(x, y) & 0xFFFFFF) != (actual.pixel(x, y) & 0xFFFFFF))
                return QString("pixel (%1,%2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'))
                    .arg(expected.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'));
    return {};
}

} // namespace grafikrw2_test
