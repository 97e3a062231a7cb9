// The wide form of the destination lanes against the plain one, on square,
// wide and tall sweeps, with and without a centre, and on segments whose
// points lie far outside the picture (truncations out of range).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "BicubicSample.h"
#include "DestinationLanes.h"
#include "SweepPlan.h"

// Builds one sweep plan for each picture size, then gives both forms the same plan, setup and
// start index on 400 random trials and requires identical x and y arrays. The wide form needs
// AVX2, so without it the test is skipped rather than run into an illegal instruction.
TEST(DestinationLanes, WideFormGivesThePlainPixels)
{
    if (!ProcessorHasAvx2())
        GTEST_SKIP() << "no AVX2 on this processor";
    const std::vector<TPolyline> spokes(1);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> near(-50.0f, 1200.0f);
    std::uniform_real_distribution<float> far(-4e9f, 4e9f);
    struct TCase {
        int32_t width, height;
        bool hasCentre;
    };
    for (TCase c : {TCase{640, 640, false}, TCase{1000, 10, true}, TCase{10, 1000, false}, TCase{9, 8, true}}) {
        TSweepPlan plan;
        BuildSweepPlan({c.width, c.height, 0, 0, c.hasCentre, 310.0f, 290.0f}, spokes, plan);
        const auto samples = static_cast<int32_t>(plan.fraction.size());
        for (int trial = 0; trial < 400; ++trial) {
            // Trials 0, 5, 10 and so on draw all four coordinates from the far range. It reaches
            // 4e9, beyond the int32_t limit of about 2.147e9, so many of them cannot be truncated
            // to a valid integer.
            auto coordinate = [&] { return trial % 5 == 0 ? far(random) : near(random); };
            const float x0 = coordinate(), y0 = coordinate();
            const float start = near(random) * 0.5f;
            const TDestinationSetup setup{x0, y0, coordinate() - x0, coordinate() - y0, start, 0.5f + near(random),
                                          start + 700.0f, c.hasCentre};
            // The largest start is samples - kDestinationLanes, so a whole block ends within the
            // plan. The plan must hold at least kDestinationLanes samples for this.
            const int32_t first = int32_t(random() % uint32_t(samples - kDestinationLanes + 1));
            TDestinationLanes plain, wide;
            DestinationLanesPlain(plan, setup, first, plain);
            DestinationLanesAvx2(plan, setup, first, wide);
            EXPECT_EQ(std::memcmp(plain.x, wide.x, sizeof plain.x), 0) << c.width << "x" << c.height << " trial " << trial;
            EXPECT_EQ(std::memcmp(plain.y, wide.y, sizeof plain.y), 0) << c.width << "x" << c.height << " trial " << trial;
        }
    }
}
