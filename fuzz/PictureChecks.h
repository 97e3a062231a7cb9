// What every picture loader promises, checked after each fuzz input: a
// loaded source holds exactly the recorded width × height pixels, and a
// failure says why.
#pragma once

#include "imaging/Status.h"
#include "imaging/PixelBlock.h"

#include <cstdlib>

inline void CheckLoadOutcome(const TStatus& status, const TPixelBlock& pixels, int32_t width, int32_t height)
{
    if (!status && status.detail.empty())
        std::abort();
    if (status && (pixels.empty() || pixels.width() != width || pixels.height() != height))
        std::abort();
    if (!pixels.empty()) {
        // Touch the first and last pixel: a block shorter than its size shows here.
        volatile uint8_t first = pixels.data()[0].b;
        volatile uint8_t last = pixels.data()[pixels.pixelCount() - 1].a;
        (void)first;
        (void)last;
    }
}
