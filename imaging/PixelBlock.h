// An owned picture block: width × height TBgra32 pixels in the raster
// convention of Pixels32.h (row 0 at the bottom, no row padding), or none.
//
// Allocation never throws: allocate() reports a refused size or a lack of
// memory by returning false and leaves the block empty. Moving hands the
// pixels over; copying is not allowed.
#pragma once

#include "Pixels32.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class TPixelBlock {
public:
    TPixelBlock() = default;
    TPixelBlock(TPixelBlock&&) noexcept = default;
    TPixelBlock& operator=(TPixelBlock&&) noexcept = default;
    TPixelBlock(const TPixelBlock&) = delete;
    TPixelBlock& operator=(const TPixelBlock&) = delete;

    // Replaces the block by a new one with undefined contents. False (and an
    // empty block) when a side is below 1 or the memory cannot be had.
    bool allocate(int32_t width, int32_t height);
    void release();

    bool empty() const { return !pixels_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    size_t pixelCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }

    TBgra32* data() { return pixels_.get(); }
    const TBgra32* data() const { return pixels_.get(); }
    TBgra32* row(int32_t y) { return pixels_.get() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    const TBgra32* row(int32_t y) const { return pixels_.get() + static_cast<size_t>(y) * static_cast<size_t>(width_); }

    // A view over the whole block; empty when the block is.
    TPixels32View view() const;

private:
    struct TFreePixels {
        void operator()(TBgra32* pixels) const;
    };
    std::unique_ptr<TBgra32[], TFreePixels> pixels_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
