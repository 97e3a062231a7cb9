#include "OutlinePreparation.h"

#include "OutlineCleaning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A square 100..500 sampled every 100 units, running right, down, left on
// screen from its top-left corner: the opposite of the wanted direction.
TPolygon ClockwiseSquare()
{
    TPolygon poly;
    for (int x = 100; x < 500; x += 100) poly.push_back({double(x), 100});
    for (int y = 100; y < 500; y += 100) poly.push_back({500, double(y)});
    for (int x = 500; x > 100; x -= 100) poly.push_back({double(x), 500});
    for (int y = 500; y > 100; y -= 100) poly.push_back({100, double(y)});
    return poly;
}

}  // namespace

TEST(OutlinePreparation, StartsOnTheRightRayAndRunsUpFromAnyStartAndDirection)
{
    const TVec2 centre{250, 250};
    TPolygon reference;
    for (bool reversed : {false, true}) {
        for (size_t shift : {0u, 3u, 7u}) {
            TPolygon input = ClockwiseSquare();
            if (reversed)
                std::reverse(input.begin(), input.end());
            std::rotate(input.begin(), input.begin() + std::ptrdiff_t(shift), input.end());
            TPreparedOutline out;
            const TStatus prepared = PrepareOutline(centre, input, out);
            ASSERT_TRUE(prepared) << prepared.detail;
            // The ray to the right of (250, 250) meets the edge x = 500 inside an edge.
            EXPECT_EQ(out.outline[0].x, 500.0);
            EXPECT_EQ(out.outline[0].y, 250.0);
            EXPECT_LT(out.outline[1].y, out.outline[0].y) << "P0 must run up first";
            EXPECT_LT(SignedArea(out.outline), 0.0);
            // Collinear samples along the sides are dropped: 4 corners + the start.
            EXPECT_EQ(out.outline.size(), 5u);
            if (reference.empty())
                reference = out.outline;
            for (size_t i = 0; i < reference.size(); ++i) {
                EXPECT_EQ(out.outline[i].x, reference[i].x);
                EXPECT_EQ(out.outline[i].y, reference[i].y);
            }
        }
    }
}

TEST(OutlinePreparation, RefusesOutlinesThatCannotMakeAShape)
{
    struct TCase {
        const char* name;
        TVec2 centre;
        TPolygon outline;
        const char* reasonPart;
    };
    const TPolygon square{{100, 100}, {500, 100}, {500, 500}, {100, 500}};
    const TCase cases[] = {
        {"two vertices", {300, 300}, {{100, 100}, {500, 500}}, "at least 3"},
        {"all on one line", {300, 300}, {{100, 100}, {200, 200}, {300, 300}, {400, 400}}, "no area"},
        {"bow tie", {300, 200}, {{100, 100}, {500, 500}, {500, 100}, {100, 500}}, "crosses"},
        {"touches itself", {150, 300}, {{100, 100}, {300, 100}, {300, 300}, {500, 100}, {500, 500}, {300, 300}, {100, 500}}, "crosses"},
        {"centre outside", {550, 300}, square, "outside the outline"},
        {"centre on an edge", {100, 300}, square, "on the outline"},
        {"beyond the design space", {300, 300}, {{100, 100}, {700, 100}, {100, 500}}, "design space"},
        {"centre beyond the design space", {-1, 300}, square, "design space"},
    };
    for (const TCase& c : cases) {
        TPreparedOutline out;
        const TStatus prepared = PrepareOutline(c.centre, c.outline, out);
        EXPECT_FALSE(prepared) << c.name;
        EXPECT_NE(prepared.detail.find(c.reasonPart), std::string::npos) << c.name << ": " << prepared.detail;
    }
}

// Points repeated in a row (exactly or within a hair), the first point
// repeated at the end, straight runs and sub-pixel jitter are cleaned away
// without moving the outline by more than the jitter tolerance.
TEST(OutlinePreparation, CleansRepeatedPointsStraightRunsAndJitter)
{
    TPolygon circle;
    for (int i = 0; i < 720; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / 720;
        const double jitter = (i % 3 == 0 ? 0.12 : (i % 3 == 1 ? -0.1 : 0.0));
        circle.push_back({300 + (200 + jitter) * std::cos(a), 300 + (200 + jitter) * std::sin(a)});
        if (i == 100)
            circle.push_back(circle.back());  // where two arcs meet
        if (i == 400)
            circle.push_back(circle.back() + TVec2{1e-7, -1e-7});
    }
    circle.push_back(circle.front());  // the closing point repeated
    TPreparedOutline out;
    const TStatus prepared = PrepareOutline({300, 300}, circle, out);
    ASSERT_TRUE(prepared) << prepared.detail;
    EXPECT_LT(out.outline.size(), 400u) << "jitter and near-straight runs are dropped";
    for (size_t i = 0; i < out.outline.size(); ++i) {
        EXPECT_GT(Distance(out.outline[i], out.outline[(i + 1) % out.outline.size()]), kSamePointDistance);
        EXPECT_LE(DistanceToPolygon(circle, out.outline[i]), kJitterTolerance + 1e-9);
    }
    for (TVec2 p : circle)
        EXPECT_LE(DistanceToPolygon(out.outline, p), kJitterTolerance + 1e-9);
}
