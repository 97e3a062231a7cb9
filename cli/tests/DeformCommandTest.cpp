// Runs the built `plivet deform` and `plivet shapes` on a picture and shapes
// made in the test.
#include "imaging/PictureCodec.h"
#include "imaging/PictureType.h"
#include "imaging/PngCodec.h"
#include "shapefiles/ShapeWriter.h"

#include "testsupport/CommandRun.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A ring of `count` points of radius r around (cx, cy), starting to the
// right and running up on screen (y grows downwards).
std::vector<TShapeContent::TPoint> Ring(double cx, double cy, double r, int count)
{
    std::vector<TShapeContent::TPoint> ring;
    for (int i = 0; i < count; ++i) {
        const double t = 2.0 * M_PI * i / count;
        ring.push_back({cx + r * std::cos(t), cy - r * std::sin(t)});
    }
    return ring;
}

// A disc of design radius 250 with concentric assist rings down to a tiny one.
TShapeContent Disc()
{
    TShapeContent shape;
    shape.centreX = 300;
    shape.centreY = 300;
    shape.outline = Ring(300, 300, 250, 120);
    for (double r : {125.0, 90.0, 60.0, 30.0, 10.0, 2.0, 0.02})
        shape.assist.push_back(Ring(0, 0, r, 120));
    return shape;
}

// Quadrants as shown: top left red, top right green, bottom left blue,
// bottom right yellow. Row 0 of the raster is the bottom row.
enum EColour { kRed, kGreen, kBlue, kYellow };
const TBgra32 kColours[] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {0, 255, 255, 255}};

void WriteQuadrants(const fs::path& path, int w, int h)
{
    std::vector<TBgra32> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool top = y >= h / 2;
            const bool right = x >= w / 2;
            pixels[size_t(y) * w + x] = kColours[top ? (right ? kGreen : kRed) : (right ? kYellow : kBlue)];
        }
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(pixels.data(), w, h, png));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

bool SameColour(TBgra32 a, TBgra32 b)
{
    return a.b == b.b && a.g == b.g && a.r == b.r && a.a == b.a;
}

class DeformCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(root_ / "library" / "round");
        ASSERT_TRUE(WriteShapeFile(root_ / "library" / "round" / "disc.wshp", Disc()));
        WriteQuadrants(root_ / "in.png", 200, 200);
    }

    // `environment`: assignments put before the command.
    TRun Plivet(const std::string& arguments, const std::string& environment = "") const
    {
        const std::string command = std::string("cd '") + root_.string() + "' && " + environment + "'" +
                                    PLIVET_BINARY + "' " +
                                    arguments + " >out.txt 2>err.txt";
        TRun run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadText(root_ / "out.txt");
        run.err = ReadText(root_ / "err.txt");
        return run;
    }

    TDecodedPicture Decode(const fs::path& path) const
    {
        TDecodedPicture picture;
        EXPECT_TRUE(DecodePictureFile(PictureTypeOf(path), root_ / path, picture)) << path;
        return picture;
    }

    TTempDir dir_;
    const fs::path& root_ = dir_.path();
};

TEST_F(DeformCommandTest, WarpsIntoTheShapeUprightWithTransparentOutside)
{
    const TRun run = Plivet("deform in.png out.png --shape library/round/disc.wshp --verbose");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("GenerateAssistPolyline_Dis time = "), std::string::npos);
    EXPECT_NE(run.err.find("MapAllPixels time = "), std::string::npos);

    const TDecodedPicture out = Decode("out.png");
    ASSERT_EQ(out.pixels.width(), 200);
    ASSERT_EQ(out.pixels.height(), 200);
    const TPixels32View view = out.pixels.view();
    // The disc covers the middle of the canvas; corners stay transparent.
    const struct { int x, y; EColour colour; } inside[] = {
        {60, 140, kRed}, {140, 140, kGreen}, {60, 60, kBlue}, {140, 60, kYellow}};
    for (const auto& c : inside)
        EXPECT_TRUE(SameColour(view.pixel(c.x, c.y), kColours[c.colour])) << c.x << "," << c.y;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{199, 199}, std::pair{0, 199}, std::pair{199, 0}}) {
        EXPECT_EQ(view.pixel(x, y).a, 0) << x << "," << y;
        EXPECT_EQ(view.pixel(x, y).r, 255);
    }
}

