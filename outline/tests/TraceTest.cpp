// Tracing drawings made in the test: darkness, the start pixel, the curve
// flood with its checks, and the centre dot.
#include "CurveShape.h"
#include "CurveStart.h"
#include "CurveTracer.h"
#include "DarknessMap.h"
#include "DebugLines.h"
#include "FindCentre.h"
#include "FindCurve.h"
#include "OutlineEdges.h"
#include "PrintOutline.h"
#include "testsupport/TestDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Debug lines on for one test, as PLIVET_DEBUG=1 turns them on.
class TDebugLinesOn {
public:
    // The variable holds for the whole process, so it must not outlast the test: TracesACircle
    // expects an empty stderr.
    TDebugLinesOn() { setenv("PLIVET_DEBUG", "1", 1); }
    // Runs also when an ASSERT leaves the test early. The variable ends up unset, whatever it held
    // before.
    ~TDebugLinesOn() { unsetenv("PLIVET_DEBUG"); }
};

// Darkness is 255 minus the weighted sum of the channels, with the sum truncated first. Pure red
// has a sum of 76 and gives 179. Grey 254 falls just short of 254, truncates to 253 and gives 2.
// Pixels are written in the order blue, green, red, alpha.
TEST(Darkness, WhiteIsZeroAndEveryOtherPixelAtLeastOne)
{
    const struct {
        TBgra32 pixel;
        int darkness;
    } cases[] = {
        {kWhite, 0},
        {kBlack, 255},
        {kRed, 179},
        {{254, 254, 254, 255}, 2},  // the weighted sum ends just under 254
        {{254, 255, 255, 255}, 1},  // blue 254
        {{255, 255, 255, 0}, 0},    // alpha is not looked at
        {{128, 128, 128, 255}, 128},  // 127.99999999999999 truncates to 127
        {{200, 200, 200, 255}, 55},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DarknessOf(c.pixel), c.darkness) << int(c.pixel.b) << "," << int(c.pixel.g) << "," << int(c.pixel.r);
}

