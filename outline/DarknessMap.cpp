/*
 * Turns a drawing's bottom-up raster into a top-down map of darkness, where 0 is kept for pure
 * white. An empty view leaves the size at zero, so the map then has no ink anywhere.
 */
#include "DarknessMap.h"

uint8_t DarknessOf(const TBgra32& pixel)
{
    if (pixel.b == 255 && pixel.g == 255 && pixel.r == 255)
        return 0;
    // This order of the sum decides the truncation: (254, 254, 254) comes to just under 254.
    const double luminance = (0.587 * pixel.g + 0.299 * pixel.r) + 0.114 * pixel.b;
    // Truncation keeps near-white above 0: (255, 255, 254) has luminance 254.886, cut to 254,
    // darkness 1.
    return static_cast<uint8_t>(255 - static_cast<int>(luminance));
}

TDarknessMap::TDarknessMap(const TPixels32View& pixels)
{
    if (pixels.empty() || pixels.width <= 0 || pixels.height <= 0)
        return;
    width_ = pixels.width;
    height_ = pixels.height;
    values_.resize(size_t(width_) * size_t(height_));
    for (int32_t y = 0; y < height_; ++y) {
        const int32_t stored = height_ - 1 - y;
        for (int32_t x = 0; x < width_; ++x)
            values_[size_t(y) * size_t(width_) + size_t(x)] = DarknessOf(pixels.pixel(x, stored));
    }
}
