// The batch run over folders of drawings made in the test, with a sleeper that
// does not sleep and fixed seeds.
#include "BatchMessages.h"
#include "BatchRun.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDrawing.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr uint32_t kSeed = 1000;

// A closed circle round the middle with a 5 by 5 red dot whose top-left pixel is (dotX, dotY).
TTestDrawing CircleDrawing(int32_t dotX = 300, int32_t dotY = 300)
{
    TTestDrawing drawing;
    drawing.Circle(300, 300, 200);
    drawing.Block(dotX, dotY, 5);
    return drawing;
}

// What the tests read back from an outline file. It stays at zeros when the file is missing or
// shorter than its 52 byte header.
struct TWpolyFile {
    size_t size = 0;
    double centreX = 0, centreY = 0;
    uint32_t vertices = 0;
    std::vector<std::pair<double, double>> points;
};

TWpolyFile ReadWpoly(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), {}};
    TWpolyFile file;
    file.size = b.size();
    if (b.size() < 52)
        return file;
    // Builds a little-endian value from its highest byte down, whatever the byte order of the
    // machine.
    auto u64 = [&](size_t at) {
        uint64_t v = 0;
        for (int i = 7; i >= 0; --i)
            v = v << 8 | b[at + size_t(i)];
        return v;
    };
    file.centreX = std::bit_cast<double>(u64(32));
    file.centreY = std::bit_cast<double>(u64(40));
    file.vertices = uint32_t(u64(48));
    // Runs to the end of the file and not to the stored count, so the points show what was really
    // written.
    for (size_t at = 52; at + 16 <= b.size(); at += 16)
        file.points.push_back({std::bit_cast<double>(u64(at)), std::bit_cast<double>(u64(at + 8))});
    return file;
}

// Each test gets its own folder, and the environment's callbacks collect what the run reports:
// messages_ holds what was shown, traced_ the drawings with their outline files. A test that runs
// the batch more than once must clear messages_ in between, or OnlyMessage counts the earlier
// ones.
class BatchRunTest : public testing::Test {
protected:
    void Save(const std::string& relative, const TTestDrawing& drawing, int bits = 24)
    {
        // The ASSERT below leaves only this helper, not the test that called it.
        fs::create_directories((root_ / relative).parent_path());
        ASSERT_TRUE(drawing.SaveBmp(root_ / relative, bits));
    }

    TBatchEnvironment Environment(uint32_t seed = kSeed)
    {
        // The callbacks hold `this`, so an environment must not outlive its test.
        TBatchEnvironment environment;
        environment.show = [this](const TBatchMessage& m) { messages_.push_back(m); };
        environment.seeds = CountingSeeds(seed);
        environment.afterWrite = [this](const TTracedDrawing& traced) {
            // Relative paths keep the expected values free of the temporary folder's name.
            traced_.push_back({traced.drawing.lexically_relative(root_).string(),
                               traced.wpoly.lexically_relative(root_).string()});
            return TStatus::Success();
        };
        return environment;
    }

    bool Run(const TBatchEnvironment& environment) { return Run(root_, environment); }
    bool Run(const fs::path& folder, const TBatchEnvironment& environment)
    {
        return GenerateWpolyFiles(folder, doc_, scanner_, environment);
    }

    // The one message the run showed.
    TBatchMessage OnlyMessage() const
    {
        // This check does not stop the test, so an empty list has to give a blank message; back()
        // on it would be undefined.
        EXPECT_EQ(messages_.size(), 1u);
        return messages_.empty() ? TBatchMessage{} : messages_.back();
    }

    std::string Full(const std::string& relative) const { return (root_ / relative).string(); }

    TTempDir dir_;
    // Bound to a path inside dir_, so dir_ has to be declared first.
    const fs::path& root_ = dir_.path();
    TOutlineDoc doc_;
    TDirScanner scanner_;
    std::vector<TBatchMessage> messages_;
    std::vector<std::pair<std::string, std::string>> traced_;
};

TEST_F(BatchRunTest, MissingFolderAsksForOne)
{
    for (const fs::path& folder : {fs::path(), root_ / "deleted"}) {
        messages_.clear();
        EXPECT_FALSE(Run(folder, Environment()));
        const TBatchMessage m = OnlyMessage();
        EXPECT_EQ(m.text, "Choose the folder of the drawings first.");
        EXPECT_EQ(m.box, TMessageBox::Standard);
    }
}