// Columns are searched from left to right and rows from top to bottom within a column, so (8, 13)
// wins over the stroke in column 9 that starts higher up. The pixel needs ink in the row above and
// the row below: a stroke from row 3 to 10 starts at row 4, and a horizontal one gives nothing.
// Ink in the last column alone, 19 of a drawing 20 wide, gives no start either.
TEST(FindCurveStart, FirstPixelWithInkAboveAndBelowFromTheFirstColumn)
{
    using Draw = std::function<void(TTestDrawing&)>;
    const struct {
        const char* what;
        Draw draw;
        // The first column is itself searched: 5 still finds the stroke at x = 5, 6 misses it.
        int32_t firstColumn;
        std::optional<std::pair<int32_t, int32_t>> start;
    } cases[] = {
        {"vertical stroke", [](TTestDrawing& d) { d.Line(5, 3, 5, 10); }, 0, std::pair{5, 4}},
        {"first column is the stroke's", [](TTestDrawing& d) { d.Line(5, 3, 5, 10); }, 5, std::pair{5, 4}},
        {"stroke left of the first column", [](TTestDrawing& d) { d.Line(5, 3, 5, 10); }, 6, std::nullopt},
        {"horizontal stroke is passed over", [](TTestDrawing& d) { d.Line(2, 8, 15, 8); }, 0, std::nullopt},
        {"diagonal stroke", [](TTestDrawing& d) { d.Line(2, 2, 10, 10); }, 0, std::pair{3, 3}},
        {"column before the last only", [](TTestDrawing& d) { d.Line(19, 3, 19, 10); }, 0, std::nullopt},
        {"row before the last only", [](TTestDrawing& d) { d.Line(7, 18, 7, 19); }, 0, std::nullopt},
        {"left stroke first, whatever its rows",
         [](TTestDrawing& d) { d.Line(9, 2, 9, 6); d.Line(8, 12, 8, 16); }, 0, std::pair{8, 13}},
        {"nothing drawn", [](TTestDrawing&) {}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        TTestDrawing drawing(20);
        c.draw(drawing);
        const std::optional<TPixelPos> start = FindCurveStart(TDarknessMap(drawing.view()), c.firstColumn);
        // Has to be an ASSERT: past this line c.start holds a value whenever start does, so
        // reading it below is valid.
        ASSERT_EQ(start.has_value(), c.start.has_value()) << c.what;
        if (start) {
            EXPECT_EQ(start->x, c.start->first) << c.what;
            EXPECT_EQ(start->y, c.start->second) << c.what;
        }
    }
}

TEST(DrawStartColumn, CoversZeroTo299)
{
    TTraceRandom random(CountingSeeds(0));
    // Both start values lie outside the range, so the first draw replaces them. 3000 draws give
    // each of the 300 columns ten on average, enough for both ends to turn up.
    int32_t lowest = 300, highest = -1;
    for (int i = 0; i < 3000; ++i) {
        const int32_t x0 = DrawStartColumn(random);
        lowest = std::min(lowest, x0);
        highest = std::max(highest, x0);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 299);
}

// Shoelace sum over the closed polygon. The sign depends on the direction of travel, so it is
// dropped and a trace may run either way round. A square of side 10 sums to 200 and gives 100.
double Area(const std::vector<TOutlinePoint>& polygon)
{
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const TOutlinePoint& a = polygon[i];
        const TOutlinePoint& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// Projects p onto the line through a and b and clamps the foot to the segment. For p = (13, 4) and
// the segment from (0, 0) to (10, 0), t is 1.3, clamped to 1, and the distance is that from (3, 4)
// to the origin, 5. The ends must differ, because t divides by the squared length.
double DistanceToSegment(TOutlinePoint p, TOutlinePoint a, TOutlinePoint b)
{
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy);
}

using Corners = std::vector<std::pair<int32_t, int32_t>>;

// The smallest distance to any side, including the one from the last corner back to the first.
// Without corners the start value 1e9 comes back.
double DistanceToPolygon(TOutlinePoint p, const Corners& corners)
{
    double best = 1e9;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& [x0, y0] = corners[i];
        const auto& [x1, y1] = corners[(i + 1) % corners.size()];
        best = std::min(best, DistanceToSegment(p, {double(x0), double(y0)}, {double(x1), double(y1)}));
    }
    return best;
}

std::vector<TOutlinePoint> CornerPoints(const Corners& corners)
{
    std::vector<TOutlinePoint> points;
    for (const auto& [x, y] : corners)
        points.push_back({double(x), double(y)});
    return points;
}

// The traced outline of every seed lies on the drawn polygon and encloses its area.
void ExpectPolygonTraced(const Corners& corners)
{
    TTestDrawing drawing;
    drawing.Polygon(corners);
    const double drawnArea = Area(CornerPoints(corners));
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        TOutlineDoc doc;
        TTraceRandom random(CountingSeeds(seed * 1000));
        // An ASSERT in a helper leaves only the helper. The test that called it goes on, so the
        // second concave shape is traced even when the first fails.
        ASSERT_TRUE(FindCurve(doc, drawing.view(), random)) << "seed " << seed;
        const std::vector<TOutlinePoint> outline = doc.Vertices();
        ASSERT_GE(outline.size(), corners.size()) << "seed " << seed;
        // Being near the polygon is not enough, since an outline covering only part of it would
        // pass too. The area check after the loop rules that out.
        for (const TOutlinePoint& p : outline) {
            EXPECT_LT(DistanceToPolygon(p, corners), 1.5) << "seed " << seed;
        }
        // For the square of side 380 the drawn area is 144400, and 2 percent of it allows a
        // difference of 2888.
        EXPECT_NEAR(Area(outline), drawnArea, drawnArea * 0.02) << "seed " << seed;
    }
}

TEST(FindCurve, TracesASquare)
{
    ExpectPolygonTraced({{100, 120}, {480, 120}, {480, 500}, {100, 500}});
}

