// Filtered rows compressed in parallel parts (png_image_data.h).
//
// The settings were chosen by measuring the full-HD default plot: with the
// "up" filter a row like the one above it becomes zeros, and zlib's
// run-length strategy packs those (and the long runs of one colour) about
// as small as level 6 does, at the speed of level 1. Adaptive filtering and
// higher levels cost several times as much for a few per cent. Parts of
// 128 rows keep the file within a per cent of one stream's size.
#include "output/png/png_image_data.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace plotwerk {

namespace {

constexpr int kLevel = 1;
constexpr int kStrategy = Z_RLE;
constexpr int kPartRows = 128;
constexpr unsigned kMaxThreads = 4;
constexpr std::uint8_t kFilterUp = 2;
constexpr std::size_t kOutputStep = 16 * 1024;

struct Part {
    std::vector<Bytef> Data;
    std::size_t Used = 0;
    uLong Adler = 1; // of the part's uncompressed bytes
    uLong Length = 0;
};

// One raw deflate stream (no zlib header or checksum), reused for every
// part a thread compresses.
class Deflater {
public:
    Deflater()
    {
        FOk = deflateInit2(&FStream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, kStrategy) == Z_OK;
    }
    ~Deflater()
    {
        if (FOk)
            deflateEnd(&FStream);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    bool Ok() const { return FOk; }
    bool Reset() { return deflateReset(&FStream) == Z_OK; }

    // Compresses n bytes into part. flush is Z_NO_FLUSH within a part,
    // Z_SYNC_FLUSH at the end of a part that another follows (which ends
    // it on a byte boundary) and Z_FINISH at the end of the last one.
    bool Feed(const Bytef* in, std::size_t n, int flush, Part& part)
    {
        FStream.next_in = const_cast<Bytef*>(in);
        FStream.avail_in = static_cast<uInt>(n);
        for (;;) {
            if (part.Data.size() - part.Used < kOutputStep)
                part.Data.resize(std::max(part.Data.size() * 2, part.Used + kOutputStep));
            FStream.next_out = part.Data.data() + part.Used;
            FStream.avail_out = static_cast<uInt>(part.Data.size() - part.Used);
            const uInt before = FStream.avail_out;
            const int result = deflate(&FStream, flush);
            part.Used += before - FStream.avail_out;
            if (result == Z_STREAM_ERROR)
                return false;
            if (flush == Z_FINISH ? result == Z_STREAM_END
                                  : FStream.avail_in == 0 && FStream.avail_out != 0)
                return true;
        }
    }

private:
    z_stream FStream{};
    bool FOk = false;
};

struct Job {
    int Height;
    std::size_t RowBytes, WorkBytes;
    const RowWriter& Row;
    std::vector<Part>& Parts;
};

// Part k of the job, with the deflater's stream reset for it.
bool CompressPart(const Job& job, std::size_t k, Deflater& deflater)
{
    if (!deflater.Reset())
        return false;
    Part& part = job.Parts[k];
    const int first = static_cast<int>(k) * kPartRows;
    const int end = std::min(job.Height, first + kPartRows);
    const bool last = k + 1 == job.Parts.size();
    std::vector<std::uint8_t> prior(job.WorkBytes, 0), current(job.WorkBytes);
    std::vector<Bytef> filtered(job.RowBytes + 1);
    filtered[0] = kFilterUp;
    if (first > 0)
        job.Row(first - 1, prior.data());
    for (int y = first; y < end; ++y) {
        job.Row(y, current.data());
        for (std::size_t i = 0; i < job.RowBytes; ++i)
            filtered[i + 1] = static_cast<Bytef>(current[i] - prior[i]);
        part.Adler = adler32(part.Adler, filtered.data(), static_cast<uInt>(filtered.size()));
        part.Length += filtered.size();
        const int flush = y + 1 < end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        if (!deflater.Feed(filtered.data(), filtered.size(), flush, part))
            return false;
        current.swap(prior);
    }
    return true;
}

} // namespace

QByteArray CompressRows(int height, std::size_t rowBytes, std::size_t workBytes,
                        const RowWriter& row, unsigned threads)
{
    std::vector<Part> parts(static_cast<std::size_t>((height + kPartRows - 1) / kPartRows));
    const Job job{height, rowBytes, workBytes, row, parts};
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    // Each thread takes the next part until none is left; a failure (no
    // memory, or zlib refusing) stops them all.
    const auto Work = [&] {
        try {
            Deflater deflater;
            if (!deflater.Ok()) {
                failed = true;
                return;
            }
            for (std::size_t k; !failed && (k = next++) < parts.size();)
                if (!CompressPart(job, k, deflater))
                    failed = true;
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    };
    if (threads == 0)
        threads = std::min(kMaxThreads, std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, static_cast<unsigned>(std::max<std::size_t>(1, parts.size())));
    // Reserved first: a vector that grew while holding running threads
    // could fail and leave them unjoined.
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(Work);
        } catch (const std::system_error&) {
            break; // fewer threads: the same parts, only later
        }
    }
    Work();
    for (std::thread& t : helpers)
        t.join();
    if (failed)
        throw std::bad_alloc();

    // The zlib header for a 32 KiB window at the fastest level, the parts,
    // and the checksum of all uncompressed bytes.
    QByteArray stream("\x78\x01", 2);
    uLong adler = 1;
    for (const Part& part : parts) {
        stream.append(reinterpret_cast<const char*>(part.Data.data()), qsizetype(part.Used));
        adler = adler32_combine(adler, part.Adler, static_cast<z_off_t>(part.Length));
    }
    const quint32 checksum = qToBigEndian(static_cast<quint32>(adler));
    stream.append(reinterpret_cast<const char*>(&checksum), 4);
    return stream;
}

} // namespace plotwerk
