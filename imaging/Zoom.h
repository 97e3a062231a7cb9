// Zooming a whole picture into another size (bicubic, see Resample.h).
#pragma once

#include "Pixels32.h"

#include <cstdint>

// Both blocks are width × height pixels without row padding, in the raster
// convention of Pixels32.h, and must not overlap.
struct TZoomRequest {
    const TBgra32* source = nullptr;
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    TBgra32* destination = nullptr;
    int32_t destinationWidth = 0;
    int32_t destinationHeight = 0;
};

// Overwrites the whole destination. A missing block or a side below 1 (or
// above kMaxResampleSide) leaves the destination untouched.
void Zoom(const TZoomRequest& request);