// The notch shows whether the trace follows inward corners. The U covers 440 · 440 − 160 · 320 =
// 142400; an outline that bridged the notch would have 193600, far beyond the 2 percent allowed.
TEST(FindCurve, TracesAConcaveShape)
{
    // A U whose notch opens at the top, and an arrow head pointing left.
    ExpectPolygonTraced({{80, 80}, {520, 80}, {520, 520}, {380, 520}, {380, 200}, {220, 200}, {220, 520}, {80, 520}});
    ExpectPolygonTraced({{60, 300}, {300, 60}, {300, 200}, {540, 200}, {540, 400}, {300, 400}, {300, 540}});
}

TEST(FindCurve, TracesACircle)
{
    TTestDrawing drawing;
    drawing.Circle(300, 300, 200);
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        TOutlineDoc doc;
        TTraceRandom random(CountingSeeds(seed * 1000));
        // Captured without TDebugLinesOn, so the trace must stay silent even though it succeeds.
        testing::internal::CaptureStderr();
        const bool found = FindCurve(doc, drawing.view(), random);
        // Reading the captured text also ends the capture. It must come before the ASSERT below,
        // or an early return would leave stderr redirected and the next capture could not start.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "debug lines only when asked for";
        ASSERT_TRUE(found) << "seed " << seed;
        for (const TOutlinePoint& p : doc.Vertices())
            EXPECT_NEAR(std::hypot(p.x - 300, p.y - 300), 200, 1.5) << "seed " << seed;
        // The edges must form a closed chain in order, the last one ending where the first begins.
        for (size_t i = 0; i < doc.edges.size(); ++i)
            EXPECT_EQ(doc.edges[i].end, doc.edges[(i + 1) % doc.edges.size()].start);
        EXPECT_NEAR(Area(doc.Vertices()), M_PI * 200 * 200, M_PI * 200 * 200 * 0.02);
    }
}

// The circle of radius 12 is closed but has only about 75 pixels, below the 100 that are needed.
// On the grey ground each background pixel has darkness 2 and so counts as ink, which leaves the
// flood no stroke to follow.
TEST(FindCurve, FailsWithoutAUsableCurve)
{
    using Draw = std::function<void(TTestDrawing&)>;
    const struct {
        const char* what;
        TBgra32 ground;
        Draw draw;
        // The whole of stderr expected while debug lines are on, compared exactly.
        const char* debugLine;
    } cases[] = {
        {"nothing drawn", kWhite, [](TTestDrawing&) {}, ""},
        {"only a red dot: under 100 ink pixels", kWhite, [](TTestDrawing& d) { d.Block(300, 300, 5); }, ""},
        {"small closed curve: under 100 ink pixels", kWhite, [](TTestDrawing& d) { d.Circle(400, 300, 12); }, ""},
        {"grey ground: the flood spreads as a patch", TBgra32{254, 254, 254, 255},
         [](TTestDrawing& d) { d.Circle(300, 300, 200); }, "find curve failed.!\n"},
        {"strokes touching: the flood runs both ways", kWhite,
         [](TTestDrawing& d) { d.Circle(200, 300, 150); d.Circle(420, 300, 70); d.Line(330, 200, 350, 400); },
         "find curve failed.!\n"},
    };
    for (const auto& c : cases) {
        TTestDrawing drawing(600, c.ground);
        c.draw(drawing);
        TOutlineDoc doc;
        // Stale edges that a failed trace must leave alone. BuildEdges differs: it clears the
        // edges it is given even when it fails.
        doc.edges.assign(5, TOutlineEdge{});
        TTraceRandom random(CountingSeeds(1));
        const TDebugLinesOn debug;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(FindCurve(doc, drawing.view(), random)) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.debugLine) << c.what;
        EXPECT_EQ(doc.edges.size(), 5u) << c.what << ": the previous edges stay";
    }
}

// Same drawing and seed as the first round of TracesACircle, so the trace is known to succeed and
// only the debug setting differs.
TEST(FindCurve, DebugLinesWhenAsked)
{
    TTestDrawing drawing;
    drawing.Circle(300, 300, 200);
    TOutlineDoc doc;
    TTraceRandom random(CountingSeeds(1000));
    const TDebugLinesOn debug;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(FindCurve(doc, drawing.view(), random));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "find curve succeed.\n");
}

