// Runs the built `plivet trace` on folders made in the test.
#include "testsupport/TestDrawing.h"

#include "testsupport/CommandRun.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Built by appending: GCC 12 at -O3 gives a false -Wrestrict on
// "'" + std::string (its bug 105329).
std::string Quoted(const fs::path& path)
{
    // Single quotes keep spaces and $ in a path from the shell; the path must hold no single
    // quote, which would end the quoting early.
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

// Runs the command through the shell in a temporary folder of the test's own. The drawings get a
// subfolder, so that the captured out and err files lie beside the traced folder and not in it.
class TraceCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(root_ / "drawings");
    }

    // Under `environment` (variables set before the command), by default the one the tests run in.
    TRun Trace(const std::string& arguments, const std::string& environment = "") const
    {
        // The shell applies the assignments to this one run. Each run overwrites out and err, so a
        // test sees the text of its latest run alone.
        const std::string command = environment + " '" + PLIVET_BINARY + "' trace " + arguments + " >'" +
                                    (root_ / "out").string() + "' 2>'" + (root_ / "err").string() + "'";
        TRun run;
        const int raw = std::system(command.c_str());
        // std::system gives a wait status, not the exit code: an exit with 2 arrives as 512 on
        // Linux. -1 marks a shell that did not exit normally and equals no status a test expects.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadText(root_ / "out");
        run.err = ReadText(root_ / "err");
        return run;
    }

    std::string Drawings() const { return Quoted(root_ / "drawings"); }

    TTempDir dir_;
    // Must stay below dir_: members are initialised in the order they are declared, and path()
    // needs a built dir_.
    const fs::path& root_ = dir_.path();
};

TEST_F(TraceCommandTest, ArgumentsAndHelp)
{
    // Wrong arguments end with 2: no folder, two folders, a seed that is missing, negative or
    // followed by letters, and an option the usage line does not list.
    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {"--help", 0}, {"", 2}, {"a b", 2}, {"--seed", 2}, {"--seed -1 x", 2}, {"--seed 12x x", 2}, {"--report x", 2},
    };
    for (const auto& c : cases) {
        const TRun run = Trace(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        if (c.status == 0) {
            // rfind from position 0 can match just at the start, so the usage line has to come
            // first.
            EXPECT_EQ(run.out.rfind("usage: plivet trace DIR [--seed N] [--wshp] [-v]\n", 0), 0u);
            for (const char* rule : {"24 or 32 bits", "600 by 600", "one closed curve", "up to 8 pixels", "pure red dot"})
                EXPECT_NE(run.out.find(rule), std::string::npos) << rule;
        } else {
            EXPECT_NE(run.err.find("plivet trace: "), std::string::npos) << c.arguments;
        }
    }
}

TEST_F(TraceCommandTest, AFileIsNotAFolder)
{
    // A drawing that traces well inside a folder, so the refusal can come from nothing but its
    // being a file.
    TTestDrawing good;
    good.Circle(300, 300, 200);
    good.Block(300, 300, 5);
    ASSERT_TRUE(good.SaveBmp(root_ / "Good.bmp"));
    const TRun run = Trace(Quoted(root_ / "Good.bmp"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("is a file; give the folder that holds the drawings"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(root_ / "good.wpoly"));
}

// Debug lines only when asked for.
TEST_F(TraceCommandTest, VerboseShowsTheDebugLines)
{
    TTestDrawing good;
    good.Circle(300, 300, 200);
    good.Block(300, 300, 5);
    ASSERT_TRUE(good.SaveBmp(root_ / "drawings" / "good.bmp"));
    // Same drawing and seed in both runs, so --verbose alone accounts for the extra line.
    EXPECT_EQ(Trace(Drawings() + " --seed 7").err, "");
    EXPECT_EQ(Trace(Drawings() + " --seed 7 --verbose").err, "find curve succeed.\n");
}

TEST_F(TraceCommandTest, CountOnSuccessReasonOnFailure)
{
    const TRun missing = Trace(Quoted(root_ / "missing"));
    // 3 is a folder that does not exist; a file in its place gives 2, as wrong arguments do.
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.err, "plivet trace: " + (root_ / "missing").string() + ": no such folder\n");

    TTestDrawing good;
    good.Circle(300, 300, 200);
    good.Block(300, 300, 5);
    ASSERT_TRUE(good.SaveBmp(root_ / "drawings" / "Good.bmp"));
    const TRun done = Trace(Drawings() + " --seed 7");
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.out, "1 .wpoly outline file written.\n");
    // The outline's name is in lower case: Good.bmp gives good.wpoly.
    EXPECT_TRUE(fs::exists(root_ / "drawings" / "good.wpoly"));
    const TRun quiet = Trace("-q " + Drawings() + " --seed 7");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out + quiet.err, "");

    // No Block call, hence no centre dot. The good drawing is still in the folder above, yet the
    // run must end with 5 and print no count.
    TTestDrawing noDot;
    noDot.Circle(300, 300, 200);
    fs::create_directory(root_ / "drawings" / "sub");
    ASSERT_TRUE(noDot.SaveBmp(root_ / "drawings" / "sub" / "nodot.bmp"));
    const TRun stopped = Trace("--seed 7 " + Drawings());
    EXPECT_EQ(stopped.status, 5);
    EXPECT_EQ(stopped.out, "");
    EXPECT_NE(stopped.err.find("The picture " + (root_ / "drawings" / "sub" / "nodot.bmp").string() +
                               " has no centre dot"),
              std::string::npos)
        << stopped.err;
}

// A drawing whose inner corners the picture cannot follow to their tips is
// made into a shape with the tips masked, and the user is told so.
TEST_F(TraceCommandTest, AShapeWithMaskedCornersSaysSo)
{
    TTestDrawing letter;
    // A letter E: a spine from x 50 to 150 and three arms, with notches at y 150 to 250 and 350 to
    // 450. The dot at (200, 300) lies in the middle arm, inside the outline.
    letter.Polygon({{50, 50}, {550, 50}, {550, 150}, {150, 150}, {150, 250}, {550, 250}, {550, 350}, {150, 350},
                    {150, 450}, {550, 450}, {550, 550}, {50, 550}});
    letter.Block(200, 300, 5);
    ASSERT_TRUE(letter.SaveBmp(root_ / "drawings" / "e.bmp"));
    const TRun done = Trace(Drawings() + " --seed 1 --wshp");
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_TRUE(fs::exists(root_ / "drawings" / "e.wshp"));
    // The notice goes to standard output, directly after the count, and names the shape file
    // written, not the drawing.
    const std::string said = (root_ / "drawings" / "e.wshp").string() + ": the tips of the tightest notches";
    EXPECT_NE(done.out.find("1 .wshp shape written.\n" + said), std::string::npos) << done.out;
}

// The language is chosen from the locale once at start, generated or not.
TEST_F(TraceCommandTest, SpeaksChineseUnderAChineseLocale)
{
    // The first three outrank LANG and are emptied, which counts as unset; otherwise the tester's
    // own settings could decide the language.
    const std::string chinese = "LC_ALL= LC_MESSAGES= LANGUAGE= LANG=zh_CN.UTF-8";
    const std::string missing = (root_ / "missing").string();
    EXPECT_EQ(Trace(Quoted(missing), chinese).err, "plivet trace: " + missing + "：没有这个文件夹\n");
    // LC_ALL is assigned twice here; the shell goes from left to right, so C wins and overrides
    // LANG.
    EXPECT_EQ(Trace(Quoted(missing), chinese + " LC_ALL=C").err, "plivet trace: " + missing + ": no such folder\n");
}

}  // namespace
