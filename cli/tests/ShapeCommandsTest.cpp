// Runs the built `plivet` program: info and pack round trips, bad input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/CommandRun.h"
#include "testsupport/TempDir.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child runs
// in the environment of the tests.
extern char** environ;

namespace {

using Json = nlohmann::json;

// Binary mode and the string's own length let this write cut shape files as well as JSON. The
// temporary stream closes at the end of the statement, so the file is complete before a command
// reads it.
void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Starts the program without a shell, so paths and options arrive exactly as given and need no
// quoting. Standard output and error go to two files in the folder, which are read back once the
// child has ended. The arguments are taken by value because argv points into these strings and
// needs them writable.
TRun RunPlivet(const TTempDir& dir, std::vector<std::string> args)
{
    // This must come before the pointers are collected: inserting moves the strings, and pointers
    // taken earlier would be left dangling.
    args.insert(args.begin(), PLIVET_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // The argument list has no count; posix_spawn finds its end by this null pointer.
    argv.push_back(nullptr);
    const std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened in the child, so the test's own output is untouched. O_TRUNC
    // drops what an earlier run in the same folder wrote, which matters for tests that run the
    // program many times.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    TRun run;
    // posix_spawn returns 0 or an error number, not -1. It does not search PATH, so argv[0] has to
    // be a usable path.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        // Waiting comes before the reads below; otherwise the output files could still be empty or
        // half written.
        waitpid(pid, &wstatus, 0);
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadText(out);
    run.err = ReadText(err);
    return run;
}

// Steps of 0.5 decode exactly, so these points read back unchanged; the
// last polyline jumps 10 units, more than one stored step.
const char kShapeJson[] = R"({"centre":[300,310.5],
  "outline":[[100,100],[500,100.25],[500,500],[100,500]],
  "assist":[[[1,1],[2,1],[2,0.5]],[],[[7,7]],[[0,0],[10,0],[10,10]]]})";

// Turns a JSON list of pairs into floats so that tests compare values and not spelling: 300 and
// 300.0 become equal. A single point such as the centre is wrapped in a one-element array to use
// the same path.
std::vector<std::array<float, 2>> Points(const Json& list)
{
    std::vector<std::array<float, 2>> points;
    for (const Json& p : list)
        points.push_back({p[0].get<float>(), p[1].get<float>()});
    return points;
}

}  // namespace

TEST(PlivetPackInfo, InfoJsonGivesBackWhatPackWrote)
{
    TTempDir dir;
    WriteText(dir / "in.json", kShapeJson);
    const TRun pack = RunPlivet(dir, {"pack", (dir / "in.json").string(), (dir / "out.wshp").string()});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(pack.err, "");
    const TRun info = RunPlivet(dir, {"info", (dir / "out.wshp").string(), "--json"});
    ASSERT_EQ(info.status, 0) << info.err;

    // With exceptions turned off, bad JSON gives a discarded value, so the next check can fail
    // with the printed text instead of the test ending in a throw.
    const Json got = Json::parse(info.out, nullptr, false);
    ASSERT_FALSE(got.is_discarded()) << info.out;
    const Json want = Json::parse(kShapeJson);
    EXPECT_EQ(Points(Json::array({got["centre"]})), Points(Json::array({want["centre"]})));
    EXPECT_EQ(Points(got["outline"]), Points(want["outline"]));
    // Four, because the empty second polyline must keep its place; were it dropped, the indices
    // below would shift. The size is asserted before indexing.
    ASSERT_EQ(got["assist"].size(), 4u);
    // The fourth polyline is left out of the exact comparison because packing adds points to it;
    // it is checked separately below.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Points(got["assist"][i]), Points(want["assist"][i])) << i;
    // The 10-unit edges got points in between, on the straight line.
    const auto far = Points(got["assist"][3]);
    EXPECT_GT(far.size(), 3u);
    EXPECT_EQ(far.front(), (std::array<float, 2>{0, 0}));
    EXPECT_EQ(far.back(), (std::array<float, 2>{10, 10}));
    // The path runs from (0, 0) to (10, 0) to (10, 10). A point is on it if y is 0 with x from 0
    // to 10, or x is 10 with y from 0 to 10: (4, 0) passes, (4, 1) does not.
    for (const auto& p : far)
        EXPECT_TRUE((p[1] == 0 && p[0] >= 0 && p[0] <= 10) || (p[0] == 10 && p[1] >= 0 && p[1] <= 10));

    // Packing what info printed gives a file that prints the same again.
    WriteText(dir / "again.json", info.out);
    // Here the texts themselves are compared: the added points are now part of the input, and a
    // second packing must neither add more nor move them. The option also stands before the file
    // this time and after it above, so both orders have to work.
    ASSERT_EQ(RunPlivet(dir, {"pack", (dir / "again.json").string(), (dir / "again.wshp").string()}).status, 0);
    EXPECT_EQ(RunPlivet(dir, {"info", "--json", (dir / "again.wshp").string()}).out, info.out);
}