// The thin trace as the batch always ran it: attempts until one succeeds.
bool ThinTraceAsBefore(TOutlineDoc& doc, const TTestDrawing& drawing, uint32_t seed)
{
    // One generator serves all attempts, so a retry goes on with new numbers. Created inside the
    // loop, it would repeat the same failing start each time.
    TTraceRandom random(CountingSeeds(seed));
    for (int attempt = 0; attempt < kCurveAttempts; ++attempt)
        if (FindCurve(doc, drawing.view(), random))
            return true;
    return false;
}

// Where the thin trace succeeded, the curve step gives the very same outline
// for the same seeds, also when the first columns drawn miss the curve.
TEST(TraceDrawingCurve, ThinStrokesKeepTheirOutline)
{
    std::vector<TTestDrawing> drawings(3);
    drawings[0].Circle(300, 300, 200);
    drawings[1].Polygon({{80, 80}, {520, 80}, {520, 520}, {380, 520}, {380, 200}, {220, 200}, {220, 520}, {80, 520}});
    // The circle spans columns 10 to 70, so a first column from 71 to 299 finds nothing and
    // another attempt is needed.
    drawings[2].Circle(40, 300, 30);  // only first columns up to 70 reach it
    drawings[2].Block(38, 298, 12);   // a dot big enough to be traced as a curve
    for (size_t i = 0; i < drawings.size(); ++i) {
        const TDarknessMap map(drawings[i].view());
        const TCurveShape shape = CheckCurveShape(map, drawings[i].view());
        // TraceDrawingCurve gets this shape, so a drawing judged faulty ends the test before any
        // trace is compared.
        ASSERT_EQ(shape.fault, TCurveFault::None) << i;
        for (uint32_t seed : {1u, 7000u, 123456u}) {
            TOutlineDoc before, now;
            ASSERT_TRUE(ThinTraceAsBefore(before, drawings[i], seed)) << i << " seed " << seed;
            // Starts again from the seed ThinTraceAsBefore used, so both ways see the same
            // numbers. Sharing one generator would make the outlines differ for that reason alone.
            TTraceRandom random(CountingSeeds(seed));
            ASSERT_TRUE(TraceDrawingCurve(now, map, shape, random)) << i << " seed " << seed;
            // Only the third drawing has a dot large enough to be mistaken for the curve. The new
            // outline must lie on the circle for each seed; the old one need not.
            if (i == 2) {
                auto onCircle = [](const TOutlinePoint& p) { return std::fabs(std::hypot(p.x - 40, p.y - 300) - 30) < 1.5; };
                const std::vector<TOutlinePoint> traced = now.Vertices(), old = before.Vertices();
                EXPECT_TRUE(std::all_of(traced.begin(), traced.end(), onCircle)) << "seed " << seed;
                // Unless the thin trace took the dot for the curve: that outline is refused now.
                if (!std::all_of(old.begin(), old.end(), onCircle))
                    continue;
            }
            // Compared exactly, without a tolerance: the same vertices in the same order from the
            // same starting point.
            EXPECT_EQ(now.Vertices(), before.Vertices()) << i << " seed " << seed;
        }
    }
}

// A closed square outline from 50 to 550 for the centre tests.
TOutlineDoc SquareOutlineDoc()
{
    TOutlineDoc doc;
    // The result is not looked at, since a square has no sides that cross. The tests need its four
    // edges for the inside check in FindCentre.
    BuildEdges({{50, 50}, {550, 50}, {550, 550}, {50, 550}}, doc);
    return doc;
}

