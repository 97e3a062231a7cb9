// The outline geometry: crossing segments, thinning, edges, the inside test.
#include "OutlineEdges.h"
#include "PointInOutline.h"
#include "SimplifyOutline.h"
#include "PrintOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Points = std::vector<TOutlinePoint>;

// Touching is not crossing, and there is a tolerance: an end point 1e-9 past the other segment
// still counts as touching, one 1e-3 past it as a crossing. In the case of overlapping boxes both
// ends of the second segment lie on one side of the first, so comparing bounding boxes alone would
// give the wrong answer.
TEST(SegmentsCross, OnlyProperCrossingsCount)
{
    const struct {
        const char* what;
        TOutlinePoint a, b, p, q;
        bool cross;
    } cases[] = {
        {"X", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
        {"steep X", {5, 0}, {6, 100}, {0, 50}, {10, 51}, true},
        {"shared end point", {0, 0}, {10, 10}, {10, 10}, {20, 0}, false},
        {"end point on the other", {0, 0}, {10, 0}, {5, 0}, {5, 10}, false},
        {"collinear overlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
        {"apart", {0, 0}, {1, 1}, {5, 5}, {6, 4}, false},
        {"boxes overlap, lines apart", {0, 0}, {10, 10}, {6, 4}, {10, 0}, false},
        {"end point 1e-9 past the other", {0, 0}, {10, 0}, {5, -1e-9}, {5, 10}, false},
        {"end point 1e-3 past the other", {0, 0}, {10, 0}, {5, -1e-3}, {5, 10}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SegmentsCross(c.a, c.b, c.p, c.q), c.cross) << c.what;
        // The answer may depend neither on which segment comes first nor on the direction in which
        // the two are drawn.
        EXPECT_EQ(SegmentsCross(c.p, c.q, c.a, c.b), c.cross) << c.what << " (swapped)";
        EXPECT_EQ(SegmentsCross(c.b, c.a, c.q, c.p), c.cross) << c.what << " (reversed)";
    }
}

// A point goes when twice the area of the triangle it forms with its current neighbours is under
// 3.0. In the last case (4, 6) gives 8 and stays; (2, 3) gives 2 and goes. That leaves (4, 6) in
// line with (4, 2) and (4, 5), area 0, yet it is kept because the pass has moved on. Then (4, 5)
// goes with 2, and three points remain.
TEST(SimplifyOutline, RemovesNearlyCollinearPointsInOneOrderedPass)
{
    const struct {
        const char* what;
        Points raw;
        Points simplified;
    } cases[] = {
        {"straight runs go, corners stay",
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {20, 10}, {10, 20}, {0, 30}, {0, 20}, {0, 10}},
         {{0, 0}, {30, 0}, {0, 30}}},
        // Twice the area at the tested point (3, h) is 6h.
        {"exactly 3.0 stays", {{0, 0}, {3, 0.5}, {6, 0}, {3, -100}}, {{0, 0}, {3, 0.5}, {6, 0}, {3, -100}}},
        {"2.99 goes", {{0, 0}, {3, 2.99 / 6}, {6, 0}, {3, -100}}, {{0, 0}, {6, 0}, {3, -100}}},
        {"three points untouched", {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
        {"never below three", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{2, 0}, {3, 0}, {4, 0}}},
        // (4, 5) is settled before (2, 3) goes; it is not tested again afterwards.
        {"a settled point is not tested again",
         {{4, 2}, {4, 6}, {2, 3}, {4, 5}, {2, 6}},
         {{4, 2}, {4, 6}, {2, 6}}},
    };
    for (const auto& c : cases) {
        const Points raw = c.raw;
        EXPECT_EQ(SimplifyOutline(raw), c.simplified) << c.what;
        // The caller's points must come back unchanged, since the result is a separate list.
        EXPECT_EQ(raw, c.raw) << c.what;
    }
}

TEST(BuildEdges, ClosedPolygonWithoutCrossings)
{
    const Points square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    TOutlineDoc doc;
    // Seven stale edges go in, so a count of 4 afterwards shows that BuildEdges replaces old edges
    // and does not append to them.
    doc.edges.assign(7, TOutlineEdge{});
    ASSERT_TRUE(BuildEdges(square, doc));
    ASSERT_EQ(doc.edges.size(), 4u);
    EXPECT_EQ(doc.Vertices(), square);
    // The modulo takes edge 3 back to edge 0, so the closing edge is checked as well.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(doc.edges[i].end, doc.edges[(i + 1) % 4].start);
}

TEST(BuildEdges, StopsAtTheFirstCrossing)
{
    const struct {
        const char* what;
        Points outline;
        bool ok;
        // The crossing edge itself is counted. In the figure eight the third edge, (10, 0) to (0,
        // 10), crosses the first, and 3 edges are left; when only the closing edge crosses, all 4
        // are there.
        size_t edgesLeft;
    } cases[] = {
        {"figure eight", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false, 3},
        {"closing edge crosses edge 1", {{0, 0}, {0, 10}, {10, 0}, {10, 10}}, false, 4},
        {"vertex touching an earlier edge", {{0, 0}, {20, 0}, {20, 20}, {10, 0}, {0, 20}}, true, 5},
        {"two points", {{0, 0}, {10, 0}}, false, 0},
    };
    for (const auto& c : cases) {
        TOutlineDoc doc;
        EXPECT_EQ(BuildEdges(c.outline, doc), c.ok) << c.what;
        EXPECT_EQ(doc.edges.size(), c.edgesLeft) << c.what;
    }
}

TEST(PointInOutline, StrictlyInsideByParity)
{
    const Points square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // A U: the notch between x = 10 and x = 20 above y = 10 is outside.
    const Points u{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    const struct {
        const char* what;
        // A reference, so square and u must outlive the table. The temporary Points{} lives as
        // long as the table because brace initialisation of an aggregate extends it; a constructor
        // in this struct would lose that.
        const Points& outline;
        TOutlinePoint m;
        bool inside;
    } cases[] = {
        {"middle", square, {5, 5}, true},
        {"beside", square, {15, 5}, false},
        {"on a vertex", square, {10, 10}, false},
        {"within epsilon of a vertex", square, {10 - 1e-8, 10 + 1e-8}, false},
        {"on an edge", square, {5, 0}, false},
        {"just inside an edge", square, {5, 1e-3}, true},
        {"in the notch", u, {15, 20}, false},
        {"in an arm", u, {5, 20}, true},
        {"below the notch", u, {15, 5}, true},
        {"no vertices", Points{}, {0, 0}, false},
    };
    for (const auto& c : cases) {
        // The far end of the test segment is drawn at random, so the answer is checked for several
        // seeds and must be the same for each.
        for (uint32_t seed : {1u, 2u, 3u}) {
            TTraceRandom random(CountingSeeds(seed));
            EXPECT_EQ(PointInOutline(c.outline, c.m, random), c.inside) << c.what << " seed " << seed;
        }
    }
}

TEST(PointInOutline, FarPointInLineWithAVertexIsRedrawn)
{
    // The first far point of seed 7, as the test draws it.
    TTraceRandom probe(CountingSeeds(7));
    // Repeats the draw inside PointInOutline: reseed, then x, then y, each from 100000 to 149999.
    // If that order or range changes there, it must change here too, or the vertex no longer lies
    // on the segment and the redraw goes untested.
    probe.Reseed();
    const double rx = probe.Next() % 50000 + 100000;
    const double ry = probe.Next() % 50000 + 100000;

    // A triangle round m whose vertex a lies exactly on the segment from m to
    // that far point (a − m is (r − m) / 1024, exact in binary): counted without
    // a redraw, the segment would pass through a and cross nothing.
    const TOutlinePoint m{300, 300};
    const double dx = (rx - m.x) / 1024;
    const double dy = (ry - m.y) / 1024;
    Points triangle{{m.x + dx, m.y + dy}};
    // The other two vertices are the first one turned by 120 and 240 degrees about m, which puts m
    // in the middle of the triangle and the side opposite the first vertex behind it.
    for (double turn : {2.0944, 4.1888})
        triangle.push_back({m.x + dx * std::cos(turn) - dy * std::sin(turn),
                            m.y + dx * std::sin(turn) + dy * std::cos(turn)});

    // A fresh generator with the same seed, because probe has already used up its first numbers.
    TTraceRandom random(CountingSeeds(7));
    EXPECT_TRUE(PointInOutline(triangle, m, random));
}

}  // namespace
