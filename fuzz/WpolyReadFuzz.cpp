// The .wpoly reader of the shape compiler on arbitrary bytes.
#include "shapefiles/WpolyReader.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TWpoly wpoly;
    const TStatus status = ReadWpolyBytes(std::span(data, size), wpoly);
    if (status) {
        // The size must match exactly: a triangle takes 52 + 16 * 3 = 100 bytes, so a file of 101
        // that is accepted with three points aborts.
        if (wpoly.outline.size() < 3 || size != 52 + 16 * wpoly.outline.size())
            std::abort();
        for (const TWpolyPoint& v : wpoly.outline)
            if (!std::isfinite(v.x) || !std::isfinite(v.y))
                std::abort();
    } else if (status.detail.empty() || !wpoly.outline.empty()) {
        // A refusal must carry a detail and leave no points behind.
        std::abort();
    }
    return 0;
}
