// Shapes made in one step from what users have: pictures with transparency,
// SVG files, drawings and scans, texts. Every input is made in the test.
#include "MakeShape.h"
#include "CentreChoice.h"
#include "CompileRefusal.h"
#include "ShapeChecks.h"
#include "imaging/JpegCodec.h"
#include "imaging/PngCodec.h"
#include "shapefiles/ShapeHoles.h"
#include "shapefiles/WpolyReader.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

// Fields run blue, green, red, alpha, so kDotRed's 255 in third place is red and kBluePen's 200 in
// first place is blue.
constexpr TBgra32 kPaper{255, 255, 255, 255};
constexpr TBgra32 kClear{255, 255, 255, 0};
constexpr TBgra32 kInk{0, 0, 0, 255};
constexpr TBgra32 kBluePen{200, 60, 30, 255};
constexpr TBgra32 kDotRed{0, 0, 255, 255};

// Signed distance to a figure, negative inside.
using TFigure = std::function<double(double x, double y)>;

// The distance to the middle less the radius: Disc(200, 150, 120) gives -120 at (200, 150) and 0
// at (320, 150). The captures are copies, so the figure can outlive the call.
TFigure Disc(double cx, double cy, double r)
{
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}

// A pen line of `width` along a circle, leaving out the angles (radians,
// 0 to the right, counted downwards on screen) from `gapFrom` to `gapTo`.
TFigure Ring(double cx, double cy, double r, double width, double gapFrom = 0, double gapTo = 0)
{
    // With both gap angles left at 0 no angle can lie strictly between them, so the circle is
    // whole.
    return [=](double x, double y) {
        const double a = std::atan2(y - cy, x - cx);
        // atan2 answers from -pi to pi; negative angles are moved up a full turn to compare with
        // the gap's. A gap must therefore run upwards within 0 to 2 pi and cannot straddle 0.
        const double angle = a < 0 ? a + 2 * std::numbers::pi : a;
        if (angle > gapFrom && angle < gapTo) {
            // Distance to the nearer end of the line.
            double best = 1e9;
            // Inside the gap the nearest ink is a round cap of half the width about either end, so
            // the bare paper is narrower than the gap's angles suggest, by one pen width.
            for (double end : {gapFrom, gapTo})
                best = std::min(best, std::hypot(x - cx - r * std::cos(end), y - cy - r * std::sin(end)) - width / 2);
            return best;
        }
        // Distance from the circle less half the pen: radius 180 and width 9 put ink from 175.5 to
        // 184.5.
        return std::abs(std::hypot(x - cx, y - cy) - r) - width / 2;
    };
}

// Painting and lighting change the pixels in place and return the canvas, so a picture is one
// chain ending in a save. Order counts: what is painted after Photograph() gets neither its
// shading nor its grain.
class TCanvas {
public:
    TCanvas(int32_t w, int32_t h, TBgra32 ground)
    {
        block_.allocate(w, h);
        std::fill(block_.data(), block_.data() + block_.pixelCount(), ground);
    }

