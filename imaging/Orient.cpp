#include "Orient.h"

#include "ExifOrientation.h"

#include <utility>

namespace {

// Where a shown pixel comes from, in the stored picture. Both are counted
// from the top-left, as EXIF counts them; the rasters count rows from the
// bottom, which the copy below takes care of.
struct TSourceMap {
    bool swapsSides;
    bool mirrorsX;  // the stored column is counted from the right
    bool mirrorsY;  // the stored row is counted from the bottom
};

TSourceMap MapFor(int32_t orientation)
{
    switch (orientation) {
    case kOrientMirrored: return {false, true, false};
    case kOrientUpsideDown: return {false, true, true};
    case kOrientFlipped: return {false, false, true};
    case kOrientTransposed: return {true, false, false};
    case kOrientTurnedLeft: return {true, false, true};
    case kOrientTransverse: return {true, true, true};
    case kOrientTurnedRight: return {true, true, false};
    default: return {false, false, false};
    }
}

}  // namespace

bool Orient(TPixelBlock& pixels, int32_t orientation)
{
    if (pixels.empty() || orientation <= kOrientUpright || orientation > kOrientTurnedRight)
        return true;
    const TSourceMap map = MapFor(orientation);
    const int32_t w = pixels.width();
    const int32_t h = pixels.height();
    const int32_t shownW = map.swapsSides ? h : w;
    const int32_t shownH = map.swapsSides ? w : h;
    TPixelBlock shown;
    if (!shown.allocate(shownW, shownH))
        return false;
    for (int32_t dy = 0; dy < shownH; ++dy) {
        TBgra32* out = shown.row(shownH - 1 - dy);
        for (int32_t dx = 0; dx < shownW; ++dx) {
            // Stored column and row, from the top-left.
            int32_t sx = map.swapsSides ? dy : dx;
            int32_t sy = map.swapsSides ? dx : dy;
            if (map.mirrorsX)
                sx = w - 1 - sx;
            if (map.mirrorsY)
                sy = h - 1 - sy;
            out[dx] = pixels.row(h - 1 - sy)[sx];
        }
    }
    pixels = std::move(shown);
    return true;
}
