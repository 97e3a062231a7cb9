// Faults around the files the product writes and the folders it walks: a
// full disk, a read-only folder, a library and a drawing folder full of bad
// entries. Each case that changes the process runs in a child.
#include "imaging/BackgroundColour.h"
#include "FaultHarness.h"
#include "imaging/PictureDoc.h"
#include "shapefiles/ShapeLibraryLoader.h"
#include "shapefiles/ShapeWriter.h"
#include "shapefiles/WpolyWriter.h"
#include "dirscan/DirScanner.h"
#include "testsupport/TestDrawing.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One of the product's file writers; `version` changes the content.
struct TWriter {
    // Label for messages, which tells the writers apart in a failed run.
    const char* what;
    // File name inside the scratch folder; it also has to be the one name left there after a
    // failed write.
    const char* file;
    // Returns true when the file was written. On failure the reason must not be empty, since the
    // verdict checks it.
    std::function<bool(const fs::path&, int version, std::string& reason)> write;
};

bool SavePicture(const fs::path& path, int version, std::string& reason)
{
    TPictureDoc doc;
    if (!doc.AllocResult(15, 2))
        return false;
    // The version goes into the blue channel of each pixel, so versions 1 and 2 differ in content
    // but not in dimensions.
    for (size_t i = 0; i < doc.result.pixelCount(); ++i)
        doc.result.data()[i] = TBgra32{uint8_t(version), 100, 200, 255};
    const TStatus status = doc.Save(path);
    reason = status.message + " / " + status.detail;
    return bool(status);
}

bool SaveShape(const fs::path& path, int version, std::string& reason)
{
    TShapeContent content;
    // Only the centre changes with the version; the outline and the assist line stay the same.
    content.centreX = version;
    content.outline = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    content.assist = {{{1, 1}, {9, 1}, {9, 9}}};
    const TStatus status = WriteShapeFile(path, content);
    reason = status.detail;
    return bool(status);
}

bool SaveOutline(const fs::path& path, int version, std::string& reason)
{
    const std::vector<TWpolyPoint> triangle{{10, 20}, {300, 40}, {123, 500}};
    // The version is the x of the point passed beside the triangle, while the triangle itself
    // stays fixed.
    const TStatus status = WriteWpoly(path, {double(version), 1}, triangle);
    reason = status.detail;
    return bool(status);
}

const TWriter kWriters[] = {
    {"picture", "picture.bmp", SavePicture},
    {"shape", "shape.wshp", SaveShape},
    {"outline", "outline.wpoly", SaveOutline},
};

// The verdict of a child: the writer failed with a reason, the earlier file
// is whole, and no other file of ours was left in the folder.
[[noreturn]] void ExitWithVerdict(const TWriter& writer, const fs::path& folder, const std::vector<uint8_t>& earlier,
                                  bool failed, const std::string& reason)
{
    // The filler belongs to the harness and is dropped from the list. Any other extra name, such
    // as a temporary file the writer did not remove, fails the verdict.
    std::vector<std::string> names = NamesIn(folder);
    std::erase(names, "filler");
    std::fprintf(stderr, "%s: %s\n", writer.what, reason.c_str());
    const bool sound = failed && !reason.empty() && ReadBytes(folder / writer.file) == earlier &&
                       names == std::vector<std::string>{writer.file};
    // _Exit skips exit handlers and static destructors, which belong to the parent's test run;
    // stderr is unbuffered, so the line above still appears.
    std::_Exit(sound ? 0 : 1);
}

[[noreturn]] void WriteOnFullDisk(const TWriter& writer, const fs::path& folder)
{
    // Taken before the disk is filled, so it shows what the folder held before the fault. Exit
    // code 3 means the fault could not be set up, and 1 means the writer behaved wrongly.
    const std::vector<uint8_t> earlier = ReadBytes(folder / writer.file);
    // Under a size limit, 64 bytes stop every writer part way.
    if (MakeFullDisk(folder, 64).empty())
        std::_Exit(3);
    std::string reason;
    // Version 2 differs from the version 1 already in place, so a file that was replaced after all
    // cannot compare equal to the earlier bytes.
    const bool written = writer.write(folder / writer.file, 2, reason);
    ExitWithVerdict(writer, folder, earlier, !written, reason);
}

[[noreturn]] void WriteIntoReadOnlyFolder(const TWriter& writer, const fs::path& folder)
{
    // Read before the change of user, so the reference copy does not depend on what nobody may
    // read.
    const std::vector<uint8_t> earlier = ReadBytes(folder / writer.file);
    if (!BecomeNobody())
        std::_Exit(3);
    std::string reason;
    const bool written = writer.write(folder / writer.file, 2, reason);
    ExitWithVerdict(writer, folder, earlier, !written, reason);
}