    // Anti-aliased: a pixel is covered by how far inside its middle lies.
    TCanvas& Paint(const TFigure& figure, TBgra32 colour)
    {
        ForEach([&](int32_t x, int32_t y, TBgra32& p) {
            // The half pixel centres the soft edge on the outline: distance 0 covers half, -0.5 or
            // deeper covers fully, 0.5 or farther leaves the pixel as it was.
            const double cover = std::clamp(0.5 - figure(x, y), 0.0, 1.0);
            auto mix = [cover](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + cover * (b - a))); };
            // Alpha only ever rises. Opaque paper stays at 255, while on kClear it follows the
            // cover, so a pixel half covered by ink gets 128 and the silhouette has a soft edge in
            // its transparency too.
            p = {mix(p.b, colour.b), mix(p.g, colour.g), mix(p.r, colour.r), std::max(p.a, mix(0, colour.a))};
        });
        return *this;
    }

    // A phone photo's light: darker towards one corner, and grain.
    TCanvas& Photograph()
    {
        // A fixed seed, set anew in each call, gives the same grain in every run, so a failure can
        // be repeated.
        uint32_t seed = 12345;
        ForEach([&](int32_t x, int32_t y, TBgra32& p) {
            // The factor falls from 0.95 at (0, 0) to nearly 0.60 at the opposite corner, so white
            // paper there is about 153 before grain.
            const double light = 0.95 - 0.35 * (x + y) / double(block_.width() + block_.height());
            seed = seed * 1103515245u + 12345u;
            // The generator's higher bits are used, as its low bits repeat after short periods.
            // The remainder 0 to 24 becomes -12 to 12, and one value serves all three colours, so
            // the grain is grey.
            const double grain = double((seed >> 16) % 25) - 12.0;
            // Clamping must come before the cast: ink at 0 with grain -12 would be negative, and
            // converting an out-of-range double to uint8_t is undefined.
            auto shade = [&](uint8_t c) { return uint8_t(std::clamp(c * light + grain, 0.0, 255.0)); };
            p = {shade(p.b), shade(p.g), shade(p.r), p.a};
        });
        return *this;
    }

    // EXPECT rather than ASSERT here and in SaveJpeg, since ASSERT returns without a value and
    // cannot stand in a function that returns a path.
    std::filesystem::path SavePng(const TTempDir& dir, const std::string& name) const
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(EncodePng(block_.data(), block_.width(), block_.height(), bytes));
        return dir.Write(name, bytes);
    }
    // JPEG has no transparency, so this suits canvases begun on opaque paper.
    std::filesystem::path SaveJpeg(const TTempDir& dir, const std::string& name) const
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(EncodeJpeg(block_.data(), block_.width(), block_.height(), bytes));
        return dir.Write(name, bytes);
    }

private:
    // Visits the pixels row by row from y = 0. Photograph() relies on this fixed order, because
    // its random state advances once per pixel.
    void ForEach(const std::function<void(int32_t, int32_t, TBgra32&)>& f)
    {
        for (int32_t y = 0; y < block_.height(); ++y)
            for (int32_t x = 0; x < block_.width(); ++x)
                f(x, y, block_.row(block_.height() - 1 - y)[x]);
    }

    // Rows are addressed in reverse: y = 0 of the figures is the block's last row. ForEach does
    // the turning, so figures can count y downwards.
    TPixelBlock block_;
};

