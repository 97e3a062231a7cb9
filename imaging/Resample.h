// Bicubic resampling of 32-bit rasters in 16.16 fixed point.
//
// Positions are signed 32-bit 16.16 numbers: the pixel index in the upper 16
// bits, the fraction in the lower 16. All four bytes of a pixel, alpha
// included, are resampled alike. The arithmetic is exact integer work, so
// every build gives the same bytes.
#pragma once

#include "Pixels32.h"

#include <array>
#include <cstdint>

// Weights of the cubic convolution kernel with parameter −1, sampled in
// 1/256 steps over [0, 2] and scaled by 256: entry i is trunc(256 × k(i/256) + 0.5).
extern const std::array<int32_t, 513> KernelTable;

// Clamp of a shifted total v in −256..511 to a byte; index it with v + 256.
extern const std::array<uint8_t, 768> ClampTable;

// Rasters with a side above this are left alone: their 16.16 positions
// would not fit in 32 bits.
inline constexpr int32_t kMaxResampleSide = 32767;

// One output pixel from the 4 by 4 neighbourhood around (x, y), read without
// any check: columns (x >> 16) − 1 to + 2 and the same rows must lie inside.
void SampleFast(const TPixels32View& source, int32_t x, int32_t y, TBgra32& out);

// As SampleFast anywhere: neighbours beyond the edge repeat the edge colour
// with alpha 0 (TPixels32View::edgeRead).
void SampleBorder(const TPixels32View& source, int32_t x, int32_t y, TBgra32& out);

// Fills the whole destination from the whole source, pixel centres on pixel
// centres. Does nothing when a side of either is below 1 or above
// kMaxResampleSide. The destination's byteWidth is honoured row by row.
void ResampleBicubic(const TPixels32View& destination, const TPixels32View& source);
