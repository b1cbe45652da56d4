#pragma once
// An RGBA picture in memory, 8 bits a channel, rows top first (as PNG files store them).
#include <cstdint>
#include <vector>

namespace runtime::desktop {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 4

    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace runtime::desktop