std::filesystem::path SaveText(const TTempDir& dir, const std::string& name, const std::string& text)
{
    return dir.Write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// The outer edge's mean distance from a point and how far it strays from it.
void ExpectRound(const TPolygon& outline, TVec2 centre, double radius, double tolerance)
{
    // Each vertex is held to the tolerance by itself. ASSERT leaves only this helper at the first
    // stray vertex, which spares a long outline a flood of messages; the calling test goes on.
    for (TVec2 p : outline)
        ASSERT_NEAR(Distance(p, centre), radius, tolerance);
}

// What one input should lead to. With a refusal set, the other fields are not looked at. Otherwise
// the counts are compared even when left at 0, while an empty note or an unset circle skips its
// check.
struct TExpected {
    std::string refusal;  // part of the message; empty when a shape is made
    size_t holes = 0;
    size_t leftOut = 0;
    std::string note;  // part of one of the notes
    std::optional<TVec2> roundAbout;  // the outer edge is a circle round this...
    double radius = 0.0;              // ...of this radius (input pixels)

    // The setters return a reference to the object they are called on, which for Made() is a
    // temporary; it must be copied within the same expression, as the table's rows do.
    TExpected& Holes(size_t n) { holes = n; return *this; }
    TExpected& LeftOut(size_t n) { leftOut = n; return *this; }
    TExpected& Note(std::string text) { note = std::move(text); return *this; }
    TExpected& Round(TVec2 centre, double r) { roundAbout = centre; radius = r; return *this; }
};

TExpected Made() { return TExpected{}; }
TExpected Refused(std::string message)
{
    TExpected e;
    e.refusal = std::move(message);
    return e;
}

// The input is held as a function rather than a path, since the directory it is written to exists
// only once the case runs.
struct TInputCase {
    std::string name;
    std::function<TShapeSource(const TTempDir&)> make;
    TExpected expected;
};

std::vector<TInputCase> InputCases()
{
    // Turns a function that writes a file into one that gives a source with only the path filled
    // in; `text` below fills the text and font instead and ignores the directory.
    auto file = [](std::function<std::filesystem::path(const TTempDir&)> f) {
        return [f](const TTempDir& dir) { return TShapeSource{f(dir), {}, {}}; };
    };
    auto text = [](std::string t, std::string font = {}) {
        return [t, font](const TTempDir&) { return TShapeSource{{}, t, font}; };
    };
    return {
        {"alpha silhouette",
         file([](const TTempDir& d) { return TCanvas(400, 300, kClear).Paint(Disc(200, 150, 120), kInk).SavePng(d, "a.png"); }),
         Made().Round(TVec2{200, 150}, 120)},
        {"SVG with a hole",
         file([](const TTempDir& d) {
             // Under the even-odd rule the inner square, 60 to 140, is crossed into a second time
             // and so is empty, whichever way its path runs.
             return SaveText(d, "ring.svg",
                             "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
                             "<path fill-rule='evenodd' d='M10,10 H190 V190 H10 Z M60,60 V140 H140 V60 Z'/></svg>");
         }),
         Made().Holes(1)},
        {"filled drawing",
         file([](const TTempDir& d) { return TCanvas(500, 500, kPaper).Paint(Disc(250, 250, 180), kInk).SavePng(d, "f.png"); }),
         Made().Round(TVec2{250, 250}, 180)},
        {"outlined drawing",
         file([](const TTempDir& d) {
             // The ink's edges lie 4.5 pixels either side of radius 180. With the test's tolerance
             // of 1.5 neither edge would pass, only the middle of the line.
             return TCanvas(500, 500, kPaper).Paint(Ring(250, 250, 180, 9), kInk).SavePng(d, "o.png");
         }),
         Made().Note("middle of its stroke").Round(TVec2{250, 250}, 180)},
        {"thick marker outline",
         file([](const TTempDir& d) {
             // Twice as wide: the edges are at 191 and 209, so 200 again proves that the middle
             // was followed.
             return TCanvas(500, 500, kPaper).Paint(Ring(250, 250, 200, 18), kInk).SavePng(d, "m.png");
         }),
         Made().Note("middle of its stroke").Round(TVec2{250, 250}, 200)},
        {"JPEG photo, blue pen",
         file([](const TTempDir& d) {
             // Combines coloured ink, uneven light, grain and lossy storage. The pen's edges at
             // 257 and 263 are still outside the tolerance about 260.
             return TCanvas(900, 700, kPaper).Paint(Ring(450, 350, 260, 6), kBluePen).Photograph().SaveJpeg(d, "s.jpg");
         }),
         Made().Round(TVec2{450, 350}, 260)},
        {"small gap closed",
         file([](const TTempDir& d) {
             // 0.036 radians at radius 220 is about 7.9 pixels, and the round ends take 5 of them,
             // leaving about 3 bare. The gap is at the circle's right, x near 520, hence the "(52"
             // in the note.
             return TCanvas(600, 600, kPaper).Paint(Ring(300, 300, 220, 5, 0.0, 0.036), kInk).SavePng(d, "g.png");
         }),
         Made().Note("closed a small gap in the line at (52")},
        {"gap too wide",
         file([](const TTempDir& d) {
             // Here the ends are about 77 pixels apart with some 72 bare.
             return TCanvas(600, 600, kPaper).Paint(Ring(300, 300, 220, 5, 1.4, 1.75), kInk).SavePng(d, "w.png");
         }),
         Refused("the line is not closed")},
        {"several pieces",
         file([](const TTempDir& d) {
             // The discs' centres are about 297 pixels apart and their radii add up to 210, so
             // they are separate. The larger is kept and the smaller counts as left out.
             return TCanvas(600, 400, kPaper).Paint(Disc(200, 200, 150), kInk).Paint(Disc(480, 300, 60), kInk).SavePng(d, "p.png");
         }),
         Made().LeftOut(1).Round(TVec2{200, 200}, 150)},
        {"text with a hole", text("O"), Made().Holes(1)},
        {"text without holes", text("I"), Made()},
        {"text in two pieces", text("i"), Made().LeftOut(1)},
        {"blank paper", file([](const TTempDir& d) { return TCanvas(300, 300, kPaper).Photograph().SaveJpeg(d, "b.jpg"); }),
         Refused("blank")},
        {"marks too light for ink",
         file([](const TTempDir& d) {
             // Given as blue, green, red; the message names the same values in the order red,
             // green, blue.
             return TCanvas(400, 400, kPaper).Paint(Disc(200, 200, 120), TBgra32{80, 240, 250, 255}).SavePng(d, "y.png");
         }),
         Refused("too light to count as ink (red 250, green 240, blue 80)")},
        {"two red dots",
         file([](const TTempDir& d) {
             // Both dots lie inside the ring, so either could be the centre, and a refusal is
             // wanted rather than a pick.
             return TCanvas(500, 500, kPaper).Paint(Ring(250, 250, 200, 6), kInk).Paint(Disc(200, 250, 3), kDotRed)
                 .Paint(Disc(300, 250, 3), kDotRed).SavePng(d, "r.png");
         }),
         Refused("keep only the one that marks the centre")},
        {"not an SVG file", file([](const TTempDir& d) { return SaveText(d, "x.svg", "<svg nonsense"); }),
         Refused("not an SVG drawing")},
        {"unknown font", text("A", "No Such Font Family"), Refused("no installed font is called")},
        {"letter the font lacks", text("\xE4\xB8\xAD"), Refused("has no \"\xE4\xB8\xAD\"")},
    };
}

TEST(MakeShape, EachKindOfInputGivesItsShapeOrSaysWhatToDo)
{
    for (const TInputCase& c : InputCases()) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so that an output found below can only come from this
        // case.
        const TTempDir dir;
        const TShapeSource source = c.make(dir);
        const std::filesystem::path output = dir / "made.wshp";
        const TMadeShape made = MakeShapeFile(source, std::nullopt, output);
        const TExpected& want = c.expected;
        if (!want.refusal.empty()) {
            EXPECT_FALSE(made.status);
            EXPECT_NE(made.status.message.find(want.refusal), std::string::npos) << made.status.message;
            // A refusal must leave no output behind.
            EXPECT_FALSE(std::filesystem::exists(output));
            continue;
        }
        // A failure here ends the whole test, not just this case, because the checks below need a
        // made shape.
        ASSERT_TRUE(made.status) << made.status.detail << " / " << made.status.message;
        EXPECT_TRUE(std::filesystem::exists(output));
        EXPECT_EQ(made.found.holes.size(), want.holes);
        // The holes are counted twice: as found in the input, and as read back from the compiled
        // bytes, so that losing them while compiling would show.
        std::vector<std::vector<TPointF>> stored;
        EXPECT_TRUE(ReadShapeHoles(made.compiled.bytes, stored));
        EXPECT_EQ(stored.size(), want.holes);
        EXPECT_EQ(made.found.leftOut.size(), want.leftOut);
        if (!want.note.empty()) {
            const auto& notes = made.found.notes;
            EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                                    [&](const std::string& n) { return n.find(want.note) != std::string::npos; }))
                << (notes.empty() ? "no notes" : notes.front());
        }
        // The outline is compared in the input's own pixels, not in the design square's units.
        if (want.roundAbout)
            ExpectRound(made.found.outer, *want.roundAbout, want.radius, 1.5);
    }
}

