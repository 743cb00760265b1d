// The pixels of one DIB as the encoders see them: 24-bit BGR rows stored
// bottom-up, each padded to four bytes, read here in top-down order.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace grafikrw2 {

constexpr std::int32_t kDefaultPelsPerMetre = 3780; // 96 dpi

struct DibImage {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    const std::uint8_t* bits = nullptr;
    // Resolution from the header (biXPelsPerMeter, biYPelsPerMeter); each
    // format that has resolution fields records it.
    std::int32_t xPelsPerMetre = kDefaultPelsPerMetre;
    std::int32_t yPelsPerMetre = kDefaultPelsPerMetre;

    // Row y counted from the top, as BGR triplets.
    const std::uint8_t* Row(int y) const { return bits + std::size_t(height - 1 - y) * stride; }
};

// Dots per inch for formats that count in inches. A count per metre made
// from a whole dpi is at most half a pixel per metre (0.0127 dpi) off; such
// counts give that dpi back exactly. Zero or less: unknown, 96 dpi.
inline double DotsPerInch(std::int32_t pelsPerMetre)
{
    if (pelsPerMetre <= 0)
        return 96;
    const double dpi = pelsPerMetre * 0.0254;
    const double whole = std::round(dpi);
    return std::fabs(dpi - whole) <= 0.0128 ? whole : dpi;
}

// Whole dots per inch for 16-bit fields, at least 1.
inline unsigned WholeDotsPerInch(std::int32_t pelsPerMetre)
{
    const double dpi = std::round(DotsPerInch(pelsPerMetre));
    return dpi < 1 ? 1u : dpi > 65535 ? 65535u : unsigned(dpi);
}

inline std::size_t DibStride(int width) { return (std::size_t(width) * 3 + 3) & ~std::size_t(3); }

// An encoder that cannot finish throws this; the text ends up in the error box.
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Bytes = std::vector<std::uint8_t>;

inline void PutLe16(Bytes& out, unsigned v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
inline void PutLe32(Bytes& out, std::uint32_t v)
{
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}
inline void PutBe16(Bytes& out, unsigned v)
{
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}
inline void PutBe32(Bytes& out, std::uint32_t v)
{
    PutBe16(out, v >> 16);
    PutBe16(out, v & 0xFFFF);
}

} // namespace grafikrw2
