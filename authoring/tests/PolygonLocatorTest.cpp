// The locator's grid must answer exactly as the plain polygon tests, also
// for points in cells next to thin teeth and slivers.
#include "PolygonLocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

// The teeth fill only the first 10 units, while the last two points stretch the polygon to x =
// 600. The bounding box is therefore huge next to the detail inside it.
TPolygon Comb()
{
    // Teeth 0.3 units wide with 0.2-unit gaps: finer than a grid cell.
    TPolygon comb{{0, 0}, {0, 10}};
    for (int k = 0; k < 20; ++k) {
        const double x = 0.5 * k;
        comb.push_back({x + 0.3, 10});
        comb.push_back({x + 0.3, 2});
        comb.push_back({x + 0.5, 2});
        comb.push_back({x + 0.5, 10});
    }
    comb.push_back({600, 10});
    comb.push_back({600, 0});
    return comb;
}

// Twenty thin spikes: even k lies at radius 290 and odd k at 40, 9 degrees apart, so k = 0 gives
// (590, 300) and k = 1 drops back near the centre.
TPolygon Star()
{
    TPolygon star;
    for (int k = 0; k < 40; ++k) {
        const double a = k * 3.14159265358979 / 20;
        const double r = k % 2 ? 40.0 : 290.0;
        star.push_back({300 + r * std::cos(a), 300 - r * std::sin(a)});
    }
    return star;
}

struct TSegmentEnds {
    TVec2 a, b;
};

// A segment starting anywhere in the design space, up to `longest` long.
TSegmentEnds RandomSegment(std::mt19937& random, double longest)
{
    std::uniform_real_distribution<double> coordinate(0, 600), length(0, longest), angle(0, 6.3);
    const TVec2 a{coordinate(random), coordinate(random)};
    const double l = length(random), t = angle(random);
    return {a, {a.x + l * std::cos(t), a.y + l * std::sin(t)}};
}

}  // namespace

TEST(PolygonLocator, AnswersAsThePlainTests)
{
    struct TCase {
        std::string name;
        TPolygon poly;
        double tolerance;
    };
    const TCase cases[] = {
        {"comb", Comb(), 0.05},
        {"sliver", {{0, 0}, {500, 0.4}, {500, 0.41}}, 0.2},
        {"star", Star(), 0.144},
    };
    for (const TCase& c : cases) {
        const TPolygonLocator locator(c.poly);
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (TVec2 p : c.poly) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        std::mt19937 random(7);
        std::uniform_real_distribution<double> x(minX - 5, maxX + 5), y(minY - 5, maxY + 5), nudge(-2, 2);
        int mismatches = 0;
        for (int k = 0; k < 40000; ++k) {
            // Every second point a little way from a vertex, where tests
            // along a line through it must count its two edges once.
            const TVec2 v = c.poly[size_t(k / 2) % c.poly.size()];
            const TVec2 p = k % 2 ? TVec2{x(random), y(random)} : TVec2{v.x + nudge(random), v.y + nudge(random)};
            const double d = DistanceToPolygon(c.poly, p);
            if (d < 1e-9)
                continue;  // on an edge either answer is right
            const bool inside = PointInPolygon(c.poly, p);
            mismatches += locator.Inside(p) != inside;
            mismatches += locator.InsideOrNear(p, c.tolerance) != (inside || d <= c.tolerance);
            mismatches += std::abs(locator.DistanceToBoundary(p) - d) > 1e-9;
        }
        EXPECT_EQ(mismatches, 0) << c.name;
    }
}

// A segment said to be clearly inside must be: no edge meets it.
TEST(PolygonLocator, SegmentsClearlyInsideMeetNoEdge)
{
    const TPolygon star = Star();
    const TPolygonLocator locator(star);
    std::mt19937 random(11);
    int clear = 0;
    for (int k = 0; k < 20000; ++k) {
        const auto [a, b] = RandomSegment(random, 300);
        if (!locator.SegmentClearlyInside(a, b))
            continue;
        ++clear;
        bool meets = !PointInPolygon(star, a);
        for (size_t i = 0; i < star.size() && !meets; ++i)
            meets = SegmentsTouch(a, b, star[i], star[(i + 1) % star.size()]);
        EXPECT_FALSE(meets) << a.x << "," << a.y << " to " << b.x << "," << b.y;
    }
    EXPECT_GT(clear, 20);  // the fast answer was exercised
}

// Samples skipped as lying in a clear disc must be inside and farther than
// any tolerance from the edges; the skipping must reach beyond the edges'
// neighbourhood, or it saves nothing.
TEST(PolygonLocator, SamplesSkippedInClearDiscsAreInside)
{
    const TPolygon star = Star();
    const TPolygonLocator locator(star);
    std::mt19937 random(13);
    int skipped = 0;
    for (int k = 0; k < 4000; ++k) {
        const auto [a, b] = RandomSegment(random, 400);
        const int pieces = std::max(1, int(std::ceil(Distance(a, b) / 0.5)));
        for (int i = 1; i <= pieces;) {
            const int next = locator.NextSampleBeyondClearDisc(a, b, pieces, i);
            ASSERT_GT(next, i);
            for (int j = i + 1; j < next; ++j) {
                const TVec2 p = a + (b - a) * (double(j) / pieces);
                ASSERT_TRUE(PointInPolygon(star, p) && DistanceToPolygon(star, p) > 0.5)
                    << "sample " << j << " of " << a.x << "," << a.y << " to " << b.x << "," << b.y;
                ++skipped;
            }
            i = next;
        }
    }
    EXPECT_GT(skipped, 10000);
}
