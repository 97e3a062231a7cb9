// Filling the tips of tight notches: only what closing adds is masked, the
// masks reach past the notch's mouth, and never into the shape itself.
#include "NotchFilling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool Masked(const TFilledNotches& filled, TVec2 p)
{
    return std::any_of(filled.masks.begin(), filled.masks.end(),
                       [&](const TPolygon& mask) { return PointInPolygon(mask, p); });
}

// A square 100..500 with a notch from the top whose sides meet at (300, 400)
// at about 20 degrees.
const TPolygon kNotchedSquare{{100, 100}, {265, 100}, {300, 400}, {335, 100}, {500, 100}, {500, 500}, {100, 500}};

TEST(NotchFilling, AShapeWithoutInwardCornersHasNothingToFill)
{
    const TPolygon square{{100, 100}, {500, 100}, {500, 500}, {100, 500}};
    TFilledNotches filled;
    EXPECT_FALSE(FillNotchTips(square, 16.0, filled));
}

TEST(NotchFilling, TheTipIsFilledAndMaskedAndTheShapeIsNot)
{
    for (double radius : {8.0, 32.0}) {
        SCOPED_TRACE(radius);
        TFilledNotches filled;
        ASSERT_TRUE(FillNotchTips(kNotchedSquare, radius, filled));
        // The closed outline covers the tip; the mask covers it too.
        EXPECT_TRUE(PointInPolygon(filled.outline, {300, 395}));
        EXPECT_TRUE(Masked(filled, {300, 395}));
        // The shape beside the notch and the notch's open mouth stay as they are.
        EXPECT_FALSE(Masked(filled, {295, 380}));
        EXPECT_FALSE(Masked(filled, {200, 300}));
        EXPECT_FALSE(Masked(filled, {300, 110}));
        EXPECT_FALSE(PointInPolygon(filled.outline, {300, 110}));
        // The outline is closed in the original's direction.
        EXPECT_EQ(SignedArea(filled.outline) > 0.0, SignedArea(kNotchedSquare) > 0.0);
    }
}

TEST(NotchFilling, AMaskReachesPastTheClosedOutlineAtTheMouth)
{
    TFilledNotches filled;
    ASSERT_TRUE(FillNotchTips(kNotchedSquare, 32.0, filled));
    // Where the closed outline crosses the notch, just outside it.
    double mouth = 400.0;
    while (PointInPolygon(filled.outline, {300, mouth - 0.1}))
        mouth -= 0.1;
    EXPECT_TRUE(Masked(filled, {300, mouth - 0.5 * kNotchMaskReach}));
}

}  // namespace
