// The pixels of one DIB as the encoders see them: 24-bit BGR rows stored
// bottom-up, each padded to four bytes, read here in top-down order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace grafikrw2 {

struct DibImage {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    const std::uint8_t* bits = nullptr;

    // Row y counted from the top, as BGR triplets.
    const std::uint8_t* Row(int y) const { return bits + std::size_t(height - 1 - y) * stride; }
};

inline std::size_t DibStride(int width) { return (std::size_t(width) * 3 + 3) & ~std::size_t(3); }

// An encoder that cannot finish throws this; the text ends up in the error box.
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Bytes = std::vector<std::uint8_t>;

inline void PutLe16(Bytes& out, unsigned v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
inline void PutLe32(Bytes& out, std::uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}
inline void PutBe16(Bytes& out, unsigned v) {
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}
inline void PutBe32(Bytes& out, std::uint32_t v) {
    PutBe16(out, v >> 16);
    PutBe16(out, v & 0xFFFF);
}

}  // namespace grafikrw2
