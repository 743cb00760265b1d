// Palette building: exact when the colours fit, else median cut over a
// 6-bit-per-channel histogram whose cells keep the sums of their true
// colours, so a box's entry is the mean of the pixels it stands for (a
// background of one colour keeps that colour exactly).
#include "grafikrw2/palette.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace grafikrw2 {
namespace {

// Converts a 24-bit image to at most 256 palette colours and one index byte per pixel. ToIndexed
// first lets TryExact number the colours as they appear; if a 257th turns up, it discards that
// palette and runs MedianCut. MedianCut gathers the pixels into coarse cells, splits the list of
// occupied cells into boxes, makes one entry per box and maps the pixels through their cells.
// Palette entries are 0xRRGGBB throughout.
constexpr int kMaxColours = 256;

// Reads a blue, green, red pixel into 0xRRGGBB with the top byte zero.
std::uint32_t PixelAt(const std::uint8_t* p)
{
    return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

// Returns false at the first colour beyond the limit, leaving a full palette and partly filled
// indices in out, which the caller must reset.
bool TryExact(const DibImage& image, IndexedImage& out)
{
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    index.reserve(kMaxColours * 2);
    out.indices.resize(std::size_t(image.width) * image.height);
    std::uint8_t* dst = out.indices.data();
    // No pixel has a non-zero top byte, so this value forces a lookup for the first one. After
    // that, stretches of one colour skip the hash map.
    std::uint32_t lastColour = 0xFFFFFFFF;
    std::uint8_t lastIndex = 0;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* p = image.Row(y);
        for (int x = 0; x < image.width; ++x, p += 3) {
            const std::uint32_t c = PixelAt(p);
            if (c != lastColour) {
                auto it = index.find(c);
                if (it == index.end()) {
                    if (out.palette.size() == kMaxColours)
                        return false;
                    // The index is the palette size before the push below, so map and palette stay
                    // in step; it ends at 255 and fits a byte.
                    it = index.emplace(c, std::uint8_t(out.palette.size())).first;
                    out.palette.push_back(c);
                }
                lastColour = c;
                lastIndex = it->second;
            }
            *dst++ = lastIndex;
        }
    }
    return true;
}

constexpr int kBits = 6;
constexpr int kSide = 1 << kBits;
// Joins the top six bits of red, green and blue into a grid number: 0xFF8040 gives 63, 32 and 16,
// thus 63 * 4096 + 32 * 64 + 16 = 260112.
int CellOf(std::uint32_t c)
{
    return int((c >> (16 + 8 - kBits)) & (kSide - 1)) << (2 * kBits) |
           int((c >> (8 + 8 - kBits)) & (kSide - 1)) << kBits |
           int((c >> (8 - kBits)) & (kSide - 1));
}

struct Cell {
    // Sums of the full 8-bit channel values, not of the shortened coordinates, so the mean loses
    // no precision.
    std::uint64_t sum[3] = {0, 0, 0};
    std::uint32_t count = 0;
    std::array<std::uint8_t, 3> key{}; // cell coordinates r, g, b
};

// A half-open range of the cell list. The boxes together cover the list without overlap, and a
// split only reorders cells within its own range.
struct Box {
    std::size_t begin, end; // range in the cell list
    std::uint64_t weight;
    int widestChannel;
    int range;
};

// Recomputes pixel count, widest channel and spread from the cells in range, so it must run again
// whenever begin or end changes. On equal spread the earlier channel wins, red before green before
// blue.
void Measure(const std::vector<Cell>& cells, Box& box)
{
    int lo[3] = {kSide, kSide, kSide}, hi[3] = {-1, -1, -1};
    box.weight = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int ch = 0; ch < 3; ++ch) {
            lo[ch] = std::min<int>(lo[ch], cells[i].key[ch]);
            hi[ch] = std::max<int>(hi[ch], cells[i].key[ch]);
        }
        box.weight += cells[i].count;
    }
    box.widestChannel = 0;
    box.range = -1;
    for (int ch = 0; ch < 3; ++ch)
        if (hi[ch] - lo[ch] > box.range) {
            box.range = hi[ch] - lo[ch];
            box.widestChannel = ch;
        }
}