TEST_F(BatchRunTest, FolderWithoutDrawings)
{
    // Four things that must not count as drawings: another extension, a folder with a drawing's
    // name, a link back to the folder itself and a hidden file.
    std::ofstream(root_ / "a.png") << "png";
    fs::create_directories(root_ / "x.bmp");
    fs::create_directory_symlink(".", root_ / "loop");
    std::ofstream(root_ / ".hidden.bmp") << "not a picture";
    EXPECT_FALSE(Run(Environment()));
    const TBatchMessage m = OnlyMessage();
    EXPECT_EQ(m.text, "The folder holds no .bmp files.");
    EXPECT_EQ(m.box, TMessageBox::Standard);
}

TEST_F(BatchRunTest, WritesEveryDrawingBesideItAndCountsThem)
{
    Save("Heart.BMP", CircleDrawing(320, 280), 32);
    // The folder's name ends in .bmp as well: it has to be searched, not taken for a drawing.
    Save("x.bmp/Square.Bmp", [] {
        TTestDrawing d;
        d.Polygon({{100, 120}, {480, 120}, {480, 500}, {100, 500}});
        d.Block(200, 200, 5);
        return d;
    }());
    // Only the Latin letter of this name has a lower case, so the outline is expected as u形.wpoly.
    Save("子目录/U形.BMP", [] {
        TTestDrawing d;
        d.Polygon({{80, 80}, {520, 80}, {520, 520}, {380, 520}, {380, 200}, {220, 200}, {220, 520}, {80, 520}});
        d.Block(450, 400, 5);
        return d;
    }());
    std::ofstream(root_ / "notes.png") << "png";
    std::ofstream(root_ / ".hidden.bmp") << "not a picture";
    // A run that followed this link would meet the same drawings again, and the count of 3 would
    // be wrong.
    fs::create_directory_symlink(".", root_ / "loop");

    ASSERT_TRUE(Run(Environment()));
    const TBatchMessage m = OnlyMessage();
    EXPECT_EQ(m.text, "3 .wpoly outline files written.");
    EXPECT_EQ(m.box, TMessageBox::Standard);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The comparison covers the order too: the drawings are traced by path, and the hook is called
    // once for each.
    EXPECT_EQ(traced_, (Pairs{{"Heart.BMP", "heart.wpoly"},
                              {"x.bmp/Square.Bmp", "x.bmp/square.wpoly"},
                              {"子目录/U形.BMP", "子目录/u形.wpoly"}}));

    const TWpolyFile heart = ReadWpoly(root_ / "heart.wpoly");
    // The dot starts at 320 and is 5 pixels wide, so it covers 320 to 324 and its centre is 322.
    EXPECT_EQ(heart.centreX, 322);
    EXPECT_EQ(heart.centreY, 282);
    EXPECT_GE(heart.vertices, 3u);
    EXPECT_EQ(heart.size, 52 + 16 * size_t(heart.vertices));
    EXPECT_EQ(ReadWpoly(root_ / "子目录/u形.wpoly").centreX, 452);
    EXPECT_EQ(ReadWpoly(root_ / "x.bmp/square.wpoly").centreY, 202);

    // The document keeps the last drawing.
    ASSERT_EQ(doc_.layers.size(), 1u);
    EXPECT_EQ(doc_.layers[0]->name, "Back");
    // The U shape comes last in the order above; its dot from (450, 400) has its centre at (452,
    // 402).
    EXPECT_EQ(doc_.centre, (TOutlinePoint{452, 402}));
}

TEST_F(BatchRunTest, EachFailedCheckStopsWithItsMessage)
{
    TTestDrawing blueDot = CircleDrawing();
    // A single blue pixel, far from curve and dot, is enough to fail the colour check.
    blueDot.Set(10, 10, TBgra32{200, 10, 10, 255});
    TTestDrawing noDot;
    noDot.Circle(300, 300, 200);
    TTestDrawing noCurve;
    noCurve.Block(300, 300, 5);
    const struct {
        const char* what;
        TTestDrawing drawing;
        const char* pattern;
    } cases[] = {
        {"colours", std::move(blueDot), kBadColoursPattern},
        {"no curve", std::move(noCurve), kNoCurvePattern},
        {"no dot", std::move(noDot), kNoCentrePattern},
        {"dot outside", CircleDrawing(560, 20), kCentreOutsidePattern},
    };
    for (const auto& c : cases) {
        messages_.clear();
        // Removes what the case before left, so an outline file found below could only come from
        // this run.
        fs::remove_all(root_ / "d");
        Save("d/Drawing.bmp", c.drawing);
        EXPECT_FALSE(Run(Environment())) << c.what;
        const TBatchMessage m = OnlyMessage();
        EXPECT_EQ(m.text, FillMessage(c.pattern, Full("d/Drawing.bmp"))) << c.what;
        EXPECT_EQ(m.box, TMessageBox::Prompt) << c.what;
        // The name is looked up in lower case, as the run would have written it.
        EXPECT_FALSE(fs::exists(root_ / "d/drawing.wpoly")) << c.what;
    }
}

