// The EXIF orientation tag: how a camera's stored rows and columns are to
// be turned to show the scene upright.
#pragma once

#include <cstddef>
#include <cstdint>

// Values of the tag, named for what the stored picture's first row and
// first column are when shown upright.
enum : int32_t {
    kOrientUpright = 1,         // top, left
    kOrientMirrored = 2,        // top, right
    kOrientUpsideDown = 3,      // bottom, right
    kOrientFlipped = 4,         // bottom, left
    kOrientTransposed = 5,      // left, top
    kOrientTurnedLeft = 6,      // right, top: shown turned a quarter clockwise
    kOrientTransverse = 7,      // right, bottom
    kOrientTurnedRight = 8,     // left, bottom: shown turned a quarter anticlockwise
};

// The orientation in EXIF TIFF bytes (from "II" or "MM" on), read with
// libexif; kOrientUpright when the bytes are missing, broken or hold no
// orientation from 1 to 8.
int32_t ExifOrientationOf(const uint8_t* tiff, size_t size);
