// A picture as pixels: what a painter hands to a renderer, and what a renderer reads back.
//
// Pixels are 8-bit RGBA with straight (not premultiplied) alpha, row 0 at the top, rows packed
// without padding: the byte of channel c at (x, y) is rgba[(y * width + x) * 4 + c]. An empty
// image (width or height 0) means nothing was painted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]; }
};

}  // namespace engine
