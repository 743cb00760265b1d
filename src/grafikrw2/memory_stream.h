// A growable in-memory file for codec libraries that want to write, seek and
// read back through callbacks (libtiff, OpenJPEG).
#pragma once

#include "grafikrw2/dib_image.h"

#include <algorithm>
#include <cstring>

namespace grafikrw2 {

struct MemoryStream {
    Bytes data;
    std::uint64_t position = 0;

    std::size_t Write(const void* src, std::size_t size)
    {
        const std::uint64_t end = position + size;
        if (end > data.size())
            data.resize(std::size_t(end));
        std::memcpy(data.data() + position, src, size);
        position = end;
        return size;
    }
    std::size_t Read(void* dst, std::size_t size)
    {
        if (position >= data.size())
            return 0;
        const std::size_t n = std::min<std::uint64_t>(size, data.size() - position);
        std::memcpy(dst, data.data() + position, n);
        position += n;
        return n;
    }
};

} // namespace grafikrw2
