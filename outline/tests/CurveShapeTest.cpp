// The shape of a drawing's ink, judged before any trace: one closed curve on
// white, the red dot apart from it.
#include "CurveShape.h"
#include "StrokeTrace.h"
#include "testsupport/TestDrawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using Path = std::vector<std::pair<double, double>>;

// Samples 181 points with both ends included, so an arc from 0 to 2π ends where it began, up to
// rounding. At radius 200 the points of such a full turn lie about 7 pixels apart. Angles 0.5 to
// 2π − 0.5 leave the ends about 192 pixels apart on the right side.
Path Arc(double cx, double cy, double r, double from, double to)
{
    Path path;
    for (int i = 0; i <= 180; ++i) {
        // The product with i is taken in floating point before the division; i / 180 on its own
        // would be integer division and give 0 until the last step.
        const double t = from + (to - from) * i / 180;
        path.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return path;
}

TEST(CheckCurveShape, OneClosedCurveOrTheFaultFound)
{
    using Draw = std::function<void(TTestDrawing&)>;
    const struct {
        const char* what;
        TBgra32 ground;
        Draw draw;
        TCurveFault fault;
        // Left empty, the place is not compared. A given pair is a pixel at the fault: (515, 270)
        // lies on the top row, 300 − 30, of the second circle.
        std::optional<std::pair<int32_t, int32_t>> position;
    } cases[] = {
        {"thin circle and dot", kWhite, [](TTestDrawing& d) { d.Circle(300, 300, 200); d.Block(300, 300, 5); },
         TCurveFault::None, {}},
        {"thick anti-aliased circle with a pinhole", kWhite,
         [](TTestDrawing& d) {
             d.Stroke(Arc(300, 300, 200, 0, 2 * M_PI), 8, true, true);
             // The 2 by 2 white hole lies inside the 8 wide stroke, about 197 pixels from the
             // centre. It is enclosed white of its own, yet no fault is expected, while the two
             // loops of the figure eight do count as several areas.
             d.Block(497, 300, 2, kWhite);
         },
         TCurveFault::None, {}},
        {"curve along the drawing's edge", kWhite,
         [](TTestDrawing& d) { d.Polygon({{0, 100}, {300, 100}, {300, 400}, {0, 400}}); }, TCurveFault::None, {}},
        {"only a red dot", kWhite, [](TTestDrawing& d) { d.Block(300, 300, 5); }, TCurveFault::NoCurve, {}},
        {"tinted ground", TBgra32{254, 254, 254, 255}, [](TTestDrawing& d) { d.Circle(300, 300, 200); },
         TCurveFault::GroundNotWhite, {}},
        {"two circles", kWhite, [](TTestDrawing& d) { d.Circle(250, 300, 150); d.Circle(520, 300, 30); },
         TCurveFault::SeveralCurves, std::pair{515, 270}},
        {"a stray speck", kWhite, [](TTestDrawing& d) { d.Circle(300, 300, 200); d.Set(10, 10, TBgra32{250, 250, 250, 255}); },
         TCurveFault::SeveralCurves, std::pair{10, 10}},
        {"dot touching the curve", kWhite, [](TTestDrawing& d) { d.Circle(300, 300, 200); d.Block(101, 298, 5); },
         TCurveFault::DotTouchesCurve, std::pair{101, 298}},
        {"dot over the curve", kWhite, [](TTestDrawing& d) { d.Circle(300, 300, 200); d.Block(94, 294, 12); },
         TCurveFault::DotTouchesCurve, {}},
        {"open C", kWhite, [](TTestDrawing& d) { d.Stroke(Arc(300, 300, 200, 0.5, 2 * M_PI - 0.5), 3, false); },
         TCurveFault::NotClosed, {}},
        {"cut by the bottom edge", kWhite, [](TTestDrawing& d) { d.Circle(300, 560, 100); },
         TCurveFault::CutByEdge, {}},
        {"figure eight", kWhite, [](TTestDrawing& d) { d.Circle(200, 300, 100); d.Circle(400, 300, 100); },
         TCurveFault::SeveralAreas, {}},
    };
    for (const auto& c : cases) {
        TTestDrawing drawing(600, c.ground);
        c.draw(drawing);
        const TCurveShape shape = CheckCurveShape(TDarknessMap(drawing.view()), drawing.view());
        EXPECT_EQ(shape.fault, c.fault) << c.what;
        if (c.position) {
            EXPECT_EQ(shape.position.x, c.position->first) << c.what;
            EXPECT_EQ(shape.position.y, c.position->second) << c.what;
        }
        // The drawing has 600 rows, so 599 is the last, while the circle would reach down to 660.
        // It meets that row in two places, and x is not checked.
        if (c.fault == TCurveFault::CutByEdge) {
            EXPECT_EQ(shape.position.y, 599) << c.what;
        }
        // A cut must exist exactly when the shape has no fault.
        EXPECT_EQ(FindStrokeCut(shape).has_value(), c.fault == TCurveFault::None) << c.what;
    }
}

TEST(FindStrokeCut, ShortestRunFromOutsideToInside)
{
    // A square ring whose left side is 3 pixels wide and the rest 6: the cut
    // lies across the left side.
    TTestDrawing drawing;
    drawing.Stroke({{100, 100}, {500, 100}, {500, 500}, {100, 500}}, 6, true);
    // Rows 104 to 496 spare the thick top and bottom sides, so the ring stays closed.
    for (int32_t y = 104; y <= 496; ++y)
        for (int32_t x = 96; x <= 104; ++x)
            drawing.Set(x, y, x >= 99 && x <= 101 ? kBlack : kWhite);
    const TCurveShape shape = CheckCurveShape(TDarknessMap(drawing.view()), drawing.view());
    ASSERT_EQ(shape.fault, TCurveFault::None);
    const std::optional<TStrokeCut> cut = FindStrokeCut(shape);
    ASSERT_TRUE(cut);
    // Both ends are inclusive: columns 99 to 101 are the 3 black pixels.
    EXPECT_EQ(cut->first, 99);
    EXPECT_EQ(cut->last, 101);
}

}  // namespace
