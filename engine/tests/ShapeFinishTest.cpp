// What the mapping does for the shape after the sweep: pixels inside the
// outline that no sample reached are filled from their neighbours, and the
// shape's holes keep the background, on every mapping path alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <cstring>
#include <vector>

#include "DeformRun.h"

namespace {

constexpr uint32_t kBackground = 0x00FFFFFF;
constexpr TBgra32 kPictureColour{40, 90, 200, 255};

std::vector<TPointF> Circle(double cx, double cy, double r, int count)
{
    std::vector<TPointF> ring;
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * M_PI * i / count;
        ring.push_back({float(cx + r * std::cos(a)), float(cy - r * std::sin(a))});
    }
    return ring;
}

TPolyline Closed(const std::vector<TPointF>& points)
{
    TPolyline p;
    for (size_t i = 0; i < points.size(); ++i) {
        const TPointF& a = points[i];
        const TPointF& b = points[(i + 1) % points.size()];
        p.segments.push_back({a.x, a.y, b.x, b.y, 0, 0});
    }
    return p;
}

// A disc of design radius 200 about (300, 300), the rim of its assist rings
// on the outline. A crowded rim first runs in and out along a radius twenty
// times: most spokes start there and the rays, fewer than the spokes, skip
// some. A short rim lies a fifth of the way in from the outline: no spoke
// reaches the pixels beyond it.
struct TShape {
    TShapeEntry entry;
    std::vector<TPolyline> assist;
};

enum class TRim { Full, Crowded, Short };

TShape Disc(TRim kind, std::vector<std::vector<TPointF>> holes = {})
{
    TShape shape;
    shape.entry.centreX = 300;
    shape.entry.centreY = 300;
    shape.entry.outline = Circle(300, 300, 200, 96);
    shape.entry.holes = std::move(holes);
    std::vector<TPointF> rim = Circle(0, 0, kind == TRim::Short ? 80 : 100, 96);
    if (kind == TRim::Crowded) {
        std::vector<TPointF> detour;
        for (int k = 0; k < 20; ++k)
            detour.insert(detour.end(), {{20, 0}, {100, 0}});
        rim.insert(rim.begin() + 1, detour.begin(), detour.end());
    }
    shape.assist = {Closed(rim), Closed(Circle(0, 0, 50, 96)), Closed(Circle(0, 0, 0.5, 16))};
    return shape;
}

struct TResult {
    std::vector<TBgra32> pixels;
    int64_t pinholes = 0;
};

// One colour, or blue rising to the right and green upwards.
std::vector<TBgra32> Picture(int32_t w, int32_t h, bool gradient)
{
    std::vector<TBgra32> source(size_t(w) * size_t(h), kPictureColour);
    if (gradient)
        for (int32_t row = 0; row < h; ++row)
            for (int32_t x = 0; x < w; ++x)
                source[size_t(row) * size_t(w) + size_t(x)] = {uint8_t(255 * x / (w - 1)), uint8_t(255 * row / (h - 1)), 100, 255};
    return source;
}

struct TRun {
    TMapPath path = TMapPath::Parallel;
    bool fill = true;
    bool supplement = true;
    int32_t angle = 0;
    bool gradient = false;
};

TResult Map(const TShape& shape, int32_t w, int32_t h, const TRun& run)
{
    TDeformEngine engine;
    engine.shapes = {shape.entry};
    engine.selected = 0;
    engine.assistPolylines = shape.assist;
    engine.backgroundColour = kBackground;
    engine.mapPath = run.path;
    engine.mapThreads = 2;
    engine.fillPinholes = run.fill;
    engine.supplementSamples = run.supplement;
    engine.angle = run.angle;
    const std::vector<TBgra32> source = Picture(w, h, run.gradient);
    TResult result;
    result.pixels.resize(source.size());
    const TDeformRunResult done = RunDeformation(engine, engine.fullSet, w, h, source.data(), result.pixels.data());
    EXPECT_TRUE(done.mapped);
    result.pinholes = engine.LastPinholes();
    return result;
}