TEST_F(DeformCommandTest, ByNameFromLibraryMatchesByFile)
{
    ASSERT_EQ(Plivet("deform in.png a.bmp --shape library/round/disc.wshp --angle 90 --horizontal").status, 0);
    const TRun byName = Plivet("deform in.png b.bmp --shape disc --library library --angle 90 --horizontal");
    ASSERT_EQ(byName.status, 0) << byName.err;
    EXPECT_EQ(byName.err, "") << "debug lines only with --verbose";
    EXPECT_EQ(ReadText(root_ / "a.bmp"), ReadText(root_ / "b.bmp"));

    const TRun list = Plivet("shapes --library library");
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "disc\t" + (root_ / "library" / "round" / "disc.wshp").string() + "\n");
}

// Capitals in a shape's name and ending: listed, chosen by name and by file,
// and each choice warps exactly as the lower-case file does.
TEST_F(DeformCommandTest, AShapeFileNamedWithCapitalsWorksByNameAndByFile)
{
    fs::create_directories(root_ / "capitals");
    fs::copy_file(root_ / "library" / "round" / "disc.wshp", root_ / "capitals" / "Heart.WSHP");
    fs::copy_file(root_ / "library" / "round" / "disc.wshp", root_ / "Leaf.Wshp");
    ASSERT_EQ(Plivet("deform in.png a.bmp --shape library/round/disc.wshp").status, 0);
    for (const char* choice : {"--shape Heart --library capitals", "--shape capitals/Heart.WSHP", "--shape Leaf.Wshp"}) {
        const TRun run = Plivet(std::string("deform in.png b.bmp ") + choice);
        ASSERT_EQ(run.status, 0) << choice << ": " << run.err;
        EXPECT_EQ(ReadText(root_ / "a.bmp"), ReadText(root_ / "b.bmp")) << choice;
    }
    const TRun list = Plivet("shapes --library capitals");
    EXPECT_EQ(list.out, "Heart\t" + (root_ / "capitals" / "Heart.WSHP").string() + "\n");
}

TEST_F(DeformCommandTest, TheUsersLibraryFollowsTheShippedOneAndWinsByName)
{
    // "circle" is also a shipped shape; the user's is the test's disc.
    const fs::path user = root_ / "data" / "plivet" / "Plivet";
    fs::create_directories(user);
    ASSERT_TRUE(WriteShapeFile(user / "circle.wshp", Disc()));
    const std::string env = "XDG_DATA_HOME='" + (root_ / "data").string() + "' ";

    ASSERT_EQ(Plivet("deform in.png a.bmp --shape library/round/disc.wshp").status, 0);
    const TRun byName = Plivet("deform in.png b.bmp --shape circle", env);
    ASSERT_EQ(byName.status, 0) << byName.err;
    EXPECT_EQ(ReadText(root_ / "a.bmp"), ReadText(root_ / "b.bmp"));

    const TRun list = Plivet("shapes", env);
    ASSERT_EQ(list.status, 0) << list.err;
    const std::string last = "circle\t" + (user / "circle.wshp").string() + "\n";
    ASSERT_GT(list.out.size(), last.size());
    EXPECT_EQ(list.out.substr(list.out.size() - last.size()), last);
    EXPECT_NE(list.out.find("circle\t"), list.out.size() - last.size()) << "the shipped circle is listed too";
}

TEST_F(DeformCommandTest, BackgroundAndBmpLayoutReachTheFile)
{
    ASSERT_EQ(Plivet("deform in.png out.bmp --shape library/round/disc.wshp --background 102030 --bmp 24").status, 0);
    const std::string bmp = ReadText(root_ / "out.bmp");
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(uint8_t(bmp[28]), 24);  // bits per pixel
    // First pixel (bottom-left corner) lies outside the disc: the background.
    EXPECT_EQ(uint8_t(bmp[54]), 0x30);
    EXPECT_EQ(uint8_t(bmp[55]), 0x20);
    EXPECT_EQ(uint8_t(bmp[56]), 0x10);
}

