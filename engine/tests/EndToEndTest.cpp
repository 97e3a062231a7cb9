// A whole deformation into a synthetic shape: a circle outline with
// concentric circular assist polylines, the last one tiny, written to a file
// and selected as the library would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "DeformRun.h"
#include "shapefiles/OutlineReader.h"
#include "shapefiles/ShapeLibraryLoader.h"
#include "shapefiles/ShapeWriter.h"
#include "testsupport/TempDir.h"

namespace {

constexpr double kOuterAssistRadius = 120.0;  // design radius 240
constexpr TBgra32 kRed{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlue{255, 0, 0, 255}, kYellow{0, 255, 255, 255},
    kMagenta{255, 0, 255, 255};
constexpr uint32_t kBackground = 0x00FFFFFF;

// Starts on the right of the centre and runs right, up, left on screen
// (design y grows downward).
std::vector<TShapeContent::TPoint> Ring(double radius, double cx = 0, double cy = 0)
{
    std::vector<TShapeContent::TPoint> ring;
    for (int j = 0; j < 96; ++j) {
        const double a = 2.0 * M_PI * j / 96;
        ring.push_back({cx + radius * std::cos(a), cy - radius * std::sin(a)});
    }
    return ring;
}

TShapeContent CircleShape()
{
    TShapeContent c;
    c.centreX = 300;
    c.centreY = 300;
    c.outline = Ring(2 * kOuterAssistRadius, 300, 300);
    for (int k = 0; k < 40; ++k)
        c.assist.push_back(Ring(kOuterAssistRadius * (1.0 - k / 40.0)));
    c.assist.push_back(Ring(0.02));
    return c;
}

// Quadrants as shown (raster row 0 at the bottom), with a small patch of
// another colour round the centre.
std::vector<TBgra32> QuadrantPicture(int32_t w, int32_t h)
{
    std::vector<TBgra32> p(size_t(w * h));
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const bool right = x >= w / 2, top = y >= h / 2;
            TBgra32 c = top ? (right ? kRed : kGreen) : (right ? kYellow : kBlue);
            if (std::abs(x - w / 2) <= 3 && std::abs(y - h / 2) <= 3)
                c = kMagenta;
            p[size_t(y * w + x)] = c;
        }
    }
    return p;
}

bool Near(const TBgra32& a, const TBgra32& b)
{
    return std::abs(a.b - b.b) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.r - b.r) <= 1 && std::abs(a.a - b.a) <= 1;
}

bool IsBackground(const TBgra32& p) { return p.b == 0xFF && p.g == 0xFF && p.r == 0xFF && p.a == 0; }

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteShapeFile(dir_ / "circle.wshp", CircleShape()));
        TShapeEntry entry;
        ASSERT_TRUE(ReadShapeEntry(dir_ / "circle.wshp", entry));
        engine_.shapes = {entry};
        ASSERT_EQ(engine_.SelectShape(0), 1);
        engine_.backgroundColour = kBackground;
    }

    std::vector<TBgra32> Run(int32_t w, int32_t h, int32_t horizontal, int32_t angle)
    {
        return Run(QuadrantPicture(w, h), w, h, horizontal, angle);
    }

    std::vector<TBgra32> Run(const std::vector<TBgra32>& source, int32_t w, int32_t h, int32_t horizontal,
                             int32_t angle)
    {
        std::vector<TBgra32> output(size_t(w * h));
        engine_.horizontal = horizontal;
        engine_.angle = angle;
        const TDeformRunResult result = RunDeformation(engine_, engine_.fullSet, w, h, source.data(), output.data());
        EXPECT_EQ(result.prepared, 1);
        EXPECT_TRUE(result.mapped);
        return output;
    }

    TTempDir dir_;
    TDeformEngine engine_;
};

struct TCase {
    int32_t w, h, horizontal;
};

constexpr TCase kCases[] = {{64, 64, 1}, {64, 64, 0}, {96, 64, 1}, {96, 64, 0}, {64, 96, 1}, {64, 96, 0}};

}  // namespace

