/*
 * Samples a source image at a fractional position, in a plain form and an AVX2 form meant to give
 * the same bytes. Both get their sixteen pixel addresses and weights from LocateCell and return
 * false, leaving the value untouched, when it finds no cell. The plain form hands the cell to
 * InterpolatePixel; the wide one works on the four bytes of a pixel at once. ChooseBicubicSampler
 * picks between them at run time.
 */
#include "BicubicSample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <immintrin.h>

#include "BicubicPixel.h"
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
    // The fractions are taken before the indexes are held to the last column and row; afterwards
    // they would measure the distance to the wrong pixel.
    xi = std::min(xi, source.width - 1);
    yi = std::min(yi, source.height - 1);
    // An empty source ends here as well: a width of 0 makes the index at most -1.
    if (xi < 0 || yi < 0)
        return false;
    int32_t cols[4];
    int32_t rows[4];
    NeighbourOffsets(xi, source.width - 1, cols);
    NeighbourOffsets(yi, source.height - 1, rows);
    const auto* base = reinterpret_cast<const uint8_t*>(source.pixels);
    for (int j = 0; j < 4; ++j) {
        // Widened before the multiplication, so a large image cannot overflow 32 bits.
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
    value = InterpolatePixel(cell.pixel, cell.wx, cell.wy);
    return true;
}

namespace {

// The four bytes of one pixel as four doubles, blue in the lowest lane.
__attribute__((target("avx2"))) __m256d PixelAsDoubles(int32_t packed)
{
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(packed)));
}

// The same with blue, green and red multiplied by alpha (exact: below 2^16).
__attribute__((target("avx2"))) __m256d PremultipliedAsDoubles(int32_t packed)
{
    const __m256d p = PixelAsDoubles(packed);
    const __m256d alpha = _mm256_permute4x64_pd(p, 0xFF);
    // The blend puts 1.0 in the alpha lane, so alpha itself stays unsquared while the colours
    // reach at most 255 * 255 = 65025.
    return _mm256_mul_pd(p, _mm256_blend_pd(alpha, _mm256_set1_pd(1.0), 0x8));
}

// ToByte on each lane: clamped (not a number gives 0), slack added, truncated.
__attribute__((target("avx2"))) int32_t LanesToBytes(__m256d v)
{
    // The operand order matters: the maximum returns its second operand when one is NaN, so v has
    // to come first for a NaN to become 0.
    v = _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(255.0));
    const __m128i whole = _mm256_cvttpd_epi32(_mm256_add_pd(v, _mm256_set1_pd(kByteSlack)));
    // The lanes already lie in 0 to 255, so the saturating packs only narrow them, leaving blue in
    // the lowest byte.
    return _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packus_epi32(whole, whole), _mm_setzero_si128()));
}

}  // namespace

// Every lane does the plain form's steps for its byte (InterpolatePixel):
// products and sums in the same order, no fused multiply-add (not enabled
// for this target), the same division by alpha.
__attribute__((target("avx2"))) bool SampleBicubicAvx2(const TSourceRaster& source, float srcX, float srcY,
                                                       TBgra32& value)
{
    TCell cell;
    if (!LocateCell(source, srcX, srcY, cell))
        return false;
    int32_t packed[4][4];
    int32_t all = -1;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            std::memcpy(&packed[i][j], cell.pixel[i][j], 4);
            // A bit survives only if all sixteen pixels have it, so the top byte stays 255 only
            // when each alpha is 255; a single 254 leaves at most 254.
            all &= packed[i][j];
        }
    }
    const bool opaque = (uint32_t(all) >> 24) == 255;
    __m256d pixel[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            pixel[i][j] = opaque ? PixelAsDoubles(packed[i][j]) : PremultipliedAsDoubles(packed[i][j]);
    __m256d column[4];
    for (int i = 0; i < 4; ++i) {
        // The sum starts from the first product and adds the rest in turn; another grouping could
        // round differently and change a byte.
        __m256d sum = _mm256_mul_pd(pixel[i][0], _mm256_set1_pd(cell.wy[0]));
        for (int j = 1; j < 4; ++j)
            sum = _mm256_add_pd(sum, _mm256_mul_pd(pixel[i][j], _mm256_set1_pd(cell.wy[j])));
        column[i] = sum;
    }
    __m256d v = _mm256_mul_pd(_mm256_set1_pd(cell.wx[0]), column[0]);
    for (int i = 1; i < 4; ++i)
        v = _mm256_add_pd(v, _mm256_mul_pd(_mm256_set1_pd(cell.wx[i]), column[i]));

    if (opaque) {
        const int32_t bytes = LanesToBytes(v);
        value = {uint8_t(bytes), uint8_t(bytes >> 8), uint8_t(bytes >> 16), 255};
        return true;
    }
    const __m256d alpha = _mm256_permute4x64_pd(v, 0xFF);
    const uint8_t alphaByte = ToByte(_mm256_cvtsd_f64(alpha));
    // The test is on the byte, not the double: an alpha of 0.5 truncates to 0 and gives a clear
    // pixel, and the division below is never reached with a zero alpha.
    if (alphaByte == 0) {
        value = {0, 0, 0, 0};
        return true;
    }
    // A colour sum of 12800 over an alpha of 128 gives 100. The alpha lane becomes 1 here, so
    // alphaByte supplies the fourth byte.
    const int32_t bytes = LanesToBytes(_mm256_div_pd(v, alpha));
    value = {uint8_t(bytes), uint8_t(bytes >> 8), uint8_t(bytes >> 16), alphaByte};
    return true;
}

bool ProcessorHasAvx2()
{
    return __builtin_cpu_supports("avx2");
}

TBicubicSampler ChooseBicubicSampler(bool allowWide)
{
    // The processor is asked before the wide form is handed out, since running its instructions
    // without AVX2 support would stop the program.
    return allowWide && ProcessorHasAvx2() ? SampleBicubicAvx2 : SampleBicubicPlain;
}
