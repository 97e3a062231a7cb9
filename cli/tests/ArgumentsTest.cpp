// Every command of the built `plivet` reads its arguments the same way: the
// same words for the same mistake, exit status 2, --help anywhere.
#include "testsupport/CommandRun.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ArgumentsTest : public testing::Test {
protected:
    // Runs plivet in the test's folder; nothing named in the cases exists there.
    TRun Plivet(const std::string& arguments) const
    {
        const std::string command = "cd '" + dir_.path().string() + "' && '" + PLIVET_BINARY + "' " + arguments +
                                    " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        TRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadText(dir_ / "out.txt");
        run.err = ReadText(dir_ / "err.txt");
        return run;
    }

    TTempDir dir_;
};

TEST_F(ArgumentsTest, MistakesAreWordedAlikeByEveryCommand)
{
    const struct {
        const char* command;
        const char* arguments;
        const char* what;
    } cases[] = {
        {"info", "a.wshp --bogus", "unknown option '--bogus'"},
        {"pack", "a.json b.wshp -x", "unknown option '-x'"},
        {"deform", "a b --shape s --Angle 3", "unknown option '--Angle'; did you mean '--angle'?"},
        {"deform", "a b --shap=s", "unknown option '--shap=s'; did you mean '--shape'?"},
        {"deform", "a b --shape s --back 102030", "unknown option '--back'; did you mean '--background'?"},
        {"shapes", "--json", "unknown option '--json'"},
        {"trace", "d --report", "unknown option '--report'"},
        {"compile", "a.wpoly b.wshp --wshp", "unknown option '--wshp'"},
        {"info", "a.wshp b.wshp", "unexpected argument 'b.wshp'"},
        {"pack", "a b c", "unexpected argument 'c'"},
        {"deform", "a b c --shape s", "unexpected argument 'c' (several pictures need -o FOLDER/ or -o PATTERN)"},
        {"shapes", "folder", "unexpected argument 'folder'"},
        {"trace", "d e", "unexpected argument 'e'"},
        {"compile", "a b c", "unexpected argument 'c'"},
        {"info", "", "missing SHAPE.wshp"},
        {"pack", "a.json", "missing OUT.wshp"},
        {"deform", "", "missing IN, OUT and --shape"},
        {"deform", "a b", "missing --shape"},
        {"deform", "-o out/ --shape s", "missing IN"},
        {"trace", "--wshp", "missing DIR"},
        {"compile", "", "missing IN.wpoly and OUT.wshp"},
        {"shapes", "--library", "--library needs a folder"},
        {"deform", "a b --shape", "--shape needs a .wshp file or the name of a shape"},
        {"deform", "a b --shape s --angle 361", "--angle needs whole degrees from 0 to 360, not '361'"},
        {"deform", "a b --shape s --angle=-1", "--angle needs whole degrees from 0 to 360, not '-1'"},
        {"deform", "a b --shape s --background 1234567", "--background needs six hex digits RRGGBB, not '1234567'"},
        {"deform", "a b --shape s --background 12345g", "--background needs six hex digits RRGGBB, not '12345g'"},
        {"deform", "a b --shape s --bmp 16", "--bmp needs 24, 32 or 32a, not '16'"},
        {"deform", "a b --shape s -j0", "--jobs needs a number of pictures from 1 to 1024, not '0'"},
        {"deform", "a b --shape s --format gif", "--format needs bmp, png, jpg or webp, not 'gif'"},
        {"deform", "a b --shape s --quality 0", "--quality needs a whole number from 1 to 100, not '0'"},
        {"deform", "a b --shape s --png-level 10", "--png-level needs a whole number from 0 to 9, not '10'"},
        {"trace", "d --seed 4294967296", "--seed needs a number from 0 to 4294967295, not '4294967296'"},
        {"trace", "d --seed", "--seed needs a number from 0 to 4294967295"},
        {"make-shape", "", "missing INPUT and OUTPUT.wshp"},
        {"make-shape", "--text A", "missing OUTPUT.wshp"},
        {"make-shape", "--text A a.wshp b.wshp", "unexpected argument 'b.wshp'"},
        {"make-shape", "a.png b.wshp --centre 3", "--centre needs two numbers X,Y, not '3'"},
        {"make-shape", "a.png b.wshp --centre 3,y", "--centre needs two numbers X,Y, not '3,y'"},
        // Outputs that cannot be named or typed are refused before anything is read.
        {"deform", "a b c -o out.png --shape s",
         "out.png names one file for 3 pictures: give a folder (ending in '/') or a pattern with {stem} or {shape}"},
        {"deform", "a.png --shape s --shape t -o x.png",
         "x.png names one file for 2 pictures: give a folder (ending in '/') or a pattern with {stem} or {shape}"},
        {"deform", "a.png --in-place -o out/ --shape s", "--in-place and -o cannot go together"},
        {"deform", "a.png --in-place --shape s --shape t",
         "--in-place writes one picture over each input: for several shapes give -o with a pattern holding {shape}"},
        {"deform", "a.png x.gif --shape s",
         "x.gif: a GIF picture is not written: end the name in .bmp, .png, .jpg or .webp, or give --format"},
        {"deform", "a.png x --shape s",
         "x: the type of picture to write is unknown: end the name in .bmp, .png, .jpg or .webp, or give --format"},
        {"deform", "a.png x.png --shape s --format jpg", "x.png: the name ends in .png but --format asks for jpg"},
        {"deform", "a.png -o 'out/{name}.png' --shape s",
         "unknown field {name} in out/{name}.png: the fields are {stem}, {ext} and {shape}"},
        {"deform", "- - -o out/ --shape s", "standard input (-) can be read only once"},
        {"deform", "a/x.png b/x.png -o out/ --shape s",
         "a/x.png with the shape s and b/x.png with the shape s would both be written to out/x.png"},
        {"deform", "a.png a.png --shape s", "a.png is the picture read; give --in-place to write over it"},
        {"deform", "a.png b.png -o '{stem}.png' --format png --shape s",
         "a.png is the picture read; give --in-place to write over it"},
        {"deform", "a.jpg a.png -o '{stem}.png' --shape s",
         "a.png would be written over a.png, which this run also reads"},
    };
    for (const auto& c : cases) {
        const std::string arguments = std::string(c.command) + " " + c.arguments;
        const TRun run = Plivet(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_EQ(run.err, std::string("plivet ") + c.command + ": " + c.what + " (try 'plivet " + c.command +
                               " --help')\n")
            << arguments;
    }
    EXPECT_FALSE(fs::exists(dir_ / "out")) << "nothing is made for a refused command line";
}

TEST_F(ArgumentsTest, HelpAnywhereWinsOverMistakes)
{
    for (const char* command : {"info", "pack", "deform", "shapes", "trace", "compile", "make-shape"}) {
        const TRun run = Plivet(command + std::string(" x y z --bogus --shape -h"));
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.out.rfind(std::string("usage: plivet ") + command + " ", 0), 0u) << run.out;
        EXPECT_EQ(run.err, "") << command;
        // The same text by 'plivet help COMMAND', and with the global options first.
        EXPECT_EQ(Plivet(std::string("help ") + command).out, run.out) << command;
        EXPECT_EQ(Plivet(std::string("-q ") + command + " --help").out, run.out) << command;
    }
    const TRun overview = Plivet("--help");
    EXPECT_EQ(overview.status, 0);
    EXPECT_EQ(overview.out.rfind("usage: plivet ", 0), 0u);
    EXPECT_EQ(Plivet("help").out, overview.out);
    // After "--" it is a file name like any other.
    EXPECT_EQ(Plivet("info -- --help").err, "plivet info: --help: cannot open: No such file or directory\n");
}