TEST(BatchMessages, PathsAreNeverFormats)
{
    // The path holds format signs on purpose: they must come out unchanged, which fails if the
    // path is ever used as a format.
    const std::string text = FillMessage(kCentreOutsidePattern, "/d/100%s %d.bmp");
    EXPECT_EQ(text, "The red centre dot of the picture /d/100%s %d.bmp is not inside the closed curve.");
    EXPECT_EQ(FinalCountMessage(1), "1 .wpoly outline file written.");
    EXPECT_EQ(FinalCountMessage(12, 12), "12 .wpoly outline files and 12 .wshp shapes written.");
}

// The loader's message names the rule the file broke.
TEST_F(BatchRunTest, DrawingThatDoesNotLoadSaysWhy)
{
    // Each case starts from a valid drawing and overwrites two bytes, so that just one rule is
    // broken. The offsets 22 and 28 are the height and the bits per pixel in a BMP header.
    const struct {
        const char* what;
        size_t patchAt;  // 0: no patch
        uint16_t value;
        std::string reason;
    } cases[] = {
        {"600 by 601", 22, 601, "600 by 601 pixels, must be 600 by 600"},
        {"8 bits", 28, 8, "8 bits per pixel, must be 24 or 32"},
        {"not a BMP", 0, 0, "not a BMP file"},
    };
    for (const auto& c : cases) {
        messages_.clear();
        fs::remove_all(root_ / "d");
        Save("d/x.bmp", CircleDrawing());
        {
            std::fstream file(root_ / "d/x.bmp", std::ios::in | std::ios::out | std::ios::binary);
            // The last case has no patch and writes at offset 0, over the "BM" signature.
            file.seekp(std::streamoff(c.patchAt));
            if (c.patchAt)
                file.write(reinterpret_cast<const char*>(&c.value), 2);
            else
                file.write("PK", 2);
        }
        EXPECT_FALSE(Run(Environment())) << c.what;
        const std::string path = Full("d/x.bmp");
        EXPECT_EQ(OnlyMessage().text, "Cannot load the picture " + path + ": " + c.reason + ".")
            << c.what;
        // A drawing that fails to load must leave no layer in the document.
        EXPECT_TRUE(doc_.layers.empty()) << c.what;
    }
}

TEST_F(BatchRunTest, NamesThatMeetWhenLoweredStopTheRun)
{
    // This name clashes with nothing, yet it must not be traced either, as the check covers the
    // whole list before any work starts.
    Save("a.bmp", CircleDrawing());
    Save("Heart.BMP", CircleDrawing());
    Save("heart.bmp", CircleDrawing());
    EXPECT_FALSE(Run(Environment()));
    const TBatchMessage m = OnlyMessage();
    EXPECT_EQ(m.text, "The pictures " + Full("Heart.BMP") + " and " +
                          Full("heart.bmp") + " would both write the outline file " + Full("heart.wpoly") +
                          ": rename one of them.");
    EXPECT_TRUE(traced_.empty()) << "nothing is traced before the names are checked";
}

TEST_F(BatchRunTest, FinalCountAlsoCountsShapes)
{
    Save("a.bmp", CircleDrawing());
    TBatchEnvironment environment = Environment();
    // The fixture's hook makes no shape; it is this flag that brings shapes into the final count.
    environment.makesShapes = true;
    ASSERT_TRUE(Run(environment));
    EXPECT_EQ(OnlyMessage().text, FinalCountMessage(1, 1));
}

using TPath = std::vector<std::pair<double, double>>;

// A closed curve given by its radius at each whole degree. The first point is not repeated at the
// end: DistanceToPath joins the last point to it.
TPath Polar(double cx, double cy, const std::function<double(double)>& r)
{
    TPath path;
    for (int i = 0; i < 360; ++i) {
        const double t = 2 * M_PI * i / 360;
        path.push_back({cx + r(t) * std::cos(t), cy + r(t) * std::sin(t)});
    }
    return path;
}

// Splits each side of a polygon into 40 steps. k stops at 39 because the end corner is the first
// point of the next side, and the modulo leads the last side back to the start.
TPath Corners(const TPath& corners)
{
    TPath path;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto [ax, ay] = corners[i];
        const auto [bx, by] = corners[(i + 1) % corners.size()];
        for (int k = 0; k < 40; ++k)
            path.push_back({ax + (bx - ax) * k / 40, ay + (by - ay) * k / 40});
    }
    return path;
}