TEST(MakeShape, TheGapTooWideIsPlacedAtTheEndsOfTheLine)
{
    const TTempDir dir;
    const auto input = TCanvas(600, 600, kPaper).Paint(Ring(300, 300, 220, 5, 1.4, 1.75), kInk).SavePng(dir, "w.png");
    const TFoundShape found = FindShape({input, {}, {}});
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0, gap = 0;
    // sscanf returns how many numbers it read, so 5 means that the wording matched up to the last
    // one.
    ASSERT_EQ(std::sscanf(found.status.message.c_str(),
                          "the line is not closed: there is a gap of about %d pixels between (%d, %d) and (%d, %d)",
                          &gap, &x0, &y0, &x1, &y1),
              5)
        << found.status.message;
    // The line's ends lie at 1.4 and 1.75 radians on the circle, 77 pixels apart.
    const TVec2 a{300 + 220 * std::cos(1.4), 300 + 220 * std::sin(1.4)};
    const TVec2 b{300 + 220 * std::cos(1.75), 300 + 220 * std::sin(1.75)};
    const TVec2 p{double(x0), double(y0)}, q{double(x1), double(y1)};
    // The message may name the ends in either order, so the better of the two pairings counts. The
    // limit of 16 is for both errors together.
    EXPECT_LT(std::min(Distance(p, a) + Distance(q, b), Distance(p, b) + Distance(q, a)), 16.0);
    EXPECT_NEAR(gap, Distance(a, b), 10.0);
}

