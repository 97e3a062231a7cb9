// One output pixel from its sixteen source pixels and the kernel weights:
// the arithmetic every path of the engine shares (the transfer, the plain
// and the wide sampler), so that all give the same bytes.
//
// Where the sixteen pixels are all opaque, each byte is interpolated on its
// own and alpha is 255. Elsewhere the colour is interpolated premultiplied
// by alpha and divided by the interpolated alpha afterwards, so the colour
// of a fully transparent pixel never shows; a result with alpha 0 is
// (0, 0, 0, 0).
//
// The float weights of a column or row sum to 1 only within about 2e-6, so a
// flat area of value c comes out as c times up to (1 - 4e-6): less than 0.001
// below c at 255. Truncating that would give 254 for an opaque 255 and a
// colour 1 too low; values are therefore truncated after adding kByteSlack.
#pragma once

#include <cstdint>

#include "imaging/Pixels32.h"

// Larger than the float weights' shortfall at 255 (below 0.001), far below a
// step of the byte.
inline constexpr double kByteSlack = 1.0 / 512.0;

// Clamped to [0, 255] (not a number gives 0), then truncated with the slack.
inline uint8_t ToByte(double v)
{
    if (!(v >= 0.0))
        v = 0.0;
    if (v > 255.0)
        v = 255.0;
    return static_cast<uint8_t>(v + kByteSlack);
}

// pixel[column][row] points at the four bytes of each source pixel.
inline TBgra32 InterpolatePixel(const uint8_t* const pixel[4][4], const double wx[4], const double wy[4])
{
    bool opaque = true;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            opaque = opaque && pixel[i][j][3] == 255;

    // The weighted sum of one value per pixel, columns first, in this order.
    auto sum = [&](auto value) {
        double column[4];
        for (int i = 0; i < 4; ++i)
            column[i] = ((value(i, 0) * wy[0] + value(i, 1) * wy[1]) + value(i, 2) * wy[2]) + value(i, 3) * wy[3];
        return ((wx[0] * column[0] + wx[1] * column[1]) + wx[2] * column[2]) + wx[3] * column[3];
    };

    uint8_t bytes[4];
    if (opaque) {
        for (int b = 0; b < 3; ++b)
            bytes[b] = ToByte(sum([&](int i, int j) { return double(pixel[i][j][b]); }));
        return {bytes[0], bytes[1], bytes[2], 255};
    }
    const double alpha = sum([&](int i, int j) { return double(pixel[i][j][3]); });
    const uint8_t alphaByte = ToByte(alpha);
    if (alphaByte == 0)
        return {0, 0, 0, 0};
    for (int b = 0; b < 3; ++b)
        bytes[b] = ToByte(sum([&](int i, int j) { return double(pixel[i][j][b]) * double(pixel[i][j][3]); }) / alpha);
    return {bytes[0], bytes[1], bytes[2], alphaByte};
}
