// The outline finder on arbitrary small pictures: the scan cleaner for
// pictures without transparency, the alpha path for the others. Bytes: the
// width and height (1 to 64 each), then the pixels as blue, green, red and
// alpha, repeated from the start when the bytes run out.
#include "outline/ShapeRegionFinder.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int32_t width = 1 + data[0] % 64;
    const int32_t height = 1 + data[1] % 64;
    const uint8_t* pixels = data + 2;
    const size_t count = size - 2;
    TPixelBlock picture;
    if (!picture.allocate(width, height))
        return 0;
    for (size_t i = 0; i < picture.pixelCount(); ++i) {
        const size_t at = (4 * i) % count;
        picture.data()[i] = {pixels[at], pixels[(at + 1) % count], pixels[(at + 2) % count], pixels[(at + 3) % count]};
    }
    const TFoundRegion found = FindRegionInPicture(std::move(picture));
    if (!found.status) {
        if (found.status.message.empty())
            std::abort();
        return 0;
    }
    if (found.outer.size() < 3)
        std::abort();
    // The outline stays on the picture (pixel centres 0 to side - 1, and
    // half a pixel beyond for the edge of the last pixel).
    for (const TOutlinePoint& p : found.outer)
        if (!(p.x >= -1.0 && p.y >= -1.0 && p.x <= width && p.y <= height))
            std::abort();
    return 0;
}
