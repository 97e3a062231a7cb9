// The outline finder on arbitrary bytes taken as an SVG file: either a
// region with an outline of at least three points, or a refusal the user can
// read.
#include "outline/ShapeRegionFinder.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TFoundRegion found = FindRegionInSvg(data, size);
    if (!found.status) {
        if (found.status.message.empty())
            std::abort();
        return 0;
    }
    if (found.outer.size() < 3 || found.picture.empty())
        std::abort();
    for (const TOutlinePoint& p : found.outer)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            std::abort();
    return 0;
}
