// How dark each pixel of a drawing is, rows from the top.
#pragma once

#include "imaging/Pixels32.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Darkness of one pixel: 0 for pure white, otherwise 255 minus the truncated
// luminance (0.587 G + 0.299 R) + 0.114 B, so every other pixel is at least 1.
uint8_t DarknessOf(const TBgra32& pixel);

class TDarknessMap {
public:
    // One byte per pixel of the drawing (rows bottom-up in the raster,
    // top-down in the map).
    explicit TDarknessMap(const TPixels32View& pixels);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // x column from the left, y row from the top; no bounds check.
    uint8_t at(int32_t x, int32_t y) const { return values_[size_t(y) * size_t(width_) + size_t(x)]; }
    // Ink is any pixel that is not pure white; outside the drawing is white.
    bool isInk(int32_t x, int32_t y) const { return contains(x, y) && at(x, y) > 0; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> values_;
};