// The shortest distance to a closed path, over all its segments. The projection t is clamped to
// the segment: for (0, 0) to (10, 0) and the point (13, 4), t = 1.3 becomes 1 and the distance is
// hypot(3, 4) = 5. A segment without length counts as a point, which avoids dividing by zero.
double DistanceToPath(std::pair<double, double> p, const TPath& path)
{
    double best = 1e9;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto [ax, ay] = path[i];
        const auto [bx, by] = path[(i + 1) % path.size()];
        const double vx = bx - ax, vy = by - ay, length2 = vx * vx + vy * vy;
        const double t = length2 > 0 ? std::clamp(((p.first - ax) * vx + (p.second - ay) * vy) / length2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(p.first - ax - t * vx, p.second - ay - t * vy));
    }
    return best;
}

// Drawings as paint programs make them, anywhere in the picture, with every
// seed: every vertex within 2 pixels of the middle of the stroke.
TEST_F(BatchRunTest, StrokesOfEveryWidthTraceWithEverySeed)
{
    // The shapes lie off the middle as well as on it, and two of them bend inward: the bean's
    // radius falls from 216 to 104, and the U is open at the bottom. The dot of the U is in its
    // right arm, since the middle of its box lies outside the curve.
    const struct {
        const char* name;
        TPath path;
        double width;
        bool antiAliased;
        TBgra32 colour;
        std::pair<int32_t, int32_t> dot;
    } cases[] = {
        {"circle_right_3px", Polar(460, 300, [](double) { return 100; }), 3, false, kBlack, {458, 298}},
        {"egg_left_4px_aa", Polar(150, 300, [](double t) { return 110 + 25 * std::cos(t); }), 4, true, kBlack,
         {148, 298}},
        {"bean_8px_aa_grey", Polar(300, 300, [](double t) { return 160 * (1 + 0.35 * std::cos(2 * t)); }), 8, true,
         TBgra32{128, 128, 128, 255}, {298, 298}},
        {"u_8px", Corners({{80, 80}, {520, 80}, {520, 520}, {380, 520}, {380, 200}, {220, 200}, {220, 520}, {80, 520}}),
         8, false, kBlack, {450, 400}},
    };
    // All drawings share one folder, so one run traces them together and one failure fails the
    // whole run.
    for (const auto& c : cases) {
        TTestDrawing drawing;
        drawing.Stroke(c.path, c.width, true, c.antiAliased, c.colour);
        drawing.Block(c.dot.first, c.dot.second, 5);
        Save(std::string(c.name) + ".bmp", drawing);
    }
    // The second run replaces the outline files of the first.
    for (const uint32_t seed : {1u, 987654u}) {
        messages_.clear();
        ASSERT_TRUE(Run(Environment(seed))) << "seed " << seed << ": " << OnlyMessage().text;
        for (const auto& c : cases) {
            const TWpolyFile wpoly = ReadWpoly(root_ / (std::string(c.name) + ".wpoly"));
            ASSERT_GE(wpoly.points.size(), 3u) << c.name;
            double worst = 0;
            for (const auto& p : wpoly.points)
                worst = std::max(worst, DistanceToPath(p, c.path));
            // The limit is the same for all widths. An outline along the edge of an 8 pixel stroke
            // would be about 4 pixels from the middle and fail.
            EXPECT_LE(worst, 2.0) << c.name << " seed " << seed;
        }
    }
}

