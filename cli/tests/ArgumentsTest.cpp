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

// Runs the built program through the shell and hands back its exit status and both output streams.
// gtest builds a new fixture for each test, so each has a dir_ of its own.
class ArgumentsTest : public testing::Test {
protected:
    // Runs plivet in the test's folder; nothing named in the cases exists there.
    TRun Plivet(const std::string& arguments) const
    {
        // The arguments stay unquoted so that the shell splits them into words. The cd comes
        // first, so the relative names in the cases and the two output files belong to the test's
        // folder.
        const std::string command = "cd '" + dir_.path().string() + "' && '" + PLIVET_BINARY + "' " + arguments +
                                    " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        TRun run;
        // system returns a wait status, not the exit status; -1 matches no real exit status, so a
        // shell that did not exit normally fails the checks.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadText(dir_ / "out.txt");
        run.err = ReadText(dir_ / "err.txt");
        return run;
    }

    TTempDir dir_;
};

TEST_F(ArgumentsTest, MistakesAreWordedAlikeByEveryCommand)
{
    // `what` is the middle of the message; the loop adds the command's name before it and the hint
    // after it. Several rows sit just past a limit: 361 after 360, 4294967296 after 4294967295,
    // seven digits where six are needed. "--angle -1" checks that a word with a dash is judged as
    // the option's value, and "--Angle" that letter case counts.
    const struct {
        const char* command;
        const char* arguments;
        const char* what;
    } cases[] = {
        {"info", "a.wshp --bogus", "unknown option '--bogus'"},
        {"pack", "a.json b.wshp -x", "unknown option '-x'"},
        {"deform", "a b --shape s --Angle 3", "unknown option '--Angle'"},
        {"shapes", "--json", "unknown option '--json'"},
        {"trace", "d --report", "unknown option '--report'"},
        {"compile", "a.wpoly b.wshp --wshp", "unknown option '--wshp'"},
        {"info", "a.wshp b.wshp", "unexpected argument 'b.wshp'"},
        {"pack", "a b c", "unexpected argument 'c'"},
        {"deform", "a b c --shape s", "unexpected argument 'c'"},
        {"shapes", "folder", "unexpected argument 'folder'"},
        {"trace", "d e", "unexpected argument 'e'"},
        {"compile", "a b c", "unexpected argument 'c'"},
        {"info", "", "missing SHAPE.wshp"},
        {"pack", "a.json", "missing OUT.wshp"},
        {"deform", "", "missing IN, OUT and --shape"},
        {"deform", "a b", "missing --shape"},
        {"trace", "--wshp", "missing DIR"},
        {"compile", "", "missing IN.wpoly and OUT.wshp"},
        {"shapes", "--library", "--library needs a folder"},
        {"deform", "a b --shape", "--shape needs a .wshp file or the name of a shape"},
        {"deform", "a b --shape s --angle 361", "--angle needs whole degrees from 0 to 360, not '361'"},
        {"deform", "a b --shape s --angle -1", "--angle needs whole degrees from 0 to 360, not '-1'"},
        {"deform", "a b --shape s --background 1234567", "--background needs six hex digits RRGGBB, not '1234567'"},
        {"deform", "a b --shape s --background 12345g", "--background needs six hex digits RRGGBB, not '12345g'"},
        {"deform", "a b --shape s --bmp 16", "--bmp needs 24, 32 or 32a, not '16'"},
        {"trace", "d --seed 4294967296", "--seed needs a number from 0 to 4294967295, not '4294967296'"},
        {"trace", "d --seed", "--seed needs a number from 0 to 4294967295"},
        {"make-shape", "", "missing INPUT and OUTPUT.wshp"},
        {"make-shape", "--text A", "missing OUTPUT.wshp"},
        {"make-shape", "--text A a.wshp b.wshp", "unexpected argument 'b.wshp'"},
        {"make-shape", "a.png b.wshp --centre 3", "--centre needs two numbers X,Y, not '3'"},
        {"make-shape", "a.png b.wshp --centre 3,y", "--centre needs two numbers X,Y, not '3,y'"},
    };
    for (const auto& c : cases) {
        const std::string arguments = std::string(c.command) + " " + c.arguments;
        // The files named do not exist, so a command that opened its input before checking its
        // arguments would fail here with other words.
        const TRun run = Plivet(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        // The whole text is compared, newline included, so an extra warning or a second reported
        // mistake would fail.
        EXPECT_EQ(run.err, std::string("plivet ") + c.command + ": " + c.what + " (try 'plivet " + c.command +
                               " --help')\n")
            << arguments;
    }
}

TEST_F(ArgumentsTest, HelpAnywhereWinsOverMistakes)
{
    for (const char* command : {"info", "pack", "deform", "shapes", "trace", "compile", "make-shape"}) {
        // The -h stands right after --shape, where it could be taken for the option's value; it
        // must still count as a call for help.
        const TRun run = Plivet(command + std::string(" x y z --bogus --shape -h"));
        EXPECT_EQ(run.status, 0) << command;
        // rfind from position 0 can match only at the start, so this tests how the text begins.
        EXPECT_EQ(run.out.rfind(std::string("usage: plivet ") + command + " ", 0), 0u) << run.out;
        EXPECT_EQ(run.err, "") << command;
    }
}

TEST_F(ArgumentsTest, VersionAndUnknownCommand)
{
    const TRun version = Plivet("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("plivet ") + PLIVET_VERSION_STRING + "\n");

    // Two letters of "deform" are swapped: the word must be refused as typed, without running the
    // nearest command.
    const TRun unknown = Plivet("defrom a b");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "plivet: unknown command 'defrom' (try 'plivet --help')\n");
}

}  // namespace