TEST(PlivetPackInfo, InfoSummary)
{
    TTempDir dir;
    WriteText(dir / "in.json", kShapeJson);
    ASSERT_EQ(RunPlivet(dir, {"pack", (dir / "in.json").string(), (dir / "s.wshp").string()}).status, 0);
    const TRun info = RunPlivet(dir, {"info", (dir / "s.wshp").string()});
    ASSERT_EQ(info.status, 0);
    // Polylines are numbered from 1 in the summary, so the empty one at index 1 of the JSON shows
    // as polyline 2 with 0 points.
    for (const char* line : {"outline points (n): 4", "centre: 300, 310.5", "stored polylines (m): 4",
                             "polyline 1: 3 points", "polyline 2: 0 points", "polyline 3: 1 points"})
        EXPECT_NE(info.out.find(line), std::string::npos) << line << "\n" << info.out;
}

// Holes go through pack and info like the rest; a shape without them prints
// no "holes" at all.
TEST(PlivetPackInfo, HolesGoThroughPackAndInfo)
{
    TTempDir dir;
    std::string json = kShapeJson;
    // The last closing brace ends the whole object, so inserting in front of it adds "holes" as
    // one more key. The coordinates are multiples of 0.5, like the others, and so can be compared
    // exactly.
    json.insert(json.rfind('}'), R"(,"holes":[[[200,200],[400,200],[300,250.5]],[[1,1],[2,1],[2,2],[1,2]]])");
    WriteText(dir / "in.json", json);
    ASSERT_EQ(RunPlivet(dir, {"pack", (dir / "in.json").string(), (dir / "h.wshp").string()}).status, 0);
    const TRun info = RunPlivet(dir, {"info", "--json", (dir / "h.wshp").string()});
    ASSERT_EQ(info.status, 0) << info.err;
    const Json got = Json::parse(info.out, nullptr, false);
    const Json want = Json::parse(json);
    ASSERT_EQ(got["holes"].size(), 2u) << info.out;
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(Points(got["holes"][i]), Points(want["holes"][i])) << i;
    // The polylines must still be found where they belong when holes are stored in the same file.
    EXPECT_EQ(Points(got["assist"][0]), Points(want["assist"][0]));

    const TRun summary = RunPlivet(dir, {"info", (dir / "h.wshp").string()});
    for (const char* line : {"holes: 2", "hole 1: 3 points", "hole 2: 4 points"})
        EXPECT_NE(summary.out.find(line), std::string::npos) << line << "\n" << summary.out;

    WriteText(dir / "plain.json", kShapeJson);
    ASSERT_EQ(RunPlivet(dir, {"pack", (dir / "plain.json").string(), (dir / "p.wshp").string()}).status, 0);
    EXPECT_EQ(RunPlivet(dir, {"info", "--json", (dir / "p.wshp").string()}).out.find("holes"), std::string::npos);
}