TEST(Faults, AFullDiskKeepsTheEarlierFileAndLeavesNoPartOfTheNewOne)
{
    for (const TWriter& writer : kWriters) {
        // Each writer gets a fresh folder, because the verdict expects exactly one file name in
        // it.
        TScratchFolder folder;
        std::string reason;
        ASSERT_TRUE(writer.write(folder / writer.file, 1, reason)) << writer.what << ": " << reason;
        // The mount or size limit stays in the child that EXPECT_EXIT starts, so the next writer
        // in the loop begins on a normal disk.
        EXPECT_EXIT(WriteOnFullDisk(writer, folder.path()), testing::ExitedWithCode(0), "") << writer.what;
    }
}

TEST(Faults, AReadOnlyFolderKeepsTheEarlierFileAndLeavesNoPartOfTheNewOne)
{
    for (const TWriter& writer : kWriters) {
        TScratchFolder folder;
        std::string reason;
        ASSERT_TRUE(writer.write(folder / writer.file, 1, reason)) << writer.what << ": " << reason;
        // The earlier file stays writable: only the folder refuses.
        fs::permissions(folder / writer.file, fs::perms::all);
        fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                                           fs::perms::group_read | fs::perms::group_exec);
        EXPECT_EXIT(WriteIntoReadOnlyFolder(writer, folder.path()), testing::ExitedWithCode(0), "") << writer.what;
    }
}

// What a command printed on standard output and error, and how it ended.
struct TCommandRun {
    // Stays -1 when the pipe cannot be opened. WIFEXITED is false for that value, so callers count
    // it as a failed run.
    int status = -1;
    std::string output;
};

TCommandRun RunCommand(const std::string& command)
{
    TCommandRun run;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t got;
    // Reads to the end of the output before closing; a command that filled the pipe with nobody
    // reading would block.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    run.status = ::pclose(pipe);
    return run;
}

// Single quotes keep spaces and shell characters literal; the path must not contain a single quote
// itself.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A library folder where only good.wshp can be read.
class BadLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        std::string reason;
        ASSERT_TRUE(SaveShape(folder_ / "good.wshp", 1, reason)) << reason;
        // The damaged files are cut from these bytes, so the good shape has to encode to at least
        // 70 bytes for both cuts to be valid.
        const std::vector<uint8_t> good = ReadBytes(folder_ / "good.wshp");
        WriteBytes(folder_ / "empty.wshp", {});
        WriteBytes(folder_ / "short.wshp", std::vector<uint8_t>(good.begin(), good.begin() + 30));
        WriteBytes(folder_ / "cut.wshp", std::vector<uint8_t>(good.begin(), good.begin() + 70));
        WriteBytes(folder_ / "locked.wshp", good);
        // No permission bits at all, which stops nobody but not root; the tests therefore load the
        // library after giving up root.
        fs::permissions(folder_ / "locked.wshp", fs::perms::none);
        fs::create_directory(folder_ / "folder.wshp");
        fs::create_symlink("missing.wshp", folder_ / "dangling.wshp");
        // The link leads back to the library itself, so a walk that followed it would meet the
        // same files again and again.
        fs::create_directory_symlink(".", folder_ / "loop");
        // Opening a pipe for reading normally blocks until a writer appears, so a scan that opened
        // this one could hang.
        ASSERT_EQ(::mkfifo((folder_ / "pipe.wshp").c_str(), 0666), 0);
    }

    // The files the loader must name as skipped; the folder, the dangling
    // link and the pipe are not shape files at all.
    std::vector<fs::path> Skipped() const
    {
        // Listed in path order, because the child sorts what the loader reported before comparing
        // the two lists.
        return {folder_ / "cut.wshp", folder_ / "empty.wshp", folder_ / "locked.wshp", folder_ / "short.wshp"};
    }

    TScratchFolder folder_;
};