// The blob is the one holding the first red pixel by row, then by column, so a single pixel in row
// 299 wins over a 3 by 3 block in row 300. Pixels count by their red value: 255 at x = 200 and 85
// at x = 201 give 200 + 85 / 340 = 200.25. Pixels that touch only at a corner belong together.
TEST(FindCentre, WeightedCentreOfTheFirstRedBlob)
{
    using Draw = std::function<void(TTestDrawing&)>;
    const struct {
        const char* what;
        Draw draw;
        TOutlinePoint centre;
    } cases[] = {
        {"5 by 5 block", [](TTestDrawing& d) { d.Block(100, 200, 5); }, {102, 202}},
        {"one pixel", [](TTestDrawing& d) { d.Set(123, 321, kRed); }, {123, 321}},
        {"weighted by red", [](TTestDrawing& d) { d.Set(200, 100, kRed); d.Set(201, 100, TBgra32{0, 0, 85, 255}); },
         {200.25, 100}},
        {"diagonal pixels are one blob", [](TTestDrawing& d) { d.Set(300, 300, kRed); d.Set(301, 301, kRed); },
         {300.5, 300.5}},
        {"topmost blob wins", [](TTestDrawing& d) { d.Block(400, 300, 3); d.Block(100, 299, 1); }, {100, 299}},
        {"then leftmost", [](TTestDrawing& d) { d.Block(400, 300, 3); d.Block(100, 300, 3); }, {101, 301}},
    };
    for (const auto& c : cases) {
        TTestDrawing drawing;
        c.draw(drawing);
        TOutlineDoc doc = SquareOutlineDoc();
        TTraceRandom random(CountingSeeds(1));
        // Starts with a value the test does not expect, so the check fails unless FindCentre sets
        // the error on success too.
        TCentreError error = TCentreError::NotInside;
        EXPECT_TRUE(FindCentre(doc, drawing.view(), random, error)) << c.what;
        EXPECT_EQ(error, TCentreError::None) << c.what;
        EXPECT_NEAR(doc.centre.x, c.centre.x, 1e-9) << c.what;
        EXPECT_NEAR(doc.centre.y, c.centre.y, 1e-9) << c.what;
    }
}

// The dot is judged by its centre, not its pixels. The 3 by 3 block at (299, 549) has its centre
// at (300, 550), on the bottom edge, and is refused although its top row lies inside the square.
// Pure red may be dark, as red 85 in the test above shows, but a blue value of 1 is enough to rule
// a pixel out.
TEST(FindCentre, MissingDotOrDotNotStrictlyInside)
{
    using Draw = std::function<void(TTestDrawing&)>;
    const struct {
        const char* what;
        Draw draw;
        TCentreError error;
    } cases[] = {
        {"no red at all", [](TTestDrawing& d) { d.Set(5, 5, TBgra32{0, 0, 0, 255}); }, TCentreError::NoRedDot},
        {"dark red with some blue is not pure red", [](TTestDrawing& d) { d.Set(5, 5, TBgra32{1, 0, 200, 255}); },
         TCentreError::NoRedDot},
        {"outside", [](TTestDrawing& d) { d.Block(10, 10, 5); }, TCentreError::NotInside},
        {"on a vertex", [](TTestDrawing& d) { d.Set(550, 50, kRed); }, TCentreError::NotInside},
        {"on an edge", [](TTestDrawing& d) { d.Block(299, 549, 3); }, TCentreError::NotInside},
    };
    for (const auto& c : cases) {
        TTestDrawing drawing;
        c.draw(drawing);
        TOutlineDoc doc = SquareOutlineDoc();
        TTraceRandom random(CountingSeeds(1));
        // Begins as None, so a failure that left the error unset would be noticed.
        TCentreError error = TCentreError::None;
        EXPECT_FALSE(FindCentre(doc, drawing.view(), random, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

// A filled in centre does not mean a valid one: callers have to go by the return value. The block
// covers 10 to 12 and 20 to 22, so its centre is (11, 21), outside the square that starts at 50.
TEST(FindCentre, StoresTheCentreEvenWhenOutside)
{
    TTestDrawing drawing;
    drawing.Block(10, 20, 3);
    TOutlineDoc doc = SquareOutlineDoc();
    TTraceRandom random(CountingSeeds(1));
    TCentreError error = TCentreError::None;
    EXPECT_FALSE(FindCentre(doc, drawing.view(), random, error));
    EXPECT_EQ(doc.centre, (TOutlinePoint{11, 21}));
}

}  // namespace
