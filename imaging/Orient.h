// Turning a decoded picture upright by its EXIF orientation.
#pragma once

#include "PixelBlock.h"

#include <cstdint>

// Replaces `pixels` by the picture as it is to be shown for `orientation`
// (ExifOrientation.h); values 5 to 8 swap width and height. Upright and
// unknown values change nothing. False, leaving `pixels` as it was, when
// memory runs out.
bool Orient(TPixelBlock& pixels, int32_t orientation);