// Broken drawings are refused with every seed, saying what is wrong, and
// nothing is written for them.
TEST_F(BatchRunTest, BrokenDrawingsAreRefusedWithEverySeed)
{
    const TPath circle = Polar(300, 300, [](double) { return 200; });
    // An arc of radius 200 from 20 to 339 degrees, so the gap faces right.
    TPath open;
    for (int i = 20; i < 340; ++i)
        open.push_back({300 + 200 * std::cos(i * M_PI / 180), 300 + 200 * std::sin(i * M_PI / 180)});
    // Positions matter here. The small circle's top row is 300 - 50 = 250, the row named in its
    // message. The cut circle reaches down to 660 in a picture 600 high. The block at 494 covers
    // 494 to 505 and so lies over the curve at x = 500.
    const struct {
        const char* what;
        std::function<void(TTestDrawing&)> draw;
        const char* says;
    } cases[] = {
        {"open C", [&](TTestDrawing& d) { d.Stroke(open, 3, false); }, "The curve of the picture %s is not closed"},
        {"two circles",
         [&](TTestDrawing& d) { d.Stroke(circle, 3, true); d.Circle(300, 300, 50); },
         "The picture %s holds more than one curve: there is other ink at (293, 250)."},
        {"cut by the edge", [](TTestDrawing& d) { d.Stroke(Polar(300, 560, [](double) { return 100; }), 4, true); },
         "The curve of the picture %s is cut by the edge"},
        {"dot on the curve", [&](TTestDrawing& d) { d.Stroke(circle, 5, true); d.Block(494, 294, 12); },
         "The red centre dot of the picture %s touches the curve"},
    };
    for (const auto& c : cases) {
        TTestDrawing drawing;
        c.draw(drawing);
        // Every case gets a proper dot in the middle, so that a missing dot cannot be the reason
        // for the refusal.
        drawing.Block(298, 298, 5);
        Save("d/b.bmp", drawing);
        for (const uint32_t seed : {1u, 987654u}) {
            messages_.clear();
            EXPECT_FALSE(Run(Environment(seed))) << c.what;
            const std::string text = OnlyMessage().text;
            // Position 0 from rfind means "starts with". Only the start is compared, as a message
            // may go on with advice.
            EXPECT_EQ(text.rfind(Format(c.says, Full("d/b.bmp").c_str()), 0), 0u) << c.what << ": " << text;
            EXPECT_FALSE(fs::exists(root_ / "d/b.wpoly")) << c.what;
        }
    }
}

TEST_F(BatchRunTest, OutputThatCannotBeWrittenStopsTheRun)
{
    Save("heart.bmp", CircleDrawing());
    // A folder in the place of the output file makes the write fail even for root, whom file
    // permissions would not stop.
    fs::create_directory(root_ / "heart.wpoly");
    EXPECT_FALSE(Run(Environment()));
    const TBatchMessage m = OnlyMessage();
    EXPECT_EQ(m.box, TMessageBox::Prompt);
    EXPECT_EQ(m.text.rfind("Cannot write the outline file " +
                               Full("heart.wpoly") + ": " + Full("heart.wpoly") + " is not a regular file",
                           0),
              0u)
        << m.text;
}

// Also: files written before a stop remain, later drawings are not touched.
TEST_F(BatchRunTest, FailingHookStopsTheRunNamingTheDrawing)
{
    Save("a.bmp", CircleDrawing());
    Save("b.bmp", CircleDrawing());
    TBatchEnvironment environment = Environment();
    // Fails at the first drawing. The hook is called after the outline is written, which is why
    // a.wpoly must exist while b.wpoly must not.
    environment.afterWrite = [](const TTracedDrawing&) { return TStatus::Failure("outline too thin"); };
    EXPECT_FALSE(Run(environment));
    EXPECT_EQ(OnlyMessage().text,
              "Processing the picture " + Full("a.bmp") + " failed: outline too thin");
    EXPECT_TRUE(fs::exists(root_ / "a.wpoly"));
    EXPECT_FALSE(fs::exists(root_ / "b.wpoly"));
}

// The loader fails without a message for a file it cannot open; the run still
// names it. Root opens anything, so the child gives up root first.
void RunOnUnopenableDrawing(const fs::path& root)
{
    // Runs only in the child process of EXPECT_EXIT, so the change of user does not reach the
    // other tests. Exit code 3 tells a failed change apart from a wrong result, which is 1.
    if (geteuid() == 0 && seteuid(65534) != 0)
        _exit(3);
    std::vector<TBatchMessage> shown;
    TBatchEnvironment environment;
    environment.show = [&](const TBatchMessage& m) { shown.push_back(m); };
    TOutlineDoc doc;
    TDirScanner scanner;
    const bool ok = GenerateWpolyFiles(root, doc, scanner, environment);
    const std::string expected = "Cannot read the picture " + (root / "locked.bmp").string() + ": ";
    // _exit ends the child at once, without running destructors, so the child does not remove the
    // folder it shares with the parent.
    _exit(!ok && shown.size() == 1 && shown[0].text.rfind(expected, 0) == 0 ? 0 : 1);
}

TEST_F(BatchRunTest, UnopenableDrawingIsNamed)
{
    Save("locked.bmp", CircleDrawing());
    // The child may be another user by then and must still be able to list the folder, so that
    // only the drawing itself is closed to it.
    fs::permissions(root_, fs::perms::all);
    fs::permissions(root_ / "locked.bmp", fs::perms::none);
    EXPECT_EXIT(RunOnUnopenableDrawing(root_), testing::ExitedWithCode(0), "");
}

}  // namespace
