// The parallel mapper against the straightforward loop: the same bytes for
// every shape, size, angle, orientation, thread count and instruction set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "ArcLength.h"
#include "BicubicSample.h"
#include "DeformEngine.h"
#include "SpokeWalker.h"

namespace {

TPolyline Polyline(const std::vector<TPointF>& points)
{
    TPolyline p;
    // Writing i + 1 < size() instead of i < size() - 1 keeps an empty list from wrapping the
    // unsigned size. n points give n - 1 segments, so a curve is closed only if the caller repeats
    // its first point. The two trailing zeros are left for a later measurement.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        p.segments.push_back({points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, 0, 0});
    return p;
}

// A closed curve r(a) about (cx, cy), `count` points, the first repeated at the end.
std::vector<TPointF> Closed(int count, float cx, float cy, double (*radius)(double), double scale)
{
    std::vector<TPointF> points;
    for (int i = 0; i <= count; ++i) {
        // The modulo sends the last point back to angle 0, so it equals the first bit for bit.
        // With 2 pi itself the sine would be about -2.4e-16 instead of 0 and could leave a tiny
        // gap.
        const double a = 2.0 * M_PI * (i % count) / count;
        const double r = radius(a) * scale;
        points.push_back({float(cx + r * std::cos(a)), float(cy - r * std::sin(a))});
    }
    return points;
}

double Round(double) { return 1.0; }
// The radius runs between 0.6 and 1.0 with five tips, because |cos(2.5a)| repeats every 72
// degrees: 1.0 at 0 degrees, 0.6 at 36, 1.0 again at 72.
double Star(double a) { return 0.6 + 0.4 * std::fabs(std::cos(2.5 * a)); }

// Concentric rings down to a tiny one.
std::vector<TPolyline> Rings()
{
    std::vector<TPolyline> rings;
    for (double r : {120.0, 90.0, 60.0, 30.0, 8.0, 0.5})
        rings.push_back(Polyline(Closed(64, 0, 0, Round, r)));
    return rings;
}

// A star whose rings drift off the centre, with repeated points (zero-length
// segments) and a last ring shrunk to one point.
std::vector<TPolyline> DriftingStar()
{
    std::vector<TPolyline> rings;
    for (int k = 0; k < 5; ++k) {
        // The rings differ in point count as well as place: k = 0 has 40 steps at scale 130 about
        // (0, 0), k = 4 has 68 steps at scale 18 about (24, -16).
        std::vector<TPointF> points = Closed(40 + 7 * k, 6.0f * k, -4.0f * k, Star, 130.0 - 28.0 * k);
        // Two inserts leave the same point at indices 5, 6 and 7, which makes two zero-length
        // segments in a row.
        points.insert(points.begin() + 5, points[5]);
        points.insert(points.begin() + 5, points[5]);
        rings.push_back(Polyline(points));
    }
    rings.push_back(Polyline({{20, -10}, {20, -10}, {20, -10}}));
    return rings;
}

// Assist polylines open and of very different point counts.
std::vector<TPolyline> OpenStrokes()
{
    // The polylines have 3, 1 and 200 segments.
    return {Polyline({{-140, 0}, {0, 140}, {140, 0}, {0, -140}}), Polyline({{-30, 5}, {40, 5}}),
            Polyline(Closed(200, 3, 3, Star, 10.0))};
}

std::vector<TPolyline> OnePolyline() { return {Polyline(Closed(30, 0, 0, Round, 100.0))}; }

struct TShapeCase {
    const char* name;
    // A function rather than a finished list, so that each Mapper builds its own polylines.
    std::vector<TPolyline> (*assist)();
    float centreX, centreY;
};

const TShapeCase kShapes[] = {
    {"rings", Rings, 300, 300},
    {"drifting star", DriftingStar, 280, 320},
    {"open strokes", OpenStrokes, 310, 290},
    {"one polyline", OnePolyline, 300, 300},
};

struct TSize {
    int32_t w, h;
};
// Squares and both orientations, down to sides of one, two and three pixels, where a sweep has
// hardly any samples to share out.
const TSize kSizes[] = {{41, 41}, {64, 37}, {37, 64}, {15, 15}, {3, 2}, {1, 1}, {90, 3}, {2, 75}};

// Noise with every alpha, so the sums overshoot and clamp.
std::vector<TBgra32> Noise(int32_t w, int32_t h, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<TBgra32> p(size_t(w) * size_t(h));
    // A braced list is evaluated left to right, so the four draws go to blue, green, red and alpha
    // in that order and the picture depends only on its size and seed.
    for (TBgra32& px : p)
        px = {uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(random())};
    return p;
}

struct TRun {
    TMapPath path;
    int32_t threads;
};

// Holds one shape, picture, angle and orientation fixed while Map is called repeatedly, so two
// results can differ only through the path and thread count of their runs.
class Mapper {
public:
    Mapper(const TShapeCase& shape, TSize size, int32_t angle, int32_t horizontal)
        : size_(size), source_(Noise(size.w, size.h, unsigned(size.w * 7 + size.h)))
    {
        // The shape is installed by hand instead of being loaded: an entry with nothing but its
        // centre set, index 0 selected, and the assist polylines put straight into the engine.
        TShapeEntry entry;
        entry.centreX = shape.centreX;
        entry.centreY = shape.centreY;
        engine_.shapes = {entry};
        engine_.selected = 0;
        engine_.assistPolylines = shape.assist();
        engine_.angle = angle;
        engine_.horizontal = horizontal;
        // Four different bytes, so a swapped channel shows. In memory order they are blue 0x56,
        // green 0x34, red 0x12 and alpha 0x80, which the cancel test expects in each pixel.
        engine_.backgroundColour = 0x80123456;
    }