TEST_F(ArgumentsTest, VersionCommandsAndTheirMistakes)
{
    const TRun version = Plivet("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.substr(0, version.out.find('\n') + 1), std::string("plivet ") + PLIVET_VERSION_STRING + "\n");
    EXPECT_NE(version.out.find("GPL version 3 or later"), std::string::npos) << version.out;

    const struct {
        const char* arguments;
        const char* err;
    } cases[] = {
        {"defrom a b", "plivet: unknown command 'defrom'; did you mean 'deform'? (try 'plivet --help')\n"},
        {"help defrom", "plivet: unknown command 'defrom'; did you mean 'deform'? (try 'plivet --help')\n"},
        {"frobnicate", "plivet: unknown command 'frobnicate' (try 'plivet --help')\n"},
        {"--verison", "plivet: unknown option '--verison'; did you mean '--version'? (try 'plivet --help')\n"},
        {"-q", "plivet: no command given (try 'plivet --help')\n"},
    };
    for (const auto& c : cases) {
        const TRun run = Plivet(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
    }
    // No arguments at all: the overview, as a mistake.
    const TRun bare = Plivet("");
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.err.rfind("usage: plivet ", 0), 0u);
}

// A later word that names a command is an operand of the first command.
TEST_F(ArgumentsTest, OneCommandARun)
{
    fs::create_directory(dir_ / "shapes");
    const TRun run = Plivet("trace shapes --seed 1");
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.err, "plivet trace: shapes: no .bmp files below it\n");
}

}  // namespace