TEST(MakeShape, ARedDotOrAGivenCentreDecides)
{
    const TTempDir dir;
    // The dot is about 86 pixels from the ring's middle, so a centre chosen without regard to it
    // would hardly pass for it.
    const auto input = TCanvas(500, 500, kPaper).Paint(Ring(250, 250, 200, 6), kInk).Paint(Disc(180, 300, 3), kDotRed)
                           .SavePng(dir, "dot.png");
    const TFoundShape found = FindShape({input, {}, {}});
    ASSERT_TRUE(found.status) << found.status.message;
    EXPECT_TRUE(found.centreMarked);
    EXPECT_NEAR(found.centre.x, 180, 1.0);
    EXPECT_NEAR(found.centre.y, 300, 1.0);
    // The dot is no hole and no piece.
    EXPECT_TRUE(found.holes.empty());
    EXPECT_TRUE(found.leftOut.empty());

    // A given centre takes the place of the marked one: (300, 200) is about 71 pixels from the
    // ring's middle and accepted, while (20, 20) is about 325 away, beyond the radius of 200.
    const TCompileResult given = CompileFoundShape(found, {300, 200});
    EXPECT_TRUE(given.status) << given.status.detail;
    const TCompileResult outside = CompileFoundShape(found, {20, 20});
    EXPECT_FALSE(outside.status);
    EXPECT_NE(outside.status.message.find("(20, 20) is not inside the shape"), std::string::npos);
}

// A centre the user gives decides; where it is refused, the refusal says
// where a centre works.
// An L whose inner corner the picture cannot follow from a centre in its
// upright along the quick plans alone (as the SVG below is fitted into the
// design square).
const TPolygon kLetterL{{20, 20}, {87.2, 20}, {87.2, 512.8}, {580, 512.8}, {580, 580}, {20, 580}};
constexpr TVec2 kCentreInUpright{70.4, 300};
// The fit maps 50 to 550 onto 20 to 580, a scale of 1.12: 110 becomes 60 * 1.12 + 20 = 87.2, and
// 490 becomes 512.8, as in kLetterL.
const char* const kLetterLSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\">"
                                "<path d=\"M 50 50 L 110 50 L 110 490 L 550 490 L 550 550 L 50 550 Z\"/></svg>";

