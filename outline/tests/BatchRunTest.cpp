// The batch run over folders of drawings made in the test, with a sleeper that
// does not sleep and fixed seeds.
#include "BatchMessages.h"
#include "BatchRun.h"
#include "CurveStart.h"
#include "testsupport/TestDrawing.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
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

struct TWpolyFile {
    size_t size = 0;
    double centreX = 0, centreY = 0;
    uint32_t vertices = 0;
};

TWpolyFile ReadWpoly(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), {}};
    TWpolyFile file;
    file.size = b.size();
    if (b.size() < 52)
        return file;
    auto u64 = [&](size_t at) {
        uint64_t v = 0;
        for (int i = 7; i >= 0; --i)
            v = v << 8 | b[at + size_t(i)];
        return v;
    };
    file.centreX = std::bit_cast<double>(u64(32));
    file.centreY = std::bit_cast<double>(u64(40));
    file.vertices = uint32_t(u64(48));
    return file;
}

class BatchRunTest : public testing::Test {
protected:
    void Save(const std::string& relative, const TTestDrawing& drawing, int bits = 24)
    {
        fs::create_directories((root_ / relative).parent_path());
        ASSERT_TRUE(drawing.SaveBmp(root_ / relative, bits));
    }

    TBatchEnvironment Environment(uint32_t seed = kSeed)
    {
        TBatchEnvironment environment;
        environment.show = [this](const TBatchMessage& m) { messages_.push_back(m); };
        environment.seeds = CountingSeeds(seed);
        environment.sleep = [this](std::chrono::milliseconds wait) { sleeps_.push_back(wait); };
        environment.afterWrite = [this](const TTracedDrawing& traced, std::string&) {
            traced_.push_back({traced.drawing.lexically_relative(root_).string(),
                               traced.wpoly.lexically_relative(root_).string()});
            return true;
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
        EXPECT_EQ(messages_.size(), 1u);
        return messages_.empty() ? TBatchMessage{} : messages_.back();
    }

    std::string Full(const std::string& relative) const { return (root_ / relative).string(); }

    TTempDir dir_;
    const fs::path& root_ = dir_.path();
    TOutlineDoc doc_;
    TDirScanner scanner_;
    std::vector<TBatchMessage> messages_;
    std::vector<std::chrono::milliseconds> sleeps_;
    std::vector<std::pair<std::string, std::string>> traced_;
};

TEST_F(BatchRunTest, MissingFolderAsksForOne)
{
    for (const fs::path& folder : {fs::path(), root_ / "deleted"}) {
        messages_.clear();
        EXPECT_FALSE(Run(folder, Environment()));
        const TBatchMessage m = OnlyMessage();
        EXPECT_EQ(m.text, "先设置资源根目录");
        EXPECT_EQ(m.box, TMessageBox::Standard);
    }
}

TEST_F(BatchRunTest, FolderWithoutDrawings)
{
    std::ofstream(root_ / "a.png") << "png";
    fs::create_directories(root_ / "x.bmp");
    fs::create_directory_symlink(".", root_ / "loop");
    std::ofstream(root_ / ".hidden.bmp") << "not a picture";
    EXPECT_FALSE(Run(Environment()));
    const TBatchMessage m = OnlyMessage();
    EXPECT_EQ(m.text, "该目录没有bmp文件");
    EXPECT_EQ(m.box, TMessageBox::Standard);
}

TEST_F(BatchRunTest, WritesEveryDrawingBesideItAndCountsThem)
{
    Save("Heart.BMP", CircleDrawing(250, 300), 32);
    Save("heart.bmp", CircleDrawing(320, 280));  // later in byte order: its outline wins
    Save("x.bmp/Square.Bmp", [] {
        TTestDrawing d;
        d.Polygon({{100, 120}, {480, 120}, {480, 500}, {100, 500}});
        d.Block(200, 200, 5);
        return d;
    }());
    Save("子目录/U形.BMP", [] {
        TTestDrawing d;
        d.Polygon({{80, 80}, {520, 80}, {520, 520}, {380, 520}, {380, 200}, {220, 200}, {220, 520}, {80, 520}});
        d.Block(450, 400, 5);
        return d;
    }());
    std::ofstream(root_ / "notes.png") << "png";
    std::ofstream(root_ / ".hidden.bmp") << "not a picture";
    fs::create_directory_symlink(".", root_ / "loop");

    ASSERT_TRUE(Run(Environment()));
    const TBatchMessage m = OnlyMessage();
    EXPECT_EQ(m.text, "生成了 4 个 wpoly\u3000文件.");
    EXPECT_EQ(m.box, TMessageBox::Standard);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(traced_, (Pairs{{"Heart.BMP", "heart.wpoly"},
                              {"heart.bmp", "heart.wpoly"},
                              {"x.bmp/Square.Bmp", "x.bmp/square.wpoly"},
                              {"子目录/U形.BMP", "子目录/u形.wpoly"}}));

    const TWpolyFile heart = ReadWpoly(root_ / "heart.wpoly");
    EXPECT_EQ(heart.centreX, 322);
    EXPECT_EQ(heart.centreY, 282);
    EXPECT_GE(heart.vertices, 3u);
    EXPECT_EQ(heart.size, 52 + 16 * size_t(heart.vertices));
    EXPECT_EQ(ReadWpoly(root_ / "子目录/u形.wpoly").centreX, 452);
    EXPECT_EQ(ReadWpoly(root_ / "x.bmp/square.wpoly").centreY, 202);

    // The document keeps the last drawing.
    ASSERT_EQ(doc_.layers.size(), 1u);
    EXPECT_EQ(doc_.layers[0]->name, "Back");
    EXPECT_EQ(doc_.centre, (TOutlinePoint{452, 402}));
}

TEST_F(BatchRunTest, EachFailedCheckStopsWithItsMessage)
{
    TTestDrawing blueDot = CircleDrawing();
    blueDot.Set(10, 10, TBgra32{200, 10, 10, 255});
    TTestDrawing noDot;
    noDot.Circle(300, 300, 200);
    TTestDrawing noCurve;
    noCurve.Block(300, 300, 5);
    const struct {
        const char* what;
        TTestDrawing drawing;
        std::string pattern;
        size_t sleeps;
    } cases[] = {
        {"colours", std::move(blueDot), std::string(kBadColoursPattern), 0},
        {"no curve", std::move(noCurve), std::string(kBadCurvePattern), 51},
        {"no dot", std::move(noDot), std::string(kNoCentrePattern), 0},
        {"dot outside", CircleDrawing(560, 20), std::string(kCentreOutsidePattern), 0},
    };
    for (const auto& c : cases) {
        messages_.clear();
        sleeps_.clear();
        fs::remove_all(root_ / "d");
        Save("d/Drawing.bmp", c.drawing);
        EXPECT_FALSE(Run(Environment())) << c.what;
        const TBatchMessage m = OnlyMessage();
        EXPECT_EQ(m.text, FillMessage(c.pattern, Full("d/Drawing.bmp"))) << c.what;
        EXPECT_EQ(m.box, TMessageBox::Prompt) << c.what;
        EXPECT_EQ(sleeps_, std::vector<std::chrono::milliseconds>(c.sleeps, 50ms)) << c.what;
        EXPECT_FALSE(fs::exists(root_ / "d/drawing.wpoly")) << c.what;
    }
}

TEST(BatchMessages, PathsAreNeverFormats)
{
    const std::string text = FillMessage(kBadColoursPattern, "/d/100%s %d.bmp");
    EXPECT_EQ(text, "图片 /d/100%s %d.bmp 颜色不正确，请检查，黑色描边，红色作中心点");
    EXPECT_EQ(FinalCountMessage(12), "生成了 12 个 wpoly\u3000文件.");
}

TEST_F(BatchRunTest, WrongDrawingSizeShowsTheLoaderMessage)
{
    TTestDrawing small(300);
    Save("small.bmp", small);
    EXPECT_FALSE(Run(Environment()));
    const TBatchMessage m = OnlyMessage();
    EXPECT_EQ(m.text, "加载图片" + Full("small.bmp") + "失败，请检查图片格式，位深度，尺寸是否符合要求");
    EXPECT_TRUE(doc_.layers.empty());
}

TEST_F(BatchRunTest, UnluckyStartColumnsAreRetried)
{
    // A small circle at the left: only start columns up to 70 find it.
    TTestDrawing drawing;
    drawing.Circle(40, 300, 30);
    drawing.Block(38, 298, 5);
    Save("left.bmp", drawing);
    uint32_t seed = 1;
    for (;; ++seed) {
        TTraceRandom probe(CountingSeeds(seed));
        if (DrawStartColumn(probe) > 70)
            break;
    }
    ASSERT_TRUE(Run(Environment(seed)));
    EXPECT_FALSE(sleeps_.empty());
    EXPECT_LT(sleeps_.size(), 51u);
    EXPECT_TRUE(fs::exists(root_ / "left.wpoly"));
}

TEST_F(BatchRunTest, OutputThatCannotBeWrittenStopsTheRun)
{
    Save("heart.bmp", CircleDrawing());
    fs::create_directory(root_ / "heart.wpoly");
    EXPECT_FALSE(Run(Environment()));
    const TBatchMessage m = OnlyMessage();
    EXPECT_EQ(m.box, TMessageBox::Prompt);
    EXPECT_EQ(m.text.rfind("轮廓文件 " + Full("heart.wpoly") + " 写入失败\nCannot write the outline file " +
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
    environment.afterWrite = [](const TTracedDrawing&, std::string& reason) {
        reason = "outline too thin";
        return false;
    };
    EXPECT_FALSE(Run(environment));
    EXPECT_EQ(OnlyMessage().text,
              "图片 " + Full("a.bmp") + " 处理失败\nProcessing the picture " + Full("a.bmp") + " failed: outline too thin");
    EXPECT_TRUE(fs::exists(root_ / "a.wpoly"));
    EXPECT_FALSE(fs::exists(root_ / "b.wpoly"));
}

// The loader fails without a message for a file it cannot open; the run still
// names it. Root opens anything, so the child gives up root first.
void RunOnUnopenableDrawing(const fs::path& root)
{
    if (geteuid() == 0 && seteuid(65534) != 0)
        _exit(3);
    std::vector<TBatchMessage> shown;
    TBatchEnvironment environment;
    environment.show = [&](const TBatchMessage& m) { shown.push_back(m); };
    environment.sleep = [](std::chrono::milliseconds) {};
    TOutlineDoc doc;
    TDirScanner scanner;
    const bool ok = GenerateWpolyFiles(root, doc, scanner, environment);
    const std::string expected = "无法读取图片 " + (root / "locked.bmp").string() + "\nCannot read the picture: ";
    _exit(!ok && shown.size() == 1 && shown[0].text.rfind(expected, 0) == 0 ? 0 : 1);
}

TEST_F(BatchRunTest, UnopenableDrawingIsNamed)
{
    Save("locked.bmp", CircleDrawing());
    fs::permissions(root_, fs::perms::all);
    fs::permissions(root_ / "locked.bmp", fs::perms::none);
    EXPECT_EXIT(RunOnUnopenableDrawing(root_), testing::ExitedWithCode(0), "");
}

}  // namespace
