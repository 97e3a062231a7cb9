#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "ArcLength.h"
#include "Spokes.h"

namespace {

// Closed square of the given side around the origin, starting at its
// lower-left corner.
TPolyline Square(float side)
{
    const float h = side / 2;
    const TPointF c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    TPolyline p;
    for (int i = 0; i < 4; ++i)
        p.segments.push_back({c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y, 0, 0});
    return p;
}

void ExpectZeroEntry(const TPolyline& spoke)
{
    const TSegment& last = spoke.segments.back();
    EXPECT_EQ(last.x0, 0.0f);
    EXPECT_EQ(last.y0, 0.0f);
    EXPECT_EQ(last.x1, 0.0f);
    EXPECT_EQ(last.y1, 0.0f);
    EXPECT_EQ(last.length, 0.0f);
    EXPECT_EQ(last.cumLength, spoke.length);
}

}  // namespace

// L0 = 40 gives step 0.0125, accumulated in single precision while t <= 1,
// then one more spoke at t = 1 exactly.
TEST(Spokes, TwoSquaresGiveSpokesHalfAUnitApart)
{
    std::vector<TPolyline> assist = {Square(10), Square(4)};
    std::vector<TPolyline> spokes;
    ASSERT_TRUE(BuildSpokes(assist, spokes));
    EXPECT_EQ(assist[0].length, 40.0f);
    EXPECT_EQ(assist[1].length, 16.0f);

    std::vector<float> ts;
    const float step = 0.5f / 40.0f;
    for (float t = 0.0f; t <= 1.0f; t = t + step)
        ts.push_back(t);
    ts.push_back(1.0f);
    ASSERT_EQ(spokes.size(), ts.size());
    EXPECT_GE(spokes.size(), 81u);
    for (size_t i = 0; i < spokes.size(); ++i) {
        ASSERT_EQ(spokes[i].segments.size(), 2u);
        EXPECT_EQ(spokes[i].param, ts[i]);
        EXPECT_EQ(spokes[i].distance, i + 1 == spokes.size() ? 40.0f : ts[i] * 40.0f);
        ExpectZeroEntry(spokes[i]);
    }
    // t = 0 joins the two start corners; t = 0.25 the next corners.
    const TSegment& first = spokes[0].segments[0];
    EXPECT_EQ((std::array<float, 4>{first.x0, first.y0, first.x1, first.y1}), (std::array<float, 4>{-5, -5, -2, -2}));
    EXPECT_FLOAT_EQ(spokes[0].length, std::sqrt(18.0f));
    const TSegment& quarter = spokes[20].segments[0];
    EXPECT_NEAR(quarter.x0, 5.0f, 1e-5);
    EXPECT_NEAR(quarter.y0, -5.0f, 1e-5);
    EXPECT_NEAR(quarter.x1, 2.0f, 1e-5);
    EXPECT_NEAR(quarter.y1, -2.0f, 1e-5);
}

TEST(Spokes, OneAssistPolylineGivesOnlyZeroEntries)
{
    std::vector<TPolyline> assist = {Square(2)};
    std::vector<TPolyline> spokes;
    ASSERT_TRUE(BuildSpokes(assist, spokes));
    EXPECT_GE(spokes.size(), 17u);
    for (const TPolyline& s : spokes) {
        ASSERT_EQ(s.segments.size(), 1u);
        EXPECT_EQ(s.length, 0.0f);
        ExpectZeroEntry(s);
    }
}

TEST(Spokes, FirstPolylineOfLengthZeroGivesTwoSpokes)
{
    for (TPolyline first : {TPolyline{}, Square(0)}) {
        std::vector<TPolyline> assist = {first, Square(4)};
        std::vector<TPolyline> spokes;
        ASSERT_TRUE(BuildSpokes(assist, spokes));
        ASSERT_EQ(spokes.size(), 2u);
        EXPECT_EQ(spokes[0].param, 0.0f);
        EXPECT_EQ(spokes[1].param, 1.0f);
    }
}

TEST(Spokes, NoAssistPolylinesKeepsEarlierSpokes)
{
    std::vector<TPolyline> assist;
    std::vector<TPolyline> spokes(3);
    EXPECT_TRUE(BuildSpokes(assist, spokes));
    EXPECT_EQ(spokes.size(), 3u);
}

// A polyline without segments in the middle: its lookup fails and the
// spoke stays at the previous point for that step.
TEST(Spokes, FailedLookupRepeatsThePreviousPoint)
{
    std::vector<TPolyline> assist = {Square(10), TPolyline{}, Square(4)};
    float total;
    for (TPolyline& p : assist)
        MeasurePolyline(p, total);
    TPolyline spoke;
    SampleSpoke(0.0f, assist, spoke);
    ASSERT_EQ(spoke.segments.size(), 3u);
    const TSegment& a = spoke.segments[0];
    const TSegment& b = spoke.segments[1];
    EXPECT_EQ((std::array<float, 4>{a.x0, a.y0, a.x1, a.y1}), (std::array<float, 4>{-5, -5, -5, -5}));
    EXPECT_EQ((std::array<float, 4>{b.x0, b.y0, b.x1, b.y1}), (std::array<float, 4>{-5, -5, -2, -2}));
}

// The count made before building is the number built.
TEST(Spokes, CountIsTheNumberBuilt)
{
    for (float side : {10.0f, 0.0f, 3.3f, 250.7f}) {
        std::vector<TPolyline> assist = {Square(side), Square(1)};
        std::vector<TPolyline> spokes;
        ASSERT_TRUE(BuildSpokes(assist, spokes));
        EXPECT_EQ(CountSpokes(assist[0].length, UINT64_MAX), spokes.size()) << side;
        EXPECT_EQ(spokes.capacity(), spokes.size()) << side;
    }
    EXPECT_EQ(CountSpokes(std::nanf(""), UINT64_MAX), 2u);
    EXPECT_EQ(CountSpokes(40.0f, 80), 0u);  // 82 spokes
}

// From a first polyline of 2^23 units on, a step of t rounds away at t = 1 (or
// earlier), so the loop over t would never end: the count says so whatever the limit.
TEST(Spokes, CountSeesALoopThatNeverEnds)
{
    for (float l0 : {8388608.0f, 8388610.0f, 2e7f, std::numeric_limits<float>::infinity()})
        EXPECT_EQ(CountSpokes(l0, UINT64_MAX), 0u) << l0;
    EXPECT_EQ(CountSpokes(8388600.0f, UINT64_MAX), 16777217u);  // just below: it ends
}

// Refused before any spoke is built, with a reason that names the budget.
TEST(Spokes, RefusesASetBeyondTheBudget)
{
    const float sides[] = {1e7f, 2097152.0f, 2097151.0f, 600000.0f};
    for (float side : sides) {
        std::vector<TPolyline> assist = {Square(side), Square(1)};
        std::vector<TPolyline> spokes(3);
        const TStatus status = BuildSpokes(assist, spokes);
        EXPECT_FALSE(status) << side;
        EXPECT_NE(status.detail.find("more than the 256 MiB allowed"), std::string::npos) << status.detail;
        EXPECT_TRUE(spokes.empty());
    }
}
