/*
 * Checks that MeasurePolyline fills in segment lengths and running totals, and that PointAtLength
 * then finds the point at a given distance. A polyline is measured before anything is looked up in
 * it. Most of the cases sit at edges: no segments, zero length, the tolerance at the end and float
 * rounding of the total.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ArcLength.h"

namespace {

TPolyline Polyline(std::initializer_list<std::array<float, 4>> segments)
{
    TPolyline p;
    // The last two fields start at 0, so the lengths checked later have to come from
    // MeasurePolyline.
    for (const auto& s : segments)
        p.segments.push_back({s[0], s[1], s[2], s[3], 0.0f, 0.0f});
    return p;
}

struct TLookup {
    float s;
    int found;
    float x;
    float y;
};

void ExpectLookups(const TPolyline& p, std::initializer_list<TLookup> lookups)
{
    for (const TLookup& l : lookups) {
        // The sentinel shows that a failed lookup leaves the point alone.
        TPointF point{-99.0f, -99.0f};
        EXPECT_EQ(PointAtLength(p, l.s, point), l.found) << "s = " << l.s;
        EXPECT_EQ(point.x, l.found ? l.x : -99.0f) << "s = " << l.s;
        EXPECT_EQ(point.y, l.found ? l.y : -99.0f) << "s = " << l.s;
    }
}

}  // namespace

TEST(ArcLength, MeasuresAndLooksUpAlongTwoSegments)
{
    // The first segment is a 3-4-5 diagonal and the second rises by 6, so s = 8 lies 3 into the
    // second, at y = 4 + 3 = 7.
    TPolyline p = Polyline({{0, 0, 3, 4}, {3, 4, 3, 10}});
    float total = -1.0f;
    EXPECT_EQ(MeasurePolyline(p, total), 1);
    EXPECT_EQ(total, 11.0f);
    EXPECT_EQ(p.length, 11.0f);
    EXPECT_EQ(p.segments[0].length, 5.0f);
    EXPECT_EQ(p.segments[1].length, 6.0f);
    EXPECT_EQ(p.segments[0].cumLength, 5.0f);
    EXPECT_EQ(p.segments[1].cumLength, 11.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ExpectLookups(p, {{0, 1, 0, 0}, {5, 1, 3, 4}, {8, 1, 3, 7}, {11, 1, 3, 10}, {11.5f, 0, 0, 0}, {-1, 0, 0, 0},
                      {nan, 0, 0, 0}});
}

TEST(ArcLength, PolylineWithoutSegments)
{
    TPolyline p;
    float total = -1.0f;
    // Measuring nothing still succeeds and overwrites the -1, yet even s = 0 finds no point.
    EXPECT_EQ(MeasurePolyline(p, total), 1);
    EXPECT_EQ(total, 0.0f);
    ExpectLookups(p, {{0, 0, 0, 0}, {1, 0, 0, 0}});
}

TEST(ArcLength, ZeroLengthSegmentAnswersOnlyAtItsPosition)
{
    TPolyline p = Polyline({{2, 2, 2, 2}});
    float total = -1.0f;
    MeasurePolyline(p, total);
    EXPECT_EQ(total, 0.0f);
    // 5e-8 lies inside the 1e-7 tolerance, 2e-7 outside it.
    ExpectLookups(p, {{0, 1, 2, 2}, {1, 0, 0, 0}, {5e-8f, 1, 2, 2}, {2e-7f, 0, 0, 0}});
}

// A spoke ends in a zero-length entry at the origin. At the spoke's length
// the last real segment answers; just beyond it (within the 1e-7 tolerance)
// the search passes on to the zero entry and answers with the origin.
TEST(ArcLength, EndOfSpokeDependsOnTheSearchOrder)
{
    TPolyline spoke = Polyline({{0, 0, 0.5f, 0}, {0, 0, 0, 0}});
    float total;
    MeasurePolyline(spoke, total);
    // One float step above 0.5 is about 6e-8, less than the tolerance.
    ExpectLookups(spoke, {{0.5f, 1, 0.5f, 0}, {std::nextafter(0.5f, 1.0f), 1, 0, 0}});
}

// The running total is single precision: 2^24 + 1 + 1 stays 2^24.
TEST(ArcLength, TotalAccumulatesInSinglePrecision)
{
    // Floats from 2^24 upwards are 2 apart and a tie goes to the even neighbour, so each added 1
    // is lost.
    TPolyline p = Polyline({{0, 0, 16777216, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    float total;
    MeasurePolyline(p, total);
    EXPECT_EQ(total, 16777216.0f);
    EXPECT_EQ(p.segments[2].cumLength, 16777216.0f);
}