void MedianCut(const DibImage& image, IndexedImage& out)
{
    std::vector<Cell> grid(std::size_t(1) << (3 * kBits));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* p = image.Row(y);
        for (int x = 0; x < image.width; ++x, p += 3) {
            Cell& cell = grid[std::size_t(CellOf(PixelAt(p)))];
            cell.sum[0] += p[2];
            cell.sum[1] += p[1];
            cell.sum[2] += p[0];
            ++cell.count;
        }
    }
    std::vector<Cell> cells;
    std::vector<int> cellIds;
    for (int id = 0; id < int(grid.size()); ++id)
        if (grid[std::size_t(id)].count) {
            Cell c = grid[std::size_t(id)];
            // Undoes CellOf, taking the coordinates back out of the grid number.
            c.key = {std::uint8_t(id >> (2 * kBits)), std::uint8_t((id >> kBits) & (kSide - 1)),
                     std::uint8_t(id & (kSide - 1))};
            cells.push_back(c);
        }

    std::vector<Box> boxes{{0, cells.size(), 0, 0, 0}};
    Measure(cells, boxes[0]);
    while (boxes.size() < kMaxColours) {
        // Split the box with the widest spread; a single-cell box cannot split.
        auto best = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            // Equal spreads are decided by the pixel count, so the more heavily used box is split
            // first.
            return std::pair(a.range, a.weight) < std::pair(b.range, b.weight);
        });
        // Two different cells differ in at least one channel, so a spread of 0 means a single
        // cell. If the widest box has that, none can be split and the palette stays below 256.
        if (best->range <= 0)
            break;
        const int ch = best->widestChannel;
        std::sort(cells.begin() + std::ptrdiff_t(best->begin),
                  cells.begin() + std::ptrdiff_t(best->end), [ch](const Cell& a, const Cell& b) {
                      return a.key[std::size_t(ch)] < b.key[std::size_t(ch)];
                  });
        std::uint64_t acc = 0;
        std::size_t split = best->begin;
        // Advances to the cell where the running count reaches half the weight, which the
        // increment below puts in the first box: counts 2, 3, 4, 1 split after the 3, as 5 * 2 is
        // no longer below 10.
        while (split < best->end - 1 && (acc += cells[split].count) * 2 < best->weight)
            ++split;
        ++split; // the first box keeps at least one cell, the second too
        // Happens when the last cell outweighs the others: counts 1, 1, 8 run to the end and are
        // moved back so that the 8 stands alone.
        if (split >= best->end)
            split = best->end - 1;
        // Takes the old end before the next line shortens the first box.
        Box second{split, best->end, 0, 0, 0};
        best->end = split;
        Measure(cells, *best);
        Measure(cells, second);
        // Comes last because growing the vector can invalidate best.
        boxes.push_back(second);
    }

    std::vector<std::uint8_t> cellIndex(grid.size(), 0);
    for (const Box& box : boxes) {
        std::uint64_t sum[3] = {0, 0, 0};
        for (std::size_t i = box.begin; i < box.end; ++i)
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += cells[i].sum[ch];
        std::uint32_t colour = 0;
        // Rounded mean: a sum of 10 over 4 pixels gives 3. The weight is not zero, as a box holds
        // at least one occupied cell.
        for (int ch = 0; ch < 3; ++ch)
            colour = colour << 8 | std::uint32_t((sum[ch] + box.weight / 2) / box.weight);
        const auto entry = std::uint8_t(out.palette.size());
        out.palette.push_back(colour);
        for (std::size_t i = box.begin; i < box.end; ++i) {
            const auto& k = cells[i].key;
            // Same packing as in CellOf, so the pixel loop below finds the entry directly.
            cellIndex[std::size_t(k[0] << (2 * kBits) | k[1] << kBits | k[2])] = entry;
        }
    }
    out.indices.resize(std::size_t(image.width) * image.height);
    std::uint8_t* dst = out.indices.data();
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* p = image.Row(y);
        for (int x = 0; x < image.width; ++x, p += 3)
            *dst++ = cellIndex[std::size_t(CellOf(PixelAt(p)))];
    }
}

} // namespace

IndexedImage ToIndexed(const DibImage& image)
{
    IndexedImage out;
    out.width = image.width;
    out.height = image.height;
    if (TryExact(image, out))
        return out;
    // TryExact left 256 entries behind. MedianCut numbers its entries from the palette size, so it
    // has to start empty.
    out.palette.clear();
    MedianCut(image, out);
    return out;
}

} // namespace grafikrw2