TEST(PlivetPackInfo, BadInputNamesTheFileAndTheReasonOnOneLine)
{
    TTempDir dir;
    WriteText(dir / "good.json", kShapeJson);
    ASSERT_EQ(RunPlivet(dir, {"pack", (dir / "good.json").string(), (dir / "good.wshp").string()}).status, 0);
    const std::string good = ReadText(dir / "good.wshp");
    // The damaged shapes are cut from a good one, to fail at different depths: 30 bytes are
    // refused as too short, while losing the last 3 bytes leaves a readable header and breaks off
    // in the last polyline, number 4.
    WriteText(dir / "short.wshp", good.substr(0, 30));
    WriteText(dir / "cut.wshp", good.substr(0, good.size() - 3));
    WriteText(dir / "broken.json", R"({"centre":[1,2],)");
    WriteText(dir / "notarray.json", R"({"centre":[1,2],"outline":5,"assist":[]})");
    // The second outline point has one number; messages count from 1, hence "point 2" below.
    WriteText(dir / "badpoint.json", R"({"centre":[1,2],"outline":[[1,2],[3]],"assist":[]})");
    WriteText(dir / "nokey.json", R"({"centre":[1,2],"outline":[]})");
    // This and the two-point hole below are well-formed JSON with the right keys. They are refused
    // for what they describe, which gives status 5 and not the 3 of unreadable input.
    WriteText(dir / "toolarge.json", R"({"centre":[1,2],"outline":[],"assist":[[[1e9,0]]]})");
    WriteText(dir / "badhole.json", R"({"centre":[1,2],"outline":[],"assist":[],"holes":[[[1,2],[3,4]]]})");
    const std::string out = (dir / "o.wshp").string();

    // A picture named .wshp: its header holds counts no shape has.
    WriteText(dir / "picture.wshp", "\x89PNG\r\n\x1a\n" + std::string(100, 'x'));
    // In these cases 2 means a wrong use of the arguments, 3 an input that cannot be opened or
    // understood, 4 an output that cannot be written and 5 a shape that cannot be stored.
    const struct {
        std::vector<std::string> args;
        std::string file;
        std::string reason;
        int status;
    } cases[] = {
        {{"info", (dir / "missing.wshp").string()}, "missing.wshp", "cannot open", 3},
        {{"info", (dir / "short.wshp").string()}, "short.wshp", "not a shape file: too short", 3},
        {{"info", (dir / "picture.wshp").string()}, "picture.wshp", "not a shape file, or a damaged one", 3},
        {{"info", "--json", (dir / "cut.wshp").string()}, "cut.wshp", "it ends inside its polyline 4", 3},
        {{"pack", (dir / "missing.json").string(), out}, "missing.json", "cannot open", 3},
        {{"pack", (dir / "broken.json").string(), out}, "broken.json", "malformed JSON", 3},
        {{"pack", (dir / "notarray.json").string(), out}, "notarray.json", "\"outline\" is not an array", 3},
        {{"pack", (dir / "badpoint.json").string(), out}, "badpoint.json", "\"outline\" point 2 is not a pair", 3},
        {{"pack", (dir / "nokey.json").string(), out}, "nokey.json", "missing \"assist\"", 3},
        {{"pack", (dir / "toolarge.json").string(), out}, "toolarge.json", "cannot be stored within 1/10000", 5},
        {{"pack", (dir / "badhole.json").string(), out}, "badhole.json", "hole 1 has fewer than 3 points", 5},
        {{"pack", (dir / "good.json").string(), (dir / "no" / "o.wshp").string()}, "o.wshp", "No such file", 4},
        {{"pack", (dir / "good.json").string(), (dir / "good.json").string()}, "good.json", "it is the input", 2},
    };
    for (const auto& c : cases) {
        const TRun run = RunPlivet(dir, c.args);
        const std::string what = c.args[0] + " " + c.file;
        EXPECT_EQ(run.status, c.status) << what;
        // Counting newlines holds the whole complaint to one line, even where the reason comes
        // from a parser or the system.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
        // Searching backwards from position 0 can match at the start alone, so this tests for a
        // prefix.
        EXPECT_EQ(run.err.rfind("plivet " + c.args[0] + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.file + ": "), std::string::npos) << what << ": " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << what << ": " << run.err;
        EXPECT_EQ(run.out, "") << what;
    }
    // The packs with bad input all name this one output, so a single check shows that none of them
    // left a file behind.
    EXPECT_FALSE(std::filesystem::exists(out));
    // The last case gives good.json as both input and output; the refusal has to come before the
    // output is opened, or the input would be lost.
    EXPECT_EQ(ReadText(dir / "good.json"), kShapeJson);
}

// "-" is standard input and output for the shape and its JSON.
TEST(PlivetPackInfo, StreamsRoundTrip)
{
    TTempDir dir;
    WriteText(dir / "in.json", kShapeJson);
    // Appended, not added: GCC 12 at -O3 takes "'" + string for an overlap.
    const auto quoted = [](const std::string& text) {
        std::string q(1, '\'');
        q += text;
        q += '\'';
        return q;
    };
    const std::string plivet = quoted(PLIVET_BINARY);
    const std::string in = quoted((dir / "in.json").string());
    const std::string shape = quoted((dir / "s.wshp").string());
    ASSERT_EQ(std::system((plivet + " pack " + in + " " + shape).c_str()), 0);
    const std::string piped = (dir / "piped.json").string();
    // JSON in, shape out, shape in, JSON out: the same JSON as from the file.
    const std::string pipeline =
        plivet + " pack - - < " + in + " | " + plivet + " info --json - > '" + piped + "'";
    // A shell is needed here because RunPlivet does not redirect standard input. The pipeline's
    // status is that of its last command, info; trouble in pack shows through what info then
    // reads.
    ASSERT_EQ(std::system(pipeline.c_str()), 0);
    EXPECT_EQ(ReadText(piped), RunPlivet(dir, {"info", "--json", (dir / "s.wshp").string()}).out);

    const std::string summary = (dir / "summary.txt").string();
    ASSERT_EQ(std::system((plivet + " info - < " + shape + " > '" + summary + "'").c_str()), 0);
    // With no path to print, the summary is headed by "standard input" instead of a file name.
    EXPECT_EQ(ReadText(summary).rfind("standard input\n  outline points (n): 4\n", 0), 0u) << ReadText(summary);
}

TEST(PlivetPackInfo, UsageAndHelp)
{
    TTempDir dir;
    const struct {
        std::vector<std::string> args;
        int status;
        const char* outStart;
    } cases[] = {
        {{"info", "--help"}, 0, "usage: plivet info"},
        {{"pack", "--help"}, 0, "usage: plivet pack"},
        {{"info"}, 2, ""},
        {{"info", "a.wshp", "--bogus"}, 2, ""},
        {{"pack", "only.json"}, 2, ""},
        {{"pack", "a", "b", "c"}, 2, ""},
    };
    // The files named here are not created, yet the status is 2 and not the 3 of a missing input:
    // the arguments must be judged before a file is opened.
    for (const auto& c : cases) {
        const TRun run = RunPlivet(dir, c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_EQ(run.out.rfind(c.outStart, 0), 0u) << run.out;
        if (c.status != 0) {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
    }
}
