/*
 * Plans the levels of the vase outline and prints where the last planned curve, or the strip from
 * it to a slightly deeper one, leaves the outline. Preparation and the disc map must succeed
 * first, because the planner and the candidate curve build on them. Nothing after those two steps
 * is asserted; the findings are printed to be read.
 */
#include "ArcLength.h"
#include "DiscMap.h"
#include "LevelPlanner.h"
#include "OutlinePreparation.h"
#include "PolygonLocator.h"
#include "TestOutlines.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(PlanProbe, Debug)
{
    for (const char* name : {"vase"}) {
        TTestOutline t = TestOutlineNamed(name);
        TPreparedOutline prepared;
        std::string reason;
        ASSERT_TRUE(PrepareOutline(t.centre, t.outline, prepared, reason)) << reason;
        TDiscMap map;
        ASSERT_TRUE(map.Build(prepared.outline, prepared.centre, {}, reason)) << reason;
        std::vector<TLevel> levels;
        PlanLevels(prepared, &map, {}, levels, reason);
        TPolygonLocator loc(prepared.outline);
        const TPolygon& last = levels.back().points;
        std::printf("last shrink %.9f n %zu\n", levels.back().shrink, last.size());
        int shown = 0;
        for (size_t i = 0; i < last.size() && shown < 10; ++i) {
            if (!loc.InsideOrNear(last[i], 0.06)) {
                std::printf("outside %zu (%.3f, %.3f) dist %.4f\n", i, last[i].x, last[i].y, DistanceToPolygon(prepared.outline, last[i]));
                ++shown;
            }
        }
        TPolygon cand = LevelCurve(map, levels.back().shrink + 1e-7, 0.9);
        TArcLength la(last), lb(cand);
        // L0 counts 0.6-unit steps round the outline and the loop halves them: a perimeter of 1200
        // gives L0 = 2000 and t in steps of 0.00025, or 0.3 units.
        double L0 = Perimeter(prepared.outline) / 0.6;
        for (int j = 0; j <= int(2 * L0); ++j) {
            double t = std::min(1.0, j * 0.5 / L0);
            TVec2 a = la.At(t), d = lb.At(t);
            for (int k = 0; k <= 4; ++k) {
                // Quarter steps from a to d, both ends included; the first point outside ends the
                // walk for this t.
                TVec2 p = a + (d - a) * (k / 4.0);
                if (!loc.InsideOrNear(p, 0.06)) { std::printf("t %.6f k %d a (%.3f %.3f) d (%.3f %.3f) dist %.4f\n", t, k, a.x, a.y, d.x, d.y, DistanceToPolygon(prepared.outline, p)); break; }
            }
        }
        std::printf("c' = %.6f %.6f\n", map.CentreImage().x, map.CentreImage().y);
    }
}