    std::vector<TBgra32> Map(TRun run)
    {
        std::vector<TBgra32> output(source_.size());
        // Must come first: it ties the engine to this call's output and fills that with the
        // background, so no pixels carry over from an earlier run. Anyone mapping through Engine()
        // afterwards has to call Prepare again with buffers of their own.
        engine_.Prepare(size_.w, size_.h, source_.data(), output.data());
        engine_.GenerateAssistPolyline_Dis(engine_.fullSet);
        engine_.mapPath = run.path;
        engine_.mapThreads = run.threads;
        engine_.MapAllPixels(engine_.fullSet.spokes);
        return output;
    }

    // Lets a test attach a progress object or map spokes of its own while keeping the shape, angle
    // and background set up here.
    TDeformEngine& Engine() { return engine_; }

private:
    TSize size_;
    std::vector<TBgra32> source_;
    TDeformEngine engine_;
};

bool SameBytes(const std::vector<TBgra32>& a, const std::vector<TBgra32>& b)
{
    // The sizes are compared first so that memcmp cannot read past the shorter buffer. Colours
    // under zero alpha count too.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(TBgra32)) == 0;
}

const TRun kFastRuns[] = {{TMapPath::Parallel, 1}, {TMapPath::Parallel, 2}, {TMapPath::ParallelPlain, 3}};

}  // namespace

TEST(ParallelMapping, SameBytesAsTheReference)
{
    for (const TShapeCase& shape : kShapes) {
        for (TSize size : kSizes) {
            for (int32_t angle : {0, 90, 137, 360}) {
                for (int32_t horizontal : {0, 1}) {
                    Mapper mapper(shape, size, angle, horizontal);
                    // The reference is mapped once per setting and serves all three fast runs: 4
                    // shapes, 8 sizes, 4 angles and 2 orientations make 256 references and 768
                    // comparisons.
                    const std::vector<TBgra32> expected = mapper.Map({TMapPath::Reference, 1});
                    for (TRun run : kFastRuns) {
                        EXPECT_TRUE(SameBytes(mapper.Map(run), expected))
                            << shape.name << " " << size.w << "x" << size.h << " angle " << angle << " horizontal "
                            << horizontal << " threads " << run.threads << " plain "
                            << (run.path == TMapPath::ParallelPlain);
                    }
                }
            }
        }
    }
}

// Large enough that both workers take many claims and meet in the middle.
TEST(ParallelMapping, SameBytesOnALargerPictureWithTwoWorkers)
{
    for (TSize size : {TSize{320, 200}, TSize{200, 320}}) {
        // The orientation follows the longer side here: 1 for 320x200, 0 for 200x320. The test of
        // unusual proportions below pairs them the other way round.
        Mapper mapper(kShapes[1], size, 45, size.w > size.h);
        const std::vector<TBgra32> expected = mapper.Map({TMapPath::Reference, 1});
        // A thread count of 0 must still map the whole picture.
        for (TRun run : {TRun{TMapPath::Parallel, 2}, TRun{TMapPath::ParallelPlain, 2}, TRun{TMapPath::Parallel, 0}})
            EXPECT_TRUE(SameBytes(mapper.Map(run), expected)) << size.w << "x" << size.h << " threads " << run.threads;
    }
}

// Pictures of unusual proportions: one side a hundred times the other.
TEST(ParallelMapping, SameBytesOnAWideAndATallPicture)
{
    for (TSize size : {TSize{400, 4}, TSize{4, 400}, TSize{1030, 3}}) {
        Mapper mapper(kShapes[1], size, 200, size.w < size.h);
        const std::vector<TBgra32> expected = mapper.Map({TMapPath::Reference, 1});
        for (TRun run : {TRun{TMapPath::Parallel, 2}, TRun{TMapPath::ParallelPlain, 1}})
            EXPECT_TRUE(SameBytes(mapper.Map(run), expected)) << size.w << "x" << size.h << " threads " << run.threads;
    }
}