TEST(MakeShape, ARefusedCentreIsToldWhereACentreWorks)
{
    TCompileOptions quick;
    quick.plans = TPlans::AlongRays;
    // The failure is handed in ready-made, so only the added advice is tested. The identity
    // mapping keeps the advised place in kLetterL's units, where it can be compared with the
    // chosen centre.
    const TStatus refused = WithCentreThatWorks(TStatus::Failure("refused", "the part near (1, 2) is too narrow"),
                                                kCentreInUpright, kLetterL, {}, quick, [](TVec2 p) { return p; });
    ASSERT_FALSE(refused);
    const std::string told = "with the centre at (";
    const size_t at = refused.detail.find(told);
    ASSERT_NE(at, std::string::npos) << refused.detail;
    TVec2 works;
    // Reading starts just past the opening bracket, and both coordinates must be there.
    ASSERT_EQ(std::sscanf(refused.detail.c_str() + at + told.size(), "%lf, %lf", &works.x, &works.y), 2);
    // The centre the shape chooses for itself.
    std::vector<TVec2> chosen;
    ASSERT_TRUE(ChooseCentres(kLetterL, chosen));
    EXPECT_LT(Distance(works, chosen.front()), 1.0) << works.x << ", " << works.y;
}

// The corner's tip is filled for the picture and masked, so the shape keeps
// its edge and the user is told: made in one step from the SVG, and
// compiled from a drawing's outline with its red dot.
TEST(MakeShape, ANotchTooTightForThePictureIsMaskedAndTold)
{
    const TTempDir dir;
    const TFoundShape found = FindShape({SaveText(dir, "l.svg", kLetterLSvg), {}, {}});
    ASSERT_TRUE(found.status) << found.status.detail;
    TCompileOptions quick;
    quick.plans = TPlans::AlongRays;
    // The same outline and centre as a drawing's.
    constexpr TVec2 kCentre{95, 300};
    TWpoly drawing;
    drawing.centre = {found.fit.ToDesign(kCentre).x, found.fit.ToDesign(kCentre).y};
    for (TVec2 p : found.designOuter)
        drawing.outline.push_back({p.x, p.y});
    const struct {
        const char* name;
        TCompileResult made;
    } cases[] = {
        {"svg", CompileFoundShape(found, kCentre, {}, quick)},
        {"wpoly", CompileWpoly(drawing, quick)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.made.status) << c.made.status.detail;
        ASSERT_EQ(c.made.notes.size(), 1u);
        EXPECT_NE(c.made.notes[0].find("notches"), std::string::npos) << c.made.notes[0];
        std::vector<std::vector<TPointF>> masks;
        ASSERT_TRUE(ReadShapeHoles(c.made.bytes, masks));
        ASSERT_FALSE(masks.empty());
        const auto masked = [&](TVec2 svg) {
            const TVec2 p = found.fit.ToDesign(svg);
            return std::any_of(masks.begin(), masks.end(), [&](const std::vector<TPointF>& mask) {
                TPolygon ring;
                for (const TPointF& q : mask)
                    ring.push_back({q.x, q.y});
                return PointInPolygon(ring, p);
            });
        };
        EXPECT_TRUE(masked({111, 489}));   // in the corner, outside the L
        EXPECT_FALSE(masked({109, 491}));  // inside the L, by the corner
        EXPECT_FALSE(masked({300, 300}));  // far from the corner
        EXPECT_FALSE(masked({80, 300}));
    }
}

// The notches where an m's arches leave its stems can be followed, but the
// picture is squeezed round their tips: masked, they let it spread.
TEST(MakeShape, NotchTipsThatSqueezeThePictureAreMasked)
{
    const TFoundShape found = FindShape({{}, "m", {}});
    ASSERT_TRUE(found.status) << found.status.detail;
    const TCompileResult made = CompileFoundShape(found, found.centre);
    ASSERT_TRUE(made.status) << made.status.detail;
    std::vector<std::vector<TPointF>> masks;
    ASSERT_TRUE(ReadShapeHoles(made.bytes, masks));
    EXPECT_FALSE(masks.empty());
    EXPECT_GE(made.report.spread.areaLog2P01, kAreaLog2P01Target);
}

