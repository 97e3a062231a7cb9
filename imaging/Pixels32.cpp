/*
 * Edge handling for views, and a buffer that owns its block through view_. The block comes from
 * new[] in allocate() and goes back in release(), so a class that overrides one must match the
 * other.
 */
#include "Pixels32.h"

#include <cstddef>

// Needs a raster with at least one pixel: with a width of 0, x = 0 would become -1.
bool TPixels32View::clamp(int32_t& x, int32_t& y) const
{
    bool inside = true;
    if (x < 0) { x = 0; inside = false; }
    else if (x > width - 1) { x = width - 1; inside = false; }
    if (y < 0) { y = 0; inside = false; }
    else if (y > height - 1) { y = height - 1; inside = false; }
    return inside;
}

TBgra32 TPixels32View::edgeRead(int32_t x, int32_t y) const
{
    const bool inside = clamp(x, y);
    TBgra32 p = pixel(x, y);
    if (!inside)
        p.a = 0;
    return p;
}

TPixels32::~TPixels32()
{
    release(view_);
}

// Overwrites `view` without freeing what it held, so resize() releases first.
void TPixels32::allocate(int32_t width, int32_t height, TPixels32View& view)
{
    if (width <= 0 || height <= 0) {
        view = TPixels32View{};
        return;
    }
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    view.data = new uint8_t[bytes];
    view.byteWidth = width * 4;
    view.width = width;
    view.height = height;
}

void TPixels32::release(TPixels32View& view)
{
    uint8_t* block = view.data;
    view = TPixels32View{};
    delete[] block;
}

void TPixels32::resize(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) {
        release(view_);
        return;
    }
    // The same size keeps the block and its pixels.
    if (width == view_.width && height == view_.height && view_.data)
        return;
    release(view_);
    allocate(width, height, view_);
}

bool TPixels32::getView(TPixels32View& view)
{
    view = view_;
    return true;
}
