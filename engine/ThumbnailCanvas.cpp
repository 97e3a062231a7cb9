/*
 * Draws lines into a small pixel buffer and hands it out top row first. Create must run before
 * anything can show, because without pixels LineTo only moves the pen. LineTo steps along the
 * longer axis, while Stamp clips each pixel and flips the row. For an opaque picture ForceOpaque
 * must follow the last line, since the pen writes alpha 0.
 */
#include "ThumbnailCanvas.h"

#include <algorithm>
#include <cstring>

namespace {

using Int128 = __int128;

// Rounds num / den to nearest, halves upward; den > 0.
int64_t RoundedQuotient(Int128 num, Int128 den)
{
    Int128 twice = 2 * num + den;
    Int128 q = twice / (2 * den);
    // Division truncates towards zero, so a negative inexact quotient needs one less to become a
    // floor: -5 / 3 gives twice = -7, q = -1, then -2.
    if (twice % (2 * den) != 0 && twice < 0)
        --q;
    return static_cast<int64_t>(q);
}

}  // namespace

void TThumbnailCanvas::Create()
{
    pixels_.assign(size_t(kSide) * kSide, TBgra32{});
    penX_ = penY_ = 0;
}

void TThumbnailCanvas::Destroy()
{
    pixels_.clear();
    pixels_.shrink_to_fit();
}

void TThumbnailCanvas::Fill(TBgra32 colour)
{
    std::fill(pixels_.begin(), pixels_.end(), colour);
}

void TThumbnailCanvas::MoveTo(int32_t x, int32_t y)
{
    penX_ = x;
    penY_ = y;
}

void TThumbnailCanvas::Stamp(int64_t x, int64_t y)
{
    for (int64_t py = y; py <= y + 1; ++py) {
        for (int64_t px = x; px <= x + 1; ++px) {
            if (px >= 0 && px < kSide && py >= 0 && py < kSide)
                pixels_[size_t((kSide - 1 - py) * kSide + px)] = kPen;
        }
    }
}

void TThumbnailCanvas::LineTo(int32_t x, int32_t y)
{
    const int64_t x0 = penX_, y0 = penY_, x1 = x, y1 = y;
    penX_ = x;
    penY_ = y;
    if (pixels_.empty())
        return;
    const bool alongX = (x1 >= x0 ? x1 - x0 : x0 - x1) >= (y1 >= y0 ? y1 - y0 : y0 - y1);
    // Walk the longer axis, but only over the stretch that can touch the
    // canvas (a stamp reaches one pixel back).
    const int64_t a0 = alongX ? x0 : y0, a1 = alongX ? x1 : y1;
    const int64_t b0 = alongX ? y0 : x0, b1 = alongX ? y1 : x1;
    const int64_t from = std::max<int64_t>(std::min(a0, a1), -1);
    const int64_t to = std::min<int64_t>(std::max(a0, a1), kSide - 1);
    for (int64_t a = from; a <= to; ++a) {
        int64_t b = b0;
        // Equal ends on the longer axis mean a single point, and den would be 0.
        if (a1 != a0) {
            // Each difference can reach 2^32 - 1, so the product may not fit in 64 bits.
            Int128 num = Int128(a - a0) * (b1 - b0);
            Int128 den = a1 - a0;
            if (den < 0) {
                num = -num;
                den = -den;
            }
            b = b0 + RoundedQuotient(num, den);
        }
        if (alongX)
            Stamp(a, b);
        else
            Stamp(b, a);
    }
}

void TThumbnailCanvas::ForceOpaque()
{
    for (TBgra32& p : pixels_)
        p.a = 0xFF;
}

void TThumbnailCanvas::CopyTopRowFirst(uint8_t* destination) const
{
    const size_t rowBytes = size_t(kSide) * sizeof(TBgra32);
    // The caller must make sure that HasPixels() holds and that destination has room for 10000
    // bytes.
    for (int32_t r = 0; r < kSide; ++r)
        std::memcpy(destination + size_t(kSide - 1 - r) * rowBytes, pixels_.data() + size_t(r) * kSide, rowBytes);
}