TEST(MakeShape, AStageThatSaysStopEndsTheRunWithNothingMade)
{
    const TFoundShape found = FindShape({{}, "O", {}});
    ASSERT_TRUE(found.status);
    // Stopping at kDone is tried as well: even then the bytes must not be handed out.
    for (TMakeStage stop : {TMakeStage::kChecking, TMakeStage::kCompiling, TMakeStage::kDone}) {
        std::vector<TMakeStage> seen;
        const TCompileResult result = CompileFoundShape(found, found.centre, [&](TMakeStage stage) {
            // The stage is noted before the answer is given, so the last one seen is the one that
            // said stop, and any stage reported after it would show.
            seen.push_back(stage);
            return stage != stop;
        });
        EXPECT_FALSE(result.status);
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_EQ(seen.back(), stop);
    }
}

// The compiler names places in its 600 by 600 square; the user is told them
// in the picture's own pixels, in any language, other brackets untouched.
TEST(MakeShape, ARefusalNamesPlacesInTheInputsPixels)
{
    // Halves both axes but shifts only x, so swapped axes or a lost shift would show: (300, 200)
    // becomes (140, 100).
    const auto halved = [](TVec2 p) { return TVec2{p.x / 2.0 - 10.0, p.y / 2.0}; };
    // The rows cover plain text, text outside ASCII, two places with a negative number, and
    // brackets to leave alone: words, a pair without a space after the comma, a pair that is not
    // all numbers, and a bracket that ends the text.
    const struct {
        const char* compiled;
        const char* told;
    } cases[] = {
        {"the part of the outline near (300, 200) is too narrow", "the part of the outline near (140, 100) is too narrow"},
        {"\xE8\xBD\xAE\xE5\xBB\x93\xE5\x9C\xA8 (40, 600) \xE9\x99\x84\xE8\xBF\x91",
         "\xE8\xBD\xAE\xE5\xBB\x93\xE5\x9C\xA8 (10, 300) \xE9\x99\x84\xE8\xBF\x91"},
        {"between (20, -4) and (60, 8).", "between (0, -2) and (20, 4)."},
        {"a curve (as drawn) at (12,34) or (5, x) or (", "a curve (as drawn) at (12,34) or (5, x) or ("},
    };
    for (const auto& c : cases) {
        // The same text goes in as message and detail, since the places must be moved in both.
        const TStatus moved = WithPlacesMoved(TStatus::Failure(c.compiled, c.compiled), halved);
        EXPECT_EQ(moved.detail, c.told);
        EXPECT_EQ(moved.message, c.told);
    }
}

}  // namespace

// The holes are stored after the levels, and the file stays within the
// size the caller allows, holes included: the levels along the rays (an
// A's legs want them) are made coarser.
TEST(MakeShape, HolesCountAgainstTheFileSize)
{
    const TFoundShape found = FindShape({{}, "A", {}});
    ASSERT_TRUE(found.status) << found.status.detail;
    ASSERT_FALSE(found.designHoles.empty());
    const TCompileResult roomy = CompileFoundShape(found, found.centre);
    ASSERT_TRUE(roomy.status) << roomy.status.detail;
    const size_t holeBytes = size_t(ShapeHolesBytes(RingsOf(found.designHoles)));
    // Room for these levels, but not for their holes too.
    TCompileOptions tight;
    tight.largestFileBytes = roomy.bytes.size() - holeBytes / 2;
    const TCompileResult made = CompileFoundShape(found, found.centre, {}, tight);
    ASSERT_TRUE(made.status) << made.status.detail;
    std::vector<std::vector<TPointF>> holes;
    ASSERT_TRUE(ReadShapeHoles(made.bytes, holes));
    EXPECT_EQ(holes.size(), found.designHoles.size());
    EXPECT_LE(made.bytes.size(), tight.largestFileBytes);
}