// Spokes the walker cannot vouch for (a length that is not the last arc
// length, no segments) go through the reference loop: still the same bytes.
TEST(ParallelMapping, IrregularSpokesGiveTheReferenceBytes)
{
    Mapper mapper(kShapes[0], {33, 21}, 0, 0);
    TDeformEngine& engine = mapper.Engine();
    std::vector<TBgra32> source = Noise(33, 21, 5);
    // Passes the given spokes straight to MapAllPixels, without generating any from the assist
    // polylines. Prepare runs on each call because each has a new output, and its 33 by 21 must
    // match the source made above.
    auto mapWith = [&](std::vector<TPolyline> spokes, TMapPath path) {
        std::vector<TBgra32> output(source.size());
        engine.Prepare(33, 21, source.data(), output.data());
        engine.mapPath = path;
        engine.MapAllPixels(spokes);
        return output;
    };
    std::vector<TPolyline> longer = {Polyline({{0, 0}, {10, 0}, {10, 10}}), Polyline({{5, 5}, {-5, -5}})};
    for (TPolyline& p : longer) {
        float total;
        MeasurePolyline(p, total);
        // Only the stated length grows; the segments keep their measured arc lengths. The first
        // spoke measures 10 + 10 = 20 and now claims 30, so a sample beyond 20 lies past its last
        // segment.
        p.length = total * 1.5f;
    }
    std::vector<TPolyline> empty = {TPolyline{}, longer[0]};
    for (const auto& spokes : {longer, empty})
        EXPECT_TRUE(SameBytes(mapWith(spokes, TMapPath::Parallel), mapWith(spokes, TMapPath::Reference)));
}

TEST(ParallelMapping, CountsRaysAndHonoursCancel)
{
    Mapper mapper(kShapes[0], {8, 8}, 0, 0);
    TDeformProgress progress;
    mapper.Engine().progress = &progress;
    const std::vector<TBgra32> full = mapper.Map({TMapPath::Parallel, 2});
    // The picture's side of 8 gives a step of 1/8: 51 rays from 0 to 50/8 = 6.25, the last below 2
    // pi, and one more.
    EXPECT_EQ(progress.raysTotal.load(), 52);  // as the reference counts them
    EXPECT_EQ(progress.raysDone.load(), 52);

    // Set before mapping starts, so no ray may run. The count was 52 after the first run, so
    // reading 0 below also shows that each mapping restarts it.
    progress.cancel = true;
    const std::vector<TBgra32> cancelled = mapper.Map({TMapPath::Parallel, 2});
    EXPECT_EQ(progress.raysDone.load(), 0);
    for (const TBgra32& p : cancelled)  // the background Prepare wrote, nothing else
        EXPECT_TRUE(p.b == 0x56 && p.g == 0x34 && p.r == 0x12 && p.a == 0x80);
}

// The walker must answer exactly as the binary search, also at shared end
// points, on zero-length segments and for lengths closer than 1e-7.
TEST(SpokeWalker, AnswersAsPointAtLength)
{
    // The first spoke repeats a point in the middle, the second starts with steps of 1e-8, and the
    // third has no length at all. All of them still have to count as regular.
    std::vector<TPolyline> spokes = {
        Polyline({{0, 0}, {3, 4}, {3, 4}, {3, 4}, {6, 8}, {6.5f, 8}, {100, -3}}),
        Polyline({{0, 0}, {1e-8f, 0}, {2e-8f, 0}, {1, 1}, {1, 1}}),
        Polyline({{2, 2}, {2, 2}}),
        Polyline({{1, 1}, {2, 3}, {4, 9}, {-4, 7}}),
    };
    std::mt19937 random(7);
    for (TPolyline& spoke : spokes) {
        float total;
        MeasurePolyline(spoke, total);
        ASSERT_TRUE(IsRegularSpoke(spoke));
        std::vector<float> lengths;
        for (const TSegment& seg : spoke.segments) {
            // Offsets on both sides of the 1e-7 tolerance. They matter for arc lengths near zero,
            // as on the second spoke; at 5 neighbouring floats are about 4.8e-7 apart, so there
            // each sum rounds back to 5.
            for (float d : {0.0f, 1e-8f, 5e-8f, 1.2e-7f})
                lengths.insert(lengths.end(), {seg.cumLength - d, seg.cumLength + d});
        }
        for (int i = 0; i <= 400; ++i)
            lengths.push_back(total * float(i) / 400.0f);
        // Reaches one unit before the start and one past the end of the spoke.
        for (int i = 0; i < 200; ++i)
            lengths.push_back(std::uniform_real_distribution<float>(-1.0f, total + 1.0f)(random));
        lengths.push_back(std::numeric_limits<float>::quiet_NaN());
        // Falling as along a ray, then in any order.
        std::sort(lengths.begin(), lengths.end(), [](float a, float b) { return a > b; });
        std::vector<float> shuffled = lengths;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        lengths.insert(lengths.end(), shuffled.begin(), shuffled.end());

        // One walker answers the whole list, ordered and shuffled, so an answer that wrongly
        // depended on the previous call would show.
        TSpokeWalker walker(spoke);
        for (float s : lengths) {
            // Both points start from the same marker, so the byte comparison also holds the two to
            // the same result when no point is found.
            TPointF expected{-1, -1}, got{-1, -1};
            const int found = PointAtLength(spoke, s, expected);
            ASSERT_EQ(walker.PointAt(s, got), found != 0) << s;
            EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << s;
        }
    }
}

