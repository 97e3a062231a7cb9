// The bicubic kernel shared by the straightforward transfer and the fast
// sampler: both must give the same bytes, so they use the same steps.
#pragma once

#include <cmath>
#include <cstdint>

// Cubic convolution kernel with a = -1, single precision in this exact order.
inline float CubicWeight(float u)
{
    const float s = std::fabs(u);
    const float s2 = s * s;
    const float s3 = s2 * s;
    if (s < 1.0f)
        return (1.0f - 2.0f * s2) + s3;
    if (s < 2.0f)
        return ((4.0f - 8.0f * s) + 5.0f * s2) - s3;
    return 0.0f;
}

// Neighbour offsets -1, 0, +1, +2 pulled back so no read leaves [0, last].
inline void NeighbourOffsets(int32_t i, int32_t last, int32_t offsets[4])
{
    offsets[0] = i - 1 >= 0 ? -1 : 0;
    offsets[1] = 0;
    offsets[2] = i <= last - 1 ? 1 : 0;
    offsets[3] = i <= last - 2 ? 2 : (i <= last - 1 ? 1 : 0);
}

// Weights of the four columns (or rows) around a cell at fraction f.
inline void KernelWeights(float f, double weights[4])
{
    weights[0] = CubicWeight(f + 1.0f);
    weights[1] = CubicWeight(f);
    weights[2] = CubicWeight(1.0f - f);
    weights[3] = CubicWeight(2.0f - f);
}
