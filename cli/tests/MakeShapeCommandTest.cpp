// plivet make-shape end to end: a shape is written and what was done is
// said; a refusal writes nothing and says why on standard error.
#include "testsupport/CommandRun.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace {

// The cd lets the arguments use bare file names and makes messages such as "ring.svg: ..." come
// out without the folder. The arguments go to the shell unquoted, so it splits them into words.
TRun RunIn(const TTempDir& dir, const std::string& arguments)
{
    const std::string command = "cd '" + dir.path().string() + "' && '" + PLIVET_BINARY + "' make-shape " +
                                arguments + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    TRun run;
    // std::system gives a wait status, from which an exit code may be taken only if the process
    // exited normally; -1 equals neither status expected below.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText(dir / "out.txt");
    run.err = ReadText(dir / "err.txt");
    return run;
}

TEST(MakeShapeCommand, WritesTheShapeOrNothing)
{
    const TTempDir dir;
    // An outer square from 5 to 95 and an inner one from 30 to 70. Under evenodd the inner square
    // is a hole. Of the centres tried below, (20, 50) lies in the band between 5 and 30, while
    // (120, 50) lies beyond the right edge.
    const std::string ring = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><path "
                             "fill-rule='evenodd' d='M5,5H95V95H5ZM30,30V70H70V30Z'/></svg>";
    dir.Write("ring.svg", std::vector<uint8_t>(ring.begin(), ring.end()));
    // The cases share one folder, so each writes to a name of its own and the checks after the
    // loop can tell them apart.
    const struct {
        const char* arguments;
        int status;
        const char* said;  // part of standard output, or of standard error on a refusal
    } cases[] = {
        {"ring.svg ring.wshp", 0, "kept 1 hole"},
        {"ring.svg given.wshp --centre 20,50", 0, "centre (20, 50), as given"},
        {"ring.svg outside.wshp --centre 120,50", 1, "ring.svg: the centre (120, 50) is not inside the shape"},
        {"--text O o.wshp", 0, "o.wshp: made from \"O\""},
        {"missing.png missing.wshp", 1, "missing.png: the file cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const TRun run = RunIn(dir, c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.status == 0) {
            EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
        } else {
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(std::string("plivet make-shape: ") + c.said), std::string::npos) << run.err;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "ring.wshp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "given.wshp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "outside.wshp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.wshp"));
}

}  // namespace