TEST(SpokeWalker, RegularSpokes)
{
    TPolyline good = Polyline({{0, 0}, {1, 0}, {1, 0}});
    float total;
    MeasurePolyline(good, total);
    EXPECT_TRUE(IsRegularSpoke(good));
    // Each bad spoke breaks a rule the good one keeps. Its arc lengths are 1 and 1, so equal
    // neighbours are allowed; here the length says 2 instead of 1, and further down one spoke is
    // infinitely long and one drops from 1 to 0.5.
    TPolyline wrongLength = good;
    wrongLength.length = 2;
    TPolyline infinite = Polyline({{0, 0}, {std::numeric_limits<float>::infinity(), 0}});
    MeasurePolyline(infinite, total);
    TPolyline falling = good;
    falling.segments[1].cumLength = 0.5f;
    for (const TPolyline& bad : {TPolyline{}, wrongLength, infinite, falling})
        EXPECT_FALSE(IsRegularSpoke(bad));
}

// Both samplers against the transfer itself, everywhere including the edges,
// on pictures with every alpha, opaque ones and ones with many fully
// transparent pixels.
TEST(BicubicSample, SameValueAsTheTransfer)
{
    const int32_t w = 9, h = 6;
    std::vector<TBgra32> noise = Noise(w, h, 3), opaque = noise, holed = noise;
    for (size_t i = 0; i < noise.size(); ++i) {
        opaque[i].a = 255;
        // The width of 9 is a multiple of 3, so the transparent pixels form whole columns 0, 3 and
        // 6. They keep their noise colours, which makes any leak of a hidden colour visible.
        holed[i].a = i % 3 == 0 ? 0 : 255;
    }
    std::vector<TBicubicSampler> samplers = {SampleBicubicPlain};
    // The wide sampler may be called only where the processor has AVX2; the plain one is tested
    // everywhere.
    if (ProcessorHasAvx2())
        samplers.push_back(SampleBicubicAvx2);
    for (const std::vector<TBgra32>* source : {&noise, &opaque, &holed}) {
        std::vector<TBgra32> output(source->size());
        TDeformEngine engine;
        engine.Prepare(w, h, source->data(), output.data());
        const TSourceRaster raster{source->data(), w, h};
        std::mt19937 random(11);
        std::uniform_real_distribution<float> along(-1.5f, 11.0f);
        for (int i = 0; i < 3000; ++i) {
            // The first 100 points form a fixed grid, x from -0.25 to 8.75 and y from -1 to 5.75,
            // crossing all four edges of the 9 by 6 picture. The random points after it reach
            // further out.
            const float x = i < 100 ? float(i % 10) - 0.25f : along(random);
            const float y = i < 100 ? float(i / 10) * 0.75f - 1.0f : along(random) * 0.7f;
            output[0] = {1, 2, 3, 4};
            // The destination row counts from the top while the raster starts at the bottom, so
            // column 0 of row h - 1 is output[0]. A point that yields no sample leaves the marker
            // there, and the samplers must then leave theirs as well.
            engine.TransferBicubic(x, y, 0.0f, float(h - 1));  // writes output[0]
            const bool written = !(output[0].b == 1 && output[0].g == 2 && output[0].r == 3 && output[0].a == 4);
            for (TBicubicSampler sample : samplers) {
                TBgra32 value{1, 2, 3, 4};
                EXPECT_EQ(sample(raster, x, y, value), written) << x << "," << y;
                EXPECT_EQ(std::memcmp(&value, &output[0], 4), 0) << x << "," << y;
            }
        }
    }
}
