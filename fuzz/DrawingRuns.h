// The compact form in which the trace fuzz target receives a 600 by 600
// drawing, so that a corpus of real drawings stays small and mutations stay
// drawings:
//
//   bytes 0-3   seed of the start-column generator (u32, little-endian)
//   then runs   5 bytes each: count (u16, little-endian), blue, green, red
//
// Runs paint pixels in reading order, from the top row down and each row
// from the left; a run past the last pixel is cut, pixels after the last
// run stay white, and a trailing part-run is ignored. Alpha is always 255.
// make_seeds.py writes the same form.
#pragma once

#include "imaging/PixelBlock.h"

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kDrawingSide = 600;

struct TDrawingInput {
    uint32_t seed = 0;
    TPixelBlock pixels;  // 600 × 600, row 0 at the bottom
};

// False only when the drawing cannot be allocated.
bool DecodeDrawingRuns(const uint8_t* data, size_t size, TDrawingInput& drawing);
