// SaveDib on a 1920 x 1080 plot in each of the twelve formats, beside
// Magick++ writing the same pixels to the same format with matching
// settings (JPEG quality 90 without subsampling, TIFF LZW with predictor,
// lossless JPEG 2000, RLE where ours compresses). Both write real files into
// the same folder. Magick++ has no ILBM writer; those rows stand alone.
#include "grafikrw2/grafikrw2.h"
#include "grafikrw2/test_images.h"

#include <Magick++.h>
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

struct Format {
    int code;
    const char* extension;
    const char* magick; // null: Magick++ cannot write it
    Magick::CompressionType compression;
};

const Format kFormats[] = {
    {DIB_FORMAT_BMP, "bmp", "BMP3", Magick::NoCompression},
    {DIB_FORMAT_DIB, "dib", "DIB", Magick::NoCompression},
    {DIB_FORMAT_GIF, "gif", "GIF", Magick::LZWCompression},
    {DIB_FORMAT_IFF, "iff", nullptr, Magick::NoCompression},
    {DIB_FORMAT_JIF, "jif", "JPEG", Magick::JPEGCompression},
    {DIB_FORMAT_JPG, "jpg", "JPEG", Magick::JPEGCompression},
    {DIB_FORMAT_LBM, "lbm", nullptr, Magick::NoCompression},
    {DIB_FORMAT_PCX, "pcx", "PCX", Magick::RLECompression},
    {DIB_FORMAT_RLE, "rle", "BMP3", Magick::RLECompression},
    {DIB_FORMAT_TGA, "tga", "TGA", Magick::RLECompression},
    {DIB_FORMAT_TIF, "tif", "TIFF", Magick::LZWCompression},
    {DIB_FORMAT_JP2, "jp2", "JP2", Magick::JPEG2000Compression},
};

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Fixture {
    QTemporaryDir dir;
    QImage plot = grafikrw2_test::MakePlotImage(kWidth, kHeight, true);
    TDibRecord dib = grafikrw2_test::DibFromImage(plot);
    std::vector<unsigned char> rgb; // top-down, for Magick++
    Fixture()
    {
        rgb.reserve(std::size_t(kWidth) * kHeight * 3);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const QRgb c = plot.pixel(x, y);
                rgb.insert(rgb.end(), {uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c))});
            }
    }
    ~Fixture() { deldib(dib); }
    std::string Path(const char* who, const Format& f) const
    {
        return QFile::encodeName(dir.filePath(QString("%1.%2").arg(who, f.extension)))
            .toStdString();
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_SaveDib(benchmark::State& state)
{
    const Format& f = kFormats[state.range(0)];
    Fixture& fx = Shared();
    const std::string path = fx.Path("ours", f);
    state.SetLabel(f.extension);
    for (auto _ : state)
        if (!SaveDib(fx.dib, path.c_str(), f.code, 0))
            state.SkipWithError("SaveDib failed");
}

void BM_Magick(benchmark::State& state)
{
    const Format& f = kFormats[state.range(0)];
    state.SetLabel(f.extension);
    if (!f.magick) {
        state.SkipWithError("Magick++ writes no ILBM");
        for (auto _ : state) {
        }
        return;
    }
    Fixture& fx = Shared();
    const std::string path = fx.Path("magick", f);
    Magick::Image base(kWidth, kHeight, "RGB", Magick::CharPixel, fx.rgb.data());
    base.magick(f.magick);
    base.compressType(f.compression);
    if (f.code == DIB_FORMAT_JIF || f.code == DIB_FORMAT_JPG) {
        base.quality(90);
        base.defineValue("jpeg", "sampling-factor", "1x1");
    }
    if (f.code == DIB_FORMAT_TIF)
        base.defineValue("tiff", "predictor", "2");
    for (auto _ : state) {
        // Writing a palette format quantises the image in place; every
        // round starts again from the true-colour pixels.
        state.PauseTiming();
        Magick::Image image(base);
        image.modifyImage();
        state.ResumeTiming();
        if (f.code == DIB_FORMAT_RLE)
            image.type(Magick::PaletteType); // RLE8 needs a palette
        image.write(path);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Magick::InitializeMagick(*argv);
    // Ours and Magick++ side by side per format, so that both meet the same
    // load on a shared machine.
    for (int i = 0; i < int(std::size(kFormats)); ++i) {
        const std::string ext = kFormats[i].extension;
        benchmark::RegisterBenchmark(("SaveDib/" + ext).c_str(), BM_SaveDib)
            ->Arg(i)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Magick/" + ext).c_str(), BM_Magick)
            ->Arg(i)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