// The outermost polyline becomes an ellipse of radius 0.4 M squeezed onto
// the picture: outside it only background, inside no holes, and the
// picture's centre lands on the shape's centre.
TEST_F(EndToEnd, FillsTheShapeAndNothingElse)
{
    for (const TCase& c : kCases) {
        const std::vector<TBgra32> out = Run(c.w, c.h, c.horizontal, 0);
        const double rx = 0.4 * c.w, ry = 0.4 * c.h;  // 0.4 M squeezed by W / M and H / M
        const double cx = c.w / 2.0, cy = c.h / 2.0;
        int inside = 0;
        for (int32_t yTop = 0; yTop < c.h; ++yTop) {
            for (int32_t x = 0; x < c.w; ++x) {
                const TBgra32& p = out[size_t((c.h - 1 - yTop) * c.w + x)];
                const double d = std::hypot((x - cx) / rx, (yTop - cy) / ry);
                if (d > 1.0 + 1.5 / std::min(rx, ry)) {
                    ASSERT_TRUE(IsBackground(p)) << c.w << "x" << c.h << " at " << x << "," << yTop;
                }
                if (d < 1.0 - 2.0 / std::min(rx, ry)) {
                    ASSERT_FALSE(IsBackground(p)) << c.w << "x" << c.h << " hole at " << x << "," << yTop;
                    ASSERT_EQ(p.a, 255) << c.w << "x" << c.h << " the opaque picture shows through at " << x << ","
                                        << yTop;
                    ++inside;
                }
            }
        }
        EXPECT_GT(inside, 0);
        const TBgra32& centre = out[size_t((c.h - 1 - c.h / 2) * c.w + c.w / 2)];
        EXPECT_TRUE(Near(centre, kMagenta)) << c.w << "x" << c.h;
    }
}

TEST_F(EndToEnd, AngleZeroAndFullTurnGiveTheSameBytes)
{
    for (const TCase& c : kCases) {
        const std::vector<TBgra32> zero = Run(c.w, c.h, c.horizontal, 0);
        const std::vector<TBgra32> full = Run(c.w, c.h, c.horizontal, 360);
        EXPECT_EQ(0, std::memcmp(zero.data(), full.data(), zero.size() * sizeof(TBgra32))) << c.w << "x" << c.h;
    }
}

// At angle 0 the picture comes out upright; the angle turns it clockwise:
// what lies in direction theta of the picture lands in direction
// theta - angle on screen.
TEST_F(EndToEnd, QuadrantsLandWhereTheAngleTurnsThem)
{
    auto quadrantColour = [](int degrees) {
        const int q = ((degrees % 360) + 360) % 360 / 90;  // 0: upper right, counter-clockwise
        return q == 0 ? kRed : q == 1 ? kGreen : q == 2 ? kBlue : kYellow;
    };
    for (const TCase& c : kCases) {
        for (int32_t angle : {0, 90, 180, 270}) {
            const std::vector<TBgra32> out = Run(c.w, c.h, c.horizontal, angle);
            const double rx = 0.4 * c.w, ry = 0.4 * c.h;
            for (int screen : {45, 135, 225, 315}) {
                const double a = screen * M_PI / 180.0;
                const auto x = int32_t(std::lround(c.w / 2.0 + 0.6 * rx * std::cos(a)));
                const auto yTop = int32_t(std::lround(c.h / 2.0 - 0.6 * ry * std::sin(a)));
                const TBgra32& p = out[size_t((c.h - 1 - yTop) * c.w + x)];
                EXPECT_TRUE(Near(p, quadrantColour(screen + angle)))
                    << c.w << "x" << c.h << " horizontal " << c.horizontal << " angle " << angle << " screen " << screen
                    << ": " << int(p.b) << "," << int(p.g) << "," << int(p.r);
            }
        }
    }
}

// What a fully transparent pixel's colour is must not matter: two pictures
// that differ only there give the same bytes, on every mapping path.
TEST_F(EndToEnd, HiddenColoursLeaveNoTrace)
{
    const int32_t w = 80, h = 60;
    std::mt19937 random(5);
    std::vector<TBgra32> picture(size_t(w * h));
    for (TBgra32& p : picture)
        p = {uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(random() % 3 == 0 ? 0 : random())};
    std::vector<TBgra32> other = picture;
    for (TBgra32& p : other)
        if (p.a == 0)
            p = {uint8_t(random()), uint8_t(random()), uint8_t(random()), 0};
    for (TMapPath path : {TMapPath::Reference, TMapPath::Parallel, TMapPath::ParallelPlain}) {
        engine_.mapPath = path;
        const std::vector<TBgra32> a = Run(picture, w, h, 1, 30);
        const std::vector<TBgra32> b = Run(other, w, h, 1, 30);
        EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(TBgra32)));
    }
}
