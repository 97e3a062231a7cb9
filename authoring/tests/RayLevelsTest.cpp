#include "RayLevels.h"

#include "OutlinePreparation.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

double DistanceToPolyline(const TPolygon& line, TVec2 p)
{
    double nearest = INFINITY;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        nearest = std::min(nearest, DistanceToSegment(p, line[i], line[i + 1]));
    return nearest;
}

// The disc path of a ray, as TraceRay follows it.
TVec2 DiscPathAt(TVec2 rim, TVec2 c, bool hyperbolic, double rho)
{
    if (!hyperbolic)
        return c + (rim - c) * rho;
    // z = (w + c) / (1 + conj(c) w) with w = rho times the rim point turned
    // by the disc's rotation that takes c to its middle.
    auto divide = [](TVec2 a, TVec2 b) {
        const double n = Dot(b, b);
        return TVec2{(a.x * b.x + a.y * b.y) / n, (a.y * b.x - a.x * b.y) / n};
    };
    const TVec2 direction = divide(rim - c, {1.0 - (c.x * rim.x + c.y * rim.y), -(c.x * rim.y - c.y * rim.x)});
    const TVec2 w = direction * rho;
    return divide(w + c, {1.0 + (c.x * w.x + c.y * w.y), c.x * w.y - c.y * w.x});
}

}  // namespace

// A traced ray is the image of its disc path: every point of the path,
// mapped on its own, lies on the traced polyline (straight rays exactly,
// rays at right angles to the rim within a small fraction of a unit), from
// the outline to the centre, the rim points between outline samples too.
TEST(TraceRay, FollowsTheMapsImageOfItsDiscPath)
{
    // An L with its centre in the upright: the map squeezes the foot into a
    // thin band of the disc, where rays bend hardest.
    const TPolygon l{{20, 20}, {87.2, 20}, {87.2, 512.8}, {580, 512.8}, {580, 580}, {20, 580}};
    TPreparedOutline prepared;
    ASSERT_TRUE(PrepareOutline({55, 300}, l, prepared));
    TDiscMap map;
    ASSERT_TRUE(map.Build(prepared.outline, prepared.centre, {}));
    const TVec2 c = map.CentreImage();
    for (bool hyperbolic : {false, true}) {
        for (double share : {0.0, 0.1, 0.31, 0.5, 0.62, 0.77, 0.9}) {
            // Half way between two outline samples, the rim lies beyond the mesh.
            const size_t i = size_t(share * double(map.BoundaryCount()));
            const double angle = std::numbers::pi * (map.BoundaryFraction(i) + map.BoundaryFraction(i + 1));
            for (TVec2 rim : {TVec2{std::cos(2.0 * std::numbers::pi * map.BoundaryFraction(i)),
                                    -std::sin(2.0 * std::numbers::pi * map.BoundaryFraction(i))},
                              TVec2{std::cos(angle), -std::sin(angle)}}) {
                SCOPED_TRACE(testing::Message() << (hyperbolic ? "at right angles" : "straight") << ", rim angle "
                                                << std::atan2(-rim.y, rim.x));
                const TRay ray = TraceRay(map, rim, hyperbolic);
                ASSERT_GE(ray.points.size(), 2u);
                EXPECT_LT(Distance(ray.points.front(), map.ToShape(rim)), 1e-9);
                EXPECT_LT(Distance(ray.points.back(), prepared.centre), 1e-6);
                double farthest = 0.0;
                for (int k = 0; k <= 20000; ++k) {
                    // Denser by the rim, where the map stretches most.
                    const double rho = 1.0 - std::pow(k / 20000.0, 3.0);
                    farthest = std::max(farthest,
                                        DistanceToPolyline(ray.points, map.ToShape(DiscPathAt(rim, c, hyperbolic, rho))));
                }
                EXPECT_LT(farthest, hyperbolic ? 0.01 : 1e-6);
            }
        }
    }
}