// A shape with a hole: the picture fills the disc round it, the hole stays
// transparent in a PNG and shows the background colour in a composed BMP.
TEST_F(DeformCommandTest, HolesShowTheBackgroundInWhatIsSaved)
{
    TShapeContent holed = Disc();
    holed.holes = {{{200, 200}, {280, 200}, {280, 280}, {200, 280}}};  // design; pixels 67 to 93 from the top left
    ASSERT_TRUE(WriteShapeFile(root_ / "holed.wshp", holed));
    ASSERT_EQ(Plivet("deform in.png out.png --shape holed.wshp").status, 0);
    ASSERT_EQ(Plivet("deform in.png out.bmp --shape holed.wshp --background 102030 --bmp 24").status, 0);
    const TDecodedPicture decoded = Decode("out.png");
    const TPixels32View png = decoded.pixels.view();
    const std::string bmp = ReadText(root_ / "out.bmp");
    ASSERT_EQ(bmp.size(), 54u + 200 * 200 * 3);
    for (int fromTop : {70, 80, 90}) {
        for (int x : {70, 80, 90}) {
            const int y = 199 - fromTop;  // row 0 of the raster is the bottom row
            EXPECT_EQ(png.pixel(x, y).a, 0) << x << "," << fromTop;
            const size_t at = 54 + size_t(y) * 600 + size_t(x) * 3;
            EXPECT_EQ(bmp.substr(at, 3), "\x30\x20\x10") << x << "," << fromTop;
        }
    }
    // Round the hole, the picture's top left quadrant.
    for (auto [x, fromTop] : {std::pair{55, 80}, std::pair{80, 55}, std::pair{60, 60}})
        EXPECT_TRUE(SameColour(png.pixel(x, 199 - fromTop), kColours[kRed])) << x << "," << fromTop;
}

TEST_F(DeformCommandTest, FailuresSayWhyAndLeaveTheOutputAlone)
{
    std::ofstream(root_ / "keep.png") << "old";
    std::ofstream(root_ / "broken.png") << "not a picture";
    const struct {
        std::string arguments;
        std::string mention;
    } cases[] = {
        {"deform missing.png keep.png --shape library/round/disc.wshp", "missing.png"},
        {"deform broken.png keep.png --shape library/round/disc.wshp", "broken.png"},
        {"deform in.png keep.png --shape nothere --library library", "nothere"},
        {"deform in.png keep.png --shape library/none.wshp", "none.wshp"},
        {"deform in.png keep.png --shape disc --library nolibrary", "nolibrary"},
        {"deform in.png keep.txt --shape library/round/disc.wshp", "keep.txt"},
        {"deform in.png keep.png --shape library/round/disc.wshp --angle 400", "400"},
        {"deform in.png keep.png --shape library/round/disc.wshp --background red", "red"},
        {"deform in.png keep.png", "--shape"},
    };
    for (const auto& c : cases) {
        const TRun run = Plivet(c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_NE(run.err.find(c.mention), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(ReadText(root_ / "keep.png"), "old") << c.arguments;
        EXPECT_FALSE(fs::exists(root_ / "keep.txt"));
    }
}

TEST_F(DeformCommandTest, UnwritableOutputFailsWithoutPartialFile)
{
    fs::create_directory(root_ / "target.png");
    const TRun run = Plivet("deform in.png target.png --shape library/round/disc.wshp");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("target.png"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_directory(root_ / "target.png"));
}

}  // namespace

// The straightforward loop stays reachable and gives the same file.
TEST_F(DeformCommandTest, ReferenceMappingWritesTheSameBytes)
{
    for (const char* angle : {"0", "77"}) {
        const std::string options = std::string(" --shape library/round/disc.wshp --horizontal --angle ") + angle;
        ASSERT_EQ(Plivet("deform in.png fast.png" + options).status, 0);
        const TRun reference = Plivet("deform in.png reference.png --reference" + options);
        ASSERT_EQ(reference.status, 0) << reference.err;
        EXPECT_EQ(reference.err.find("mapping"), std::string::npos);  // no progress line off a terminal
        EXPECT_EQ(ReadText(root_ / "fast.png"), ReadText(root_ / "reference.png")) << angle;
    }
}
