// The stretch of eight samples at once against the one-sample form, on
// square, wide and tall sweeps and both chord directions, including the
// rim samples whose chords have no width.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "BicubicSample.h"
#include "StretchLanes.h"
#include "SweepPlan.h"

namespace {

// Compares bit patterns, so 0.0f and -0.0f differ, while a NaN matches a NaN with the same bits;
// == would do the opposite in both cases.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(StretchLanes, SameOffsetsAsOneSampleAtATime)
{
    // The plain kernel runs everywhere. The AVX2 one joins only where the processor has those
    // instructions, since executing them elsewhere would fault.
    std::vector<TStretchKernel> kernels = {StretchLanesPlain};
    if (ProcessorHasAvx2())
        kernels.push_back(StretchLanesAvx2);
    const std::vector<TPolyline> spokes(1);
    struct TCase {
        int32_t width, height;
    };
    // Counts lanes without width once per kernel, not once per sample.
    int64_t carried = 0;
    for (TCase size : {TCase{64, 64}, TCase{1000, 10}, TCase{10, 1000}, TCase{3, 2}, TCase{1, 1}, TCase{7, 301}}) {
        for (int32_t horizontal : {0, 1}) {
            TSweepPlan plan;
            BuildSweepPlan({size.width, size.height, horizontal, 0, false, 0.0f, 0.0f}, spokes, plan);
            const auto samples = static_cast<int32_t>(plan.fraction.size());
            // The rim's samples, where chords lose their width, and some on the way there.
            std::vector<int32_t> chosen;
            // The stride is at least 1, because samples / 13 is 0 below 13 samples and the loop
            // would never advance. With 50 samples it is 3, which picks 0, 3, ... 48: 17 indices.
            for (int32_t j = 0; j < samples; j += std::max(1, samples / 13))
                chosen.push_back(j);
            // Adds the last 11 indices, or all of them when there are fewer. Some may already be
            // chosen; a repeat is simply compared twice.
            for (int32_t j = std::max(0, samples - 11); j < samples; ++j)
                chosen.push_back(j);
            for (const TSweepRay& ray : plan.rays) {
                // With 50 samples the 17 + 11 = 28 indices go through in groups of 8, 8, 8 and 4.
                for (size_t first = 0; first < chosen.size(); first += kStretchLanes) {
                    // Lanes past count in a short last group stay zero, and their results are not
                    // checked.
                    TStretchLanes lanes{};
                    const size_t count = std::min(chosen.size() - first, size_t(kStretchLanes));
                    for (size_t i = 0; i < count; ++i) {
                        lanes.rimX[i] = ray.rim.x;
                        lanes.rimY[i] = ray.rim.y;
                        lanes.fraction[i] = plan.fraction[size_t(chosen[first + i])];
                    }
                    for (TStretchKernel kernel : kernels) {
                        // Each kernel gets its own copy, so offsets written by one cannot reach
                        // the next.
                        TStretchLanes got = lanes;
                        // Bit i of the result is set when lane i has a chord with width and so got
                        // new offsets.
                        const uint32_t fresh = kernel(plan, got);
                        for (size_t i = 0; i < count; ++i) {
                            const int32_t j = chosen[first + i];
                            float xo = 0.0f, yo = 0.0f;
                            // Only the returned flag is used here, as the reference for the lane's
                            // bit; xo and yo are dropped.
                            const bool width = StretchOffsets(plan, ray.rim, plan.fraction[size_t(j)], xo, yo);
                            ASSERT_EQ(((fresh >> i) & 1u) != 0, width) << size.width << "x" << size.height << " sample " << j;
                            if (!width) {
                                ++carried;
                                continue;
                            }
                            // The expected values come from SqueezedOffsets, which takes the ray
                            // and the sample index instead of the rim point and fraction.
                            const TPointF expected = SqueezedOffsets(plan, ray, j);
                            EXPECT_TRUE(SameFloat(got.xo[i], expected.x) && SameFloat(got.yo[i], expected.y))
                                << size.width << "x" << size.height << " horizontal " << horizontal << " theta "
                                << ray.theta << " sample " << j << ": " << got.xo[i] << "," << got.yo[i] << " against "
                                << expected.x << "," << expected.y;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(carried, 0);  // the cases reach chords without width
}