bool Same(const TBgra32& a, const TBgra32& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool IsBackground(const TBgra32& p) { return p.b == 0xFF && p.g == 0xFF && p.r == 0xFF && p.a == 0; }

// Where pixel (x, y from the top) lies in the design space.
TPointF Design(int32_t x, int32_t yTop, int32_t w, int32_t h)
{
    return {float(x * 600.0 / w), float(yTop * 600.0 / h)};
}

// Background pixels at least `margin` design units inside the disc of radius 200.
int CountBackgroundInside(const std::vector<TBgra32>& pixels, int32_t w, int32_t h, double margin)
{
    int count = 0;
    for (int32_t yTop = 0; yTop < h; ++yTop)
        for (int32_t x = 0; x < w; ++x) {
            const TPointF d = Design(x, yTop, w, h);
            if (std::hypot(d.x - 300.0, d.y - 300.0) < 200.0 - margin &&
                IsBackground(pixels[size_t(h - 1 - yTop) * size_t(w) + size_t(x)]))
                ++count;
        }
    return count;
}

struct TSize {
    int32_t w, h;
};
constexpr TSize kSizes[] = {{90, 90}, {120, 70}, {70, 120}};
constexpr TMapPath kPaths[] = {TMapPath::Reference, TMapPath::Parallel, TMapPath::ParallelPlain};

}  // namespace

// The short-rimmed disc leaves pinholes; filled, none is left, each takes
// the picture's colour, and every pixel the mapping reached keeps its bytes.
TEST(ShapeFinish, PinholesAreFilledFromTheirNeighbours)
{
    const TShape shape = Disc(TRim::Short);
    for (TSize size : kSizes) {
        const double margin = 2.0 * 600.0 / std::min(size.w, size.h);  // the rim's pixels may go either way
        const TResult plain = Map(shape, size.w, size.h, {.path = TMapPath::Reference, .fill = false});
        ASSERT_GT(plain.pinholes, 5) << size.w << "x" << size.h << ": the fixture must leave pinholes";
        ASSERT_GT(CountBackgroundInside(plain.pixels, size.w, size.h, margin), 0);
        for (TMapPath path : kPaths) {
            const TResult filled = Map(shape, size.w, size.h, {.path = path});
            EXPECT_EQ(filled.pinholes, plain.pinholes);
            EXPECT_EQ(CountBackgroundInside(filled.pixels, size.w, size.h, margin), 0) << size.w << "x" << size.h;
            int changed = 0;
            for (size_t i = 0; i < plain.pixels.size(); ++i) {
                if (Same(plain.pixels[i], filled.pixels[i]))
                    continue;
                ++changed;
                ASSERT_TRUE(IsBackground(plain.pixels[i])) << "a reached pixel changed at " << i;
                ASSERT_TRUE(Same(filled.pixels[i], kPictureColour)) << "filled with another colour at " << i;
            }
            EXPECT_EQ(changed, plain.pinholes);
        }
    }
}

// A wavy disc, star-shaped with straight spokes, whose outline is so long
// that the rays are fewer than the spokes; and a disc whose spokes wind
// round the centre, longer than the picture's side.
TShape WavyDisc()
{
    TShape shape;
    shape.entry.centreX = 300;
    shape.entry.centreY = 300;
    std::vector<TPointF> unit;
    for (int i = 0; i < 1600; ++i) {
        const double a = 2.0 * M_PI * i / 1600;
        const double r = 1.0 + 0.2 * std::sin(60.0 * a);
        unit.push_back({float(r * std::cos(a)), float(-r * std::sin(a))});
    }
    for (const TPointF& p : unit)
        shape.entry.outline.push_back({300 + 200 * p.x, 300 + 200 * p.y});
    for (float scale : {100.0f, 50.0f, 0.5f}) {
        std::vector<TPointF> ring;
        for (const TPointF& p : unit)
            ring.push_back({scale * p.x, scale * p.y});
        shape.assist.push_back(Closed(ring));
    }
    return shape;
}

TShape WindingDisc()
{
    TShape shape;
    shape.entry.centreX = 300;
    shape.entry.centreY = 300;
    shape.entry.outline = Circle(300, 300, 200, 96);
    // Each ring turned 15 degrees from the one before and smaller by the
    // cosine of that: the spokes' distance from the centre keeps falling, so
    // none cross.
    auto ring = [](double radius, double turn) {
        std::vector<TPointF> points;
        for (int i = 0; i < 96; ++i) {
            const double a = 2.0 * M_PI * i / 96 + turn;
            points.push_back({float(radius * std::cos(a)), float(-radius * std::sin(a))});
        }
        return Closed(points);
    };
    const double turn = 15.0 * M_PI / 180.0;
    int k = 0;
    for (double radius = 100.0; radius > 10.0; radius *= std::cos(turn), ++k)
        shape.assist.push_back(ring(radius, turn * k));
    shape.assist.push_back(ring(0.5, turn * k));
    return shape;
}

