/*
 * Turns eight consecutive sample numbers into clamped output pixels, either in a scalar loop or in
 * one pass of 256-bit registers. Both kernels share a signature, so the mapper picks one per run
 * and calls it without knowing which. They must agree bit for bit, so a change to the order of the
 * float steps in one, or in RoundingPoint, has to be made in the other.
 */
#include "DestinationLanes.h"

#include <algorithm>
#include <immintrin.h>

#include "BicubicSample.h"
#include "FloatToInt.h"

void DestinationLanesPlain(const TSweepPlan& plan, const TDestinationSetup& setup, int32_t first,
                           TDestinationLanes& lanes)
{
    for (int32_t i = 0; i < kDestinationLanes; ++i) {
        const float s = plan.remaining[size_t(first + i)] * setup.spokeLength;
        // The share of the segment already covered: for a start of 10 and a length of 4, a sample
        // at 11 gives 0.25, so x0 = 2 and dx = 8 put it at 4.
        const float f = (s - setup.start) / setup.length;
        const TPointF p = RoundingPoint(plan, setup.hasCentre, {setup.x0 + setup.dx * f, setup.y0 + setup.dy * f});
        lanes.x[i] = std::min(TruncToInt32(p.x), plan.width - 1);
        lanes.y[i] = std::min(TruncToInt32(p.y), plan.height - 1);
    }
}

// Every lane does the plain form's steps in their order; no fused
// multiply-add (not enabled for this target).
__attribute__((target("avx2"))) void DestinationLanesAvx2(const TSweepPlan& plan, const TDestinationSetup& setup,
                                                          int32_t first, TDestinationLanes& lanes)
{
    // Reads eight floats at once, so first + 7 must still be inside the list even when the caller
    // needs fewer lanes.
    const __m256 s = _mm256_mul_ps(_mm256_loadu_ps(plan.remaining.data() + first), _mm256_set1_ps(setup.spokeLength));
    const __m256 f = _mm256_div_ps(_mm256_sub_ps(s, _mm256_set1_ps(setup.start)), _mm256_set1_ps(setup.length));
    __m256 x = _mm256_add_ps(_mm256_set1_ps(setup.x0), _mm256_mul_ps(_mm256_set1_ps(setup.dx), f));
    __m256 y = _mm256_add_ps(_mm256_set1_ps(setup.y0), _mm256_mul_ps(_mm256_set1_ps(setup.dy), f));
    if (setup.hasCentre) {
        x = _mm256_add_ps(x, _mm256_set1_ps(plan.centreX));
        y = _mm256_add_ps(y, _mm256_set1_ps(plan.centreY));
    }
    if (plan.height < plan.width)
        y = _mm256_mul_ps(y, _mm256_set1_ps(plan.squeeze));
    else if (plan.width < plan.height)
        x = _mm256_mul_ps(x, _mm256_set1_ps(plan.squeeze));
    const __m256 half = _mm256_set1_ps(0.5f);
    // Truncation gives INT32_MIN for every value out of range, as TruncToInt32.
    const __m256i xi = _mm256_min_epi32(_mm256_cvttps_epi32(_mm256_add_ps(x, half)), _mm256_set1_epi32(plan.width - 1));
    // The minimum is a signed one, so negative rows and INT32_MIN stay negative and the caller can
    // drop them.
    const __m256i yi = _mm256_min_epi32(_mm256_cvttps_epi32(_mm256_add_ps(y, half)), _mm256_set1_epi32(plan.height - 1));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes.x), xi);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes.y), yi);
}

TDestinationKernel ChooseDestinationKernel(bool allowWide)
{
    return allowWide && ProcessorHasAvx2() ? DestinationLanesAvx2 : DestinationLanesPlain;
}
