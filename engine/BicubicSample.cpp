#include "BicubicSample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <immintrin.h>

#include "CubicKernel.h"
#include "FloatToInt.h"

namespace {

// Neighbourhood of one sample: the sixteen pixels' addresses and the weights.
struct TCell {
    const uint8_t* pixel[4][4];  // [column][row]
    double wx[4];
    double wy[4];
};

bool LocateCell(const TSourceRaster& source, float srcX, float srcY, TCell& cell)
{
    int32_t xi = TruncToInt32(srcX);
    int32_t yi = TruncToInt32(srcY);
    const float fx = srcX - static_cast<float>(xi);
    const float fy = srcY - static_cast<float>(yi);
    xi = std::min(xi, source.width - 1);
    yi = std::min(yi, source.height - 1);
    if (xi < 0 || yi < 0)
        return false;
    int32_t cols[4];
    int32_t rows[4];
    NeighbourOffsets(xi, source.width - 1, cols);
    NeighbourOffsets(yi, source.height - 1, rows);
    const auto* base = reinterpret_cast<const uint8_t*>(source.pixels);
    for (int j = 0; j < 4; ++j) {
        const ptrdiff_t rowStart = ptrdiff_t(yi + rows[j]) * source.width;
        for (int i = 0; i < 4; ++i)
            cell.pixel[i][j] = base + (rowStart + xi + cols[i]) * 4;
    }
    KernelWeights(fx, cell.wx);
    KernelWeights(fy, cell.wy);
    return true;
}

}  // namespace

bool SampleBicubicPlain(const TSourceRaster& source, float srcX, float srcY, TBgra32& value)
{
    TCell cell;
    if (!LocateCell(source, srcX, srcY, cell))
        return false;
    uint8_t bytes[4];
    for (int b = 0; b < 4; ++b) {
        double column[4];
        for (int i = 0; i < 4; ++i) {
            const uint8_t* const* c = cell.pixel[i];
            column[i] = ((c[0][b] * cell.wy[0] + c[1][b] * cell.wy[1]) + c[2][b] * cell.wy[2]) + c[3][b] * cell.wy[3];
        }
        double v = ((cell.wx[0] * column[0] + cell.wx[1] * column[1]) + cell.wx[2] * column[2]) +
                   cell.wx[3] * column[3];
        if (!(v >= 0.0))
            v = 0.0;
        if (v > 255.0)
            v = 255.0;
        bytes[b] = static_cast<uint8_t>(v);
    }
    value = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

namespace {

// The four bytes of one pixel as four doubles, blue in the lowest lane.
__attribute__((target("avx2"))) __m256d PixelAsDoubles(const uint8_t* pixel)
{
    int32_t packed;
    std::memcpy(&packed, pixel, 4);
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(packed)));
}

}  // namespace

// Every lane does the plain form's steps for its byte: products and sums in
// the same order, no fused multiply-add (not enabled for this target).
__attribute__((target("avx2"))) bool SampleBicubicAvx2(const TSourceRaster& source, float srcX, float srcY,
                                                       TBgra32& value)
{
    TCell cell;
    if (!LocateCell(source, srcX, srcY, cell))
        return false;
    __m256d column[4];
    for (int i = 0; i < 4; ++i) {
        __m256d sum = _mm256_mul_pd(PixelAsDoubles(cell.pixel[i][0]), _mm256_set1_pd(cell.wy[0]));
        for (int j = 1; j < 4; ++j)
            sum = _mm256_add_pd(sum, _mm256_mul_pd(PixelAsDoubles(cell.pixel[i][j]), _mm256_set1_pd(cell.wy[j])));
        column[i] = sum;
    }
    __m256d v = _mm256_mul_pd(_mm256_set1_pd(cell.wx[0]), column[0]);
    for (int i = 1; i < 4; ++i)
        v = _mm256_add_pd(v, _mm256_mul_pd(_mm256_set1_pd(cell.wx[i]), column[i]));
    v = _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(255.0));
    const __m128i whole = _mm256_cvttpd_epi32(v);
    const __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(whole, whole), _mm_setzero_si128());
    const int32_t packed = _mm_cvtsi128_si32(bytes);
    value = {uint8_t(packed), uint8_t(packed >> 8), uint8_t(packed >> 16), uint8_t(packed >> 24)};
    return true;
}

bool ProcessorHasAvx2()
{
    return __builtin_cpu_supports("avx2");
}

TBicubicSampler ChooseBicubicSampler(bool allowWide)
{
    return allowWide && ProcessorHasAvx2() ? SampleBicubicAvx2 : SampleBicubicPlain;
}