// Where the rays skip spokes, and along spokes longer than the picture's
// side, the supplementary samples reach every pixel the sweep leaves inside,
// without the neighbours' fill, at any angle and on every path alike. Each
// reads the picture where the sweep would have (on a smooth gradient it
// matches the neighbours the sweep reached), and every pixel the sweep
// reached keeps its bytes.
TEST(ShapeFinish, SkippedAndLongSpokesLeaveNoPixelUnreached)
{
    const std::pair<const char*, TShape> cases[] = {{"wavy", WavyDisc()}, {"winding", WindingDisc()}};
    constexpr TSize kSizesHere[] = {{160, 160}, {200, 130}, {130, 200}};
    for (const auto& [name, shape] : cases) {
        for (TSize size : kSizesHere) {
            for (int32_t angle : {0, 137}) {
                const std::string where = std::string(name) + " " + std::to_string(size.w) + "x" +
                                          std::to_string(size.h) + " at " + std::to_string(angle);
                const TResult sweep =
                    Map(shape, size.w, size.h, {.fill = false, .supplement = false, .angle = angle, .gradient = true});
                ASSERT_GT(sweep.pinholes, 0) << where << ": the fixture must leave pinholes";
                const TResult first =
                    Map(shape, size.w, size.h, {.path = kPaths[0], .fill = false, .angle = angle, .gradient = true});
                EXPECT_EQ(first.pinholes, 0) << where;
                for (TMapPath path : {kPaths[1], kPaths[2]}) {
                    const TResult other =
                        Map(shape, size.w, size.h, {.path = path, .fill = false, .angle = angle, .gradient = true});
                    EXPECT_EQ(0, std::memcmp(first.pixels.data(), other.pixels.data(), first.pixels.size() * sizeof(TBgra32)))
                        << where;
                }
                int added = 0;
                for (int32_t row = 0; row < size.h; ++row)
                    for (int32_t x = 0; x < size.w; ++x) {
                        const size_t i = size_t(row) * size_t(size.w) + size_t(x);
                        if (Same(sweep.pixels[i], first.pixels[i]))
                            continue;
                        ++added;
                        ASSERT_TRUE(IsBackground(sweep.pixels[i])) << where << ": a reached pixel changed";
                        // The mean of the neighbours the sweep reached.
                        int count = 0, blue = 0, green = 0;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                const int32_t nx = x + dx, nrow = row + dy;
                                if (nx < 0 || nrow < 0 || nx >= size.w || nrow >= size.h)
                                    continue;
                                const TBgra32& n = sweep.pixels[size_t(nrow) * size_t(size.w) + size_t(nx)];
                                if (!IsBackground(n))
                                    ++count, blue += n.b, green += n.g;
                            }
                        if (count == 0)
                            continue;
                        // Neighbours differ by up to about 60 where the disc's rim is stretched
                        // onto the square; a sample read at another angle or fraction differs by far more.
                        EXPECT_LE(std::abs(first.pixels[i].b - blue / count) + std::abs(first.pixels[i].g - green / count), 64)
                            << where << ": pixel " << x << ", row " << row;
                    }
                EXPECT_EQ(added, sweep.pinholes) << where;
            }
        }
    }
}

// A disc the mapping covers whole keeps its exact bytes.
TEST(ShapeFinish, AShapeWithoutPinholesKeepsItsBytes)
{
    for (TSize size : kSizes) {
        const TResult plain = Map(Disc(TRim::Full), size.w, size.h, {.fill = false});
        EXPECT_EQ(plain.pinholes, 0) << size.w << "x" << size.h;
        const TResult filled = Map(Disc(TRim::Full), size.w, size.h, {});
        EXPECT_EQ(0, std::memcmp(plain.pixels.data(), filled.pixels.data(), plain.pixels.size() * sizeof(TBgra32)));
    }
}

