// The .wpoly reader of the shape compiler on arbitrary bytes.
#include "WpolyReader.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TWpoly wpoly;
    std::string reason;
    if (ReadWpolyBytes(std::span(data, size), wpoly, reason)) {
        if (wpoly.outline.size() < 3 || size != 52 + 16 * wpoly.outline.size())
            std::abort();
        for (const TVec2& v : wpoly.outline)
            if (!std::isfinite(v.x) || !std::isfinite(v.y))
                std::abort();
    } else if (reason.empty() || !wpoly.outline.empty()) {
        std::abort();
    }
    return 0;
}
