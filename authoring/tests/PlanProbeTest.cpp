#include "DiscMap.h"
#include "LevelPlanner.h"
#include "OutlinePreparation.h"
#include "TestOutlines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

TEST(PlanProbe, AllShapes)
{
    auto all = ShapesThatMustPass();
    for (auto& h : HardOutlines()) all.push_back(h);
    for (const TTestOutline& t : all) {
        const auto t0 = std::chrono::steady_clock::now();
        TPreparedOutline prepared;
        std::string reason;
        if (!PrepareOutline(t.centre, t.outline, prepared, reason)) {
            std::printf("%-16s prepare failed: %s\n", t.name.c_str(), reason.c_str());
            continue;
        }
        TDiscMap map;
        if (!map.Build(prepared.outline, prepared.centre, {}, reason)) {
            std::printf("%-16s map failed: %s\n", t.name.c_str(), reason.c_str());
            continue;
        }
        const auto t1 = std::chrono::steady_clock::now();
        std::vector<TLevel> levels;
        const bool ok = PlanLevels(prepared, &map, {}, levels, reason);
        const auto t2 = std::chrono::steady_clock::now();
        size_t pts = 0;
        for (auto& l : levels) pts += l.points.size();
        std::printf("%-16s verts %zu tris %zu map %.0f ms plan %.0f ms levels %zu points %zu %s\n", t.name.c_str(),
                    map.VertexCount(), map.TriangleCount(),
                    std::chrono::duration<double, std::milli>(t1 - t0).count(),
                    std::chrono::duration<double, std::milli>(t2 - t1).count(), levels.size(), pts,
                    ok ? "" : reason.c_str());
    }
}