// A square hole off the centre and a triangle: background inside them
// (not filled as pinholes), the picture right round them.
TEST(ShapeFinish, HolesKeepTheBackground)
{
    const std::vector<std::vector<TPointF>> holes = {{{330, 230}, {430, 230}, {430, 330}, {330, 330}},
                                                     {{200, 380}, {260, 380}, {230, 440}}};
    auto inHole = [&](TPointF d, double margin) {
        const bool square = d.x > 330 + margin && d.x < 430 - margin && d.y > 230 + margin && d.y < 330 - margin;
        const bool triangle = d.y > 380 + margin && d.y < 440 - 2 * margin &&
                              std::fabs(d.x - 230) < (440 - d.y) * 0.5 - margin;
        return square || triangle;
    };
    auto nearHole = [&](TPointF d, double margin) { return inHole(d, -margin); };
    for (TRim kind : {TRim::Full, TRim::Crowded, TRim::Short}) {
        const TShape shape = Disc(kind, holes);
        for (TSize size : kSizes) {
            const double pixel = 600.0 / std::min(size.w, size.h);
            std::vector<TBgra32> first;
            for (TMapPath path : kPaths) {
                const TResult result = Map(shape, size.w, size.h, {.path = path});
                int inside = 0, background = 0;
                for (int32_t yTop = 0; yTop < size.h; ++yTop) {
                    for (int32_t x = 0; x < size.w; ++x) {
                        const TPointF d = Design(x, yTop, size.w, size.h);
                        const TBgra32& p = result.pixels[size_t(size.h - 1 - yTop) * size_t(size.w) + size_t(x)];
                        if (inHole(d, pixel)) {
                            ++inside;
                            ASSERT_TRUE(IsBackground(p)) << "picture in the hole at " << x << "," << yTop;
                        } else if (!nearHole(d, pixel) && std::hypot(d.x - 300.0, d.y - 300.0) < 200.0 - 2 * pixel) {
                            background += IsBackground(p);
                        }
                    }
                }
                EXPECT_GT(inside, 20);
                EXPECT_EQ(background, 0) << size.w << "x" << size.h << " rim " << int(kind);
                if (first.empty())
                    first = result.pixels;
                EXPECT_EQ(0, std::memcmp(first.data(), result.pixels.data(), first.size() * sizeof(TBgra32)));
            }
        }
    }
}

// The picker's thumbnail draws the holes as it draws the outline.
TEST(ShapeFinish, ThumbnailsDrawTheHoles)
{
    TDeformEngine engine;
    engine.CreateThumbnailCanvas();
    TShape shape = Disc(TRim::Full, {{{240, 240}, {360, 240}, {360, 360}, {240, 360}}});
    engine.shapes = {shape.entry};
    std::vector<uint8_t> thumb(50 * 50 * 4);
    ASSERT_EQ(engine.DrawThumbnail(thumb.data(), 0), 1);
    auto blue = [&](int x, int y) {
        const uint8_t* p = &thumb[size_t((y * 50 + x) * 4)];
        return p[0] == 0xFF && p[1] == 0 && p[2] == 0;
    };
    for (int i = 20; i <= 30; ++i) {
        EXPECT_TRUE(blue(i, 20)) << i;  // the hole's top edge, 240 / 12
        EXPECT_TRUE(blue(30, i)) << i;  // its right edge
    }
    EXPECT_FALSE(blue(25, 25));
}

// An outline running top to bottom twenty thousand times (as a hostile file
// may have it) is not rasterised: far too many crossings. The picture is
// mapped all the same, as without a finish.
TEST(ShapeFinish, ATangledOutlineIsMappedWithoutTheFinish)
{
    TShape shape = Disc(TRim::Crowded);
    shape.entry.outline.clear();
    for (int i = 0; i < 20000; ++i)
        shape.entry.outline.push_back({float(i % 600), i % 2 ? 0.0f : 600.0f});
    const TResult plain = Map(shape, 60, 60, {.fill = false});
    const TResult finished = Map(shape, 60, 60, {});
    EXPECT_EQ(finished.pinholes, 0);
    EXPECT_EQ(0, std::memcmp(plain.pixels.data(), finished.pixels.data(), plain.pixels.size() * sizeof(TBgra32)));
}
