/*
 * Computes the stretch and squeeze offsets for eight samples per call, in a scalar form and an
 * AVX2 form that share one signature. Both return a bit mask of the lanes whose chord has width,
 * and only those lanes' xo and yo are meant to be read. ChooseStretchKernel picks the form, and
 * the caller then calls through the pointer.
 */
#include "StretchLanes.h"

#include <immintrin.h>

#include "BicubicSample.h"

uint32_t StretchLanesPlain(const TSweepPlan& plan, TStretchLanes& lanes)
{
    uint32_t fresh = 0;
    for (int32_t i = 0; i < kStretchLanes; ++i) {
        if (!StretchOffsets(plan, {lanes.rimX[i], lanes.rimY[i]}, lanes.fraction[i], lanes.xo[i], lanes.yo[i]))
            continue;
        SqueezeOffsets(plan, lanes.xo[i], lanes.yo[i]);
        fresh |= 1u << i;
    }
    return fresh;
}

namespace {

// Lanes whose float chord c has |2 c| >= 1e-7 in double, as StretchOffsets tests it.
__attribute__((target("avx2"))) uint32_t ChordsWithWidth(__m256 chord)
{
    // Negative zero has only the sign bit set, so and-not with it gives the absolute value.
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d limit = _mm256_set1_pd(1e-7);
    const __m256d two = _mm256_set1_pd(2.0);
    const __m256d low = _mm256_andnot_pd(sign, _mm256_mul_pd(two, _mm256_cvtps_pd(_mm256_castps256_ps128(chord))));
    const __m256d high = _mm256_andnot_pd(sign, _mm256_mul_pd(two, _mm256_cvtps_pd(_mm256_extractf128_ps(chord, 1))));
    // The ordered comparison is false for NaN, so a lane whose square root was taken of a negative
    // number gets no bit.
    const auto lowBits = uint32_t(_mm256_movemask_pd(_mm256_cmp_pd(low, limit, _CMP_GE_OQ)));
    const auto highBits = uint32_t(_mm256_movemask_pd(_mm256_cmp_pd(high, limit, _CMP_GE_OQ)));
    // The upper half holds lanes 4 to 7: low bits 1111 and high bits 0001 give 0x1F.
    return lowBits | (highBits << 4);
}

// The float square root taken in double, lane by lane: SqrtViaDouble.
__attribute__((target("avx2"))) __m256 SqrtViaDoubleLanes(__m256 v)
{
    const __m128 low = _mm256_cvtpd_ps(_mm256_sqrt_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(v))));
    const __m128 high = _mm256_cvtpd_ps(_mm256_sqrt_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(v, 1))));
    return _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1);
}

}  // namespace

// Every lane does StretchOffsets' and SqueezeOffsets' steps in their order;
// no fused multiply-add (not enabled for this target).
__attribute__((target("avx2"))) uint32_t StretchLanesAvx2(const TSweepPlan& plan, TStretchLanes& lanes)
{
    const __m256 fraction = _mm256_loadu_ps(lanes.fraction);
    const __m256 discX = _mm256_mul_ps(_mm256_loadu_ps(lanes.rimX), fraction);
    const __m256 discY = _mm256_mul_ps(_mm256_loadu_ps(lanes.rimY), fraction);
    // Across the chord: discY for horizontal chords, discX for vertical ones.
    const __m256 across = plan.horizontal ? discY : discX;
    const __m256 along = plan.horizontal ? discX : discY;
    // With radiusSquared 25 and across 3 the chord is 4 and the width 8; a twoRadius of 10 then
    // stretches an along of 4 to 5.
    const __m256 chord =
        SqrtViaDoubleLanes(_mm256_sub_ps(_mm256_set1_ps(plan.radiusSquared), _mm256_mul_ps(across, across)));
    const uint32_t fresh = ChordsWithWidth(chord);
    const __m256 width = _mm256_andnot_ps(_mm256_set1_ps(-0.0f), _mm256_mul_ps(_mm256_set1_ps(2.0f), chord));
    // A zero width divides to infinity or NaN here without a branch; the mask taken above already
    // leaves such lanes out.
    const __m256 stretched = _mm256_mul_ps(_mm256_div_ps(_mm256_set1_ps(plan.twoRadius), width), along);
    __m256 xo = plan.horizontal ? stretched : discX;
    __m256 yo = plan.horizontal ? discY : stretched;
    const __m256 squeeze = _mm256_set1_ps(plan.squeeze);
    // Only the shorter side is squeezed; a square picture keeps both offsets as they are.
    if (plan.height < plan.width)
        yo = _mm256_mul_ps(yo, squeeze);
    else if (plan.width < plan.height)
        xo = _mm256_mul_ps(xo, squeeze);
    _mm256_storeu_ps(lanes.xo, xo);
    _mm256_storeu_ps(lanes.yo, yo);
    return fresh;
}

TStretchKernel ChooseStretchKernel(bool allowWide)
{
    // The processor test has to come before any call of the wide form, whose instructions are
    // illegal on a processor without AVX2.
    return allowWide && ProcessorHasAvx2() ? StretchLanesAvx2 : StretchLanesPlain;
}