[[noreturn]] void LoadBadLibraryAsNobody(const fs::path& folder, const std::vector<fs::path>& expectSkipped)
{
    if (!BecomeNobody())
        std::_Exit(3);
    TDirScanner scanner;
    std::vector<TShapeEntry> shapes;
    const TLibraryLoad load = LoadShapeLibrary(scanner, folder, shapes);
    std::vector<fs::path> skipped;
    for (const TSkippedShape& s : load.skipped) {
        std::fprintf(stderr, "skipped %s: %s\n", s.path.c_str(), s.reason.c_str());
        // Exit code 4 singles out a skipped file without a reason; a wrong set of files or shapes
        // ends in 1.
        if (s.reason.empty())
            std::_Exit(4);
        skipped.push_back(s.path);
    }
    std::sort(skipped.begin(), skipped.end());
    // The lists must be equal, so an extra entry such as the folder or the pipe fails just as a
    // missing one does.
    const bool sound = load.outcome == ELibraryLoad::kLoaded && shapes.size() == 1 && shapes[0].name == "good" &&
                       skipped == expectSkipped;
    std::_Exit(sound ? 0 : 1);
}

TEST_F(BadLibrary, TheLoaderKeepsTheGoodShapeAndNamesEveryBadFile)
{
    EXPECT_EXIT(LoadBadLibraryAsNobody(folder_.path(), Skipped()), testing::ExitedWithCode(0), "");
}

[[noreturn]] void ListBadLibraryAsNobody(const fs::path& folder, const std::vector<fs::path>& expectSkipped)
{
    if (!BecomeNobody())
        std::_Exit(3);
    // The timeout command turns a hang into exit status 124, which the check for status 0 rejects.
    const TCommandRun run = RunCommand("timeout 120 " + std::string(PLIVET_BINARY) + " shapes --library " +
                                       Quoted(folder));
    std::fputs(run.output.c_str(), stderr);
    // The shape's line must match in full: its name, a tab, the path and a newline.
    bool sound = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0 &&
                 run.output.find("good\t" + (folder / "good.wshp").string() + "\n") != std::string::npos;
    // For skipped files only the start of the line is checked, up to the colon; the wording of the
    // reason is left open.
    for (const fs::path& file : expectSkipped)
        sound = sound && run.output.find("plivet shapes: skipped " + file.string() + ": ") != std::string::npos;
    std::_Exit(sound ? 0 : 1);
}

TEST_F(BadLibrary, PlivetShapesListsTheGoodShapeAndNamesEveryBadFile)
{
    EXPECT_EXIT(ListBadLibraryAsNobody(folder_.path(), Skipped()), testing::ExitedWithCode(0), "");
}

// A drawing folder with every kind of bad entry beside one good drawing:
// the batch run ends (within the time limit, not by a signal) and writes the
// good drawing's outline.
[[noreturn]] void TraceBadFolderAsNobody(const fs::path& folder)
{
    if (!BecomeNobody())
        std::_Exit(3);
    // A fixed seed keeps the run from varying between replays.
    const TCommandRun run = RunCommand("timeout 300 " + std::string(PLIVET_BINARY) + " trace " + Quoted(folder) +
                                       " --seed 1000");
    std::fputs(run.output.c_str(), stderr);
    const bool ended = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
    // Both conditions count: a clean exit without ring.wpoly fails, and so does an outline
    // followed by an error status.
    std::_Exit(ended && fs::exists(folder / "open" / "ring.wpoly") ? 0 : 1);
}

TEST(Faults, ABatchRunOverABadDrawingFolderEndsAndTracesTheGoodDrawing)
{
    TScratchFolder folder;
    TTestDrawing ring;
    // The circle and the block share the centre (300, 300), with the circle's radius at 200.
    ring.Circle(300, 300, 200);
    ring.Block(300, 300, 5);
    fs::create_directory(folder / "open");
    fs::permissions(folder / "open", fs::perms::all);  // the outline is written here as nobody
    ASSERT_TRUE(ring.SaveBmp(folder / "open" / "ring.bmp"));
    fs::create_directory(folder / "locked");
    ASSERT_TRUE(ring.SaveBmp(folder / "locked" / "hidden.bmp"));
    // Closed only after hidden.bmp is saved, so there is a drawing inside that the walk cannot
    // reach as nobody.
    fs::permissions(folder / "locked", fs::perms::none);
    // A folder with a picture's extension: choosing entries by name alone would try to load it.
    fs::create_directory(folder / "x.bmp");
    fs::create_directory_symlink(".", folder / "loop");
    // Together with loop this gives two cycles, one at the top and one from a subfolder back to
    // its parent.
    fs::create_directory_symlink("..", folder / "open" / "up");
    // This link names itself, so resolving it fails with too many levels of links rather than as a
    // missing file.
    fs::create_symlink("self.bmp", folder / "self.bmp");
    ASSERT_EQ(::mkfifo((folder / "pipe.bmp").c_str(), 0666), 0);
    EXPECT_EXIT(TraceBadFolderAsNobody(folder.path()), testing::ExitedWithCode(0), "");
}

}  // namespace
