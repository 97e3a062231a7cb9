/*
 * Scales a raster with a 4 by 4 cubic filter in integer arithmetic, using a weight table and a
 * clamp table that are computed at compile time. ResampleBicubic steps a 16.16 source position
 * across the destination and splits each row into a border run, a fast run and another border run.
 * SampleBorder gathers its neighbours into a small local block and passes that to SampleFast, so
 * both paths share the same arithmetic and no seam shows between them.
 */
#include "Resample.h"

#include <algorithm>

namespace {

// Takes a distance, so t must not be negative. The two pieces meet at 0 for t = 1, and the outer
// one is negative up to t = 2: k(1.5) is -0.125.
constexpr double CubicKernel(double t)
{
    if (t <= 1.0)
        return t * t * t - 2.0 * t * t + 1.0;
    if (t <= 2.0)
        return -t * t * t + 5.0 * t * t - 8.0 * t + 4.0;
    return 0.0;
}

constexpr std::array<int32_t, 513> MakeKernelTable()
{
    std::array<int32_t, 513> table{};
    // Because of the truncation a negative weight is not rounded to nearest: entry 384 is -32 +
    // 0.5 = -31.5, stored as -31.
    for (int i = 0; i <= 512; ++i)
        table[i] = static_cast<int32_t>(256.0 * CubicKernel(i / 256.0) + 0.5);  // truncates toward zero
    return table;
}

constexpr std::array<uint8_t, 768> MakeClampTable()
{
    std::array<uint8_t, 768> table{};
    // Negative weights can push a total outside 0 to 255. The offset keeps the index positive: -20
    // reads entry 236, which is 0.
    for (int v = -256; v <= 511; ++v)
        table[v + 256] = static_cast<uint8_t>(v <= 0 ? 0 : (v >= 255 ? 255 : v));
    return table;
}

struct TAxisWeights {
    int32_t w[4];
};

// Weights for the neighbours at index −1, 0, +1, +2 of a 16.16 position.
TAxisWeights WeightsAt(int32_t position)
{
    // The top 8 bits of the fraction. Position 1.5 (0x18000) gives f = 128 and the weights -31,
    // 160, 160, -31. A negative position counts from the pixel below it: -0.25 gives index -1 and
    // f = 192.
    const int32_t f = (position >> 8) & 0xFF;
    return {{KernelTable[256 + f], KernelTable[f], KernelTable[256 - f], KernelTable[512 - f]}};
}

}  // namespace

constinit const std::array<int32_t, 513> KernelTable = MakeKernelTable();
constinit const std::array<uint8_t, 768> ClampTable = MakeClampTable();

void SampleFast(const TPixels32View& source, int32_t x, int32_t y, TBgra32& out)
{
    const TAxisWeights wx = WeightsAt(x);
    const TAxisWeights wy = WeightsAt(y);
    const int32_t left = (x >> 16) - 1;
    const int32_t first = (y >> 16) - 1;
    int32_t total[4] = {0, 0, 0, 0};
    for (int32_t j = 0; j < 4; ++j) {
        const uint8_t* p = source.pixelAddress(left, first + j);
        for (int c = 0; c < 4; ++c) {
            // Each axis scales by 256, so a total carries a factor of 65536, which the shift by 16
            // below removes.
            const int32_t across = p[c] * wx.w[0] + p[4 + c] * wx.w[1] + p[8 + c] * wx.w[2] + p[12 + c] * wx.w[3];
            total[c] += across * wy.w[j];
        }
    }
    out.b = ClampTable[(total[0] >> 16) + 256];
    out.g = ClampTable[(total[1] >> 16) + 256];
    out.r = ClampTable[(total[2] >> 16) + 256];
    out.a = ClampTable[(total[3] >> 16) + 256];
}

void SampleBorder(const TPixels32View& source, int32_t x, int32_t y, TBgra32& out)
{
    TBgra32 block[16];
    const int32_t left = (x >> 16) - 1;
    const int32_t first = (y >> 16) - 1;
    for (int32_t j = 0; j < 4; ++j)
        for (int32_t i = 0; i < 4; ++i)
            block[j * 4 + i] = source.edgeRead(left + i, first + j);
    const TPixels32View local{reinterpret_cast<uint8_t*>(block), 16, 4, 4};
    // Keeps the fractions but sets the whole part to 1, so that SampleFast reads columns and rows
    // 0 to 3 of the block.
    SampleFast(local, 65536 + (x & 0xFFFF), 65536 + (y & 0xFFFF), out);
}

void ResampleBicubic(const TPixels32View& destination, const TPixels32View& source)
{
    const int32_t dw = destination.width, dh = destination.height;
    const int32_t sw = source.width, sh = source.height;
    if (dw < 1 || dh < 1 || sw < 1 || sh < 1)
        return;
    if (dw > kMaxResampleSide || dh > kMaxResampleSide || sw > kMaxResampleSide || sh > kMaxResampleSide)
        return;

    // The side limit keeps sw * 65536 within 32 bits. Scaling 100 pixels to 200 gives a step of
    // 32769 and a start of -16384, a quarter pixel before the first source centre.
    const int32_t xstep = (sw * 65536) / dw + 1;
    const int32_t ystep = (sh * 65536) / dh + 1;
    const int32_t x0 = (xstep >> 1) - 32768;
    const int32_t y0 = (ystep >> 1) - 32768;

    // Inside [left, right) × [top, bottom) every 4 by 4 neighbourhood lies in
    // the source, so the unchecked sampler may run there.
    const int32_t top = std::min((65536 - y0) / ystep + 1, dh);
    const int32_t bottom = std::min(std::max(((sh - 3) * 65536 - y0) / ystep + 1, top), dh);
    // In that example left is 3 and right 195. The max() below keeps right from falling under left
    // in a narrow source, which leaves the fast run empty.
    const int32_t left = std::min((65536 - x0) / xstep + 1, dw);
    const int32_t right = std::min(std::max(((sw - 3) * 65536 - x0) / xstep + 1, left), dw);

    int32_t sy = y0;
    for (int32_t y = 0; y < dh; ++y, sy += ystep) {
        TBgra32* out = reinterpret_cast<TBgra32*>(destination.rowAddress(y));
        const bool innerRow = y >= top && y < bottom;
        // On a border row both ends are dw, so the first loop covers the whole row and the other
        // two do nothing.
        const int32_t fastFrom = innerRow ? left : dw;
        const int32_t fastTo = innerRow ? right : dw;
        int32_t sx = x0;
        int32_t x = 0;
        for (; x < fastFrom; ++x, sx += xstep)
            SampleBorder(source, sx, sy, out[x]);
        for (; x < fastTo; ++x, sx += xstep)
            SampleFast(source, sx, sy, out[x]);
        for (; x < dw; ++x, sx += xstep)
            SampleBorder(source, sx, sy, out[x]);
    }
}
