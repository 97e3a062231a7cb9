// The one file layer under every reader and writer: what it refuses, how
// it bounds a read, and what a replaced file keeps.
#include "RegularFile.h"
#include "ReplacingFile.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

namespace fs = std::filesystem;

namespace {

// Keeps the permission, set-id and sticky bits and drops the file type. If stat fails, the test is
// marked as failed but goes on, and the result is 0 because `info` starts zeroed.
mode_t ModeOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(RegularFile, NonRegularFilesAreRefusedAtOnceSayingWhatTheyAre)
{
    TTempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    const struct {
        fs::path path;
        TFault fault;
        const char* reason;
    } cases[] = {
        {dir / "pipe", TFault::kNotRegular, "a named pipe"},
        {"/dev/zero", TFault::kNotRegular, "a device"},
        {dir / "folder", TFault::kNotRegular, "a folder"},
        {dir / "missing", TFault::kMissing, "cannot open"},
    };
    // A reader that blocked on the pipe would never return; the alarm ends the run instead.
    ::alarm(60);
    for (const auto& c : cases) {
        // Starts with one byte in it, so the check for an empty vector proves that a refused read
        // clears what the caller passed in.
        std::vector<uint8_t> bytes{1};
        TStatus status = ReadRegularFile(c.path, 100, bytes);
        EXPECT_EQ(status.fault, c.fault) << c.path;
        EXPECT_NE(status.detail.find(c.reason), std::string::npos) << status.detail;
        EXPECT_TRUE(bytes.empty()) << c.path;
        status = ReadRegularFileStart(c.path, 100, bytes);
        EXPECT_EQ(status.fault, c.fault) << c.path;
        TFileHandle file;
        EXPECT_EQ(OpenRegularFile(c.path, file).fault, c.fault) << c.path;
        EXPECT_FALSE(file) << c.path;
    }
    ::alarm(0);
}

TEST(RegularFile, ReadsAreBoundedByTheLimit)
{
    TTempDir dir;
    const std::vector<uint8_t> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    WriteBytes(dir / "ten", ten);
    std::vector<uint8_t> bytes;
    // The limit is inclusive: ten bytes pass at 10 and are too large at 9, where the vector is
    // left empty rather than holding the first nine bytes.
    ASSERT_TRUE(ReadRegularFile(dir / "ten", 10, bytes));
    EXPECT_EQ(bytes, ten);
    EXPECT_EQ(ReadRegularFile(dir / "ten", 9, bytes).fault, TFault::kTooLarge);
    EXPECT_TRUE(bytes.empty());
    // For ReadRegularFileStart the limit is a place to stop, not a reason to refuse: 4 gives the
    // first four bytes, and 100 gives the whole file.
    ASSERT_TRUE(ReadRegularFileStart(dir / "ten", 4, bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 2, 3}));
    ASSERT_TRUE(ReadRegularFileStart(dir / "ten", 100, bytes));
    EXPECT_EQ(bytes, ten);
}

TEST(ReplacingFile, APrivateFileStaysPrivateAndANewFileGetsTheDefault)
{
    TTempDir dir;
    const std::vector<uint8_t> bytes{'n', 'e', 'w'};
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}}) {
        // The mode is printed in decimal, so 0600 gives "kept384"; each mode gets a file of its
        // own.
        const fs::path path = dir / ("kept" + std::to_string(mode));
        WriteBytes(path, {'o', 'l', 'd'});
        // chmod sets the exact mode, which the umask could have narrowed when the file was
        // created.
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(ReplaceFile(path, bytes));
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_EQ(ModeOf(path), mode);
    }
    // umask can only be read by setting it, so a passing value goes in and the real one is put
    // back at once. With a mask of 022 the new file is expected at 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(ReplaceFile(dir / "fresh", bytes));
    EXPECT_EQ(ModeOf(dir / "fresh"), 0666 & ~mask);
}

TEST(ReplacingFile, AFailedWriteKeepsTheOldFileAndItsMode)
{
    TTempDir dir;
    const std::vector<uint8_t> old{'o', 'l', 'd'};
    WriteBytes(dir / "keep", old);
    ASSERT_EQ(::chmod((dir / "keep").c_str(), 0600), 0);
    // Files may not grow past 100 bytes, as on a full disk.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that ReplaceFile can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the saved value can be restored
    // without privileges.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const TStatus status = ReplaceFile(dir / "keep", std::vector<uint8_t>(1000, 7));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // The checks wait until the limit and the handler are restored, because the limit covers every
    // file this process writes, including a log of the test output.
    EXPECT_EQ(status.fault, TFault::kSystem);
    EXPECT_NE(status.detail.find("cannot write"), std::string::npos) << status.detail;
    EXPECT_EQ(ReadBytes(dir / "keep"), old);
    EXPECT_EQ(ModeOf(dir / "keep"), 0600u);
    // One entry means that only "keep" is left, with no partly written file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(ReplacingFile, APipeOrFolderOfThatNameIsRefusedNotReplaced)
{
    TTempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    for (const char* name : {"pipe", "folder"}) {
        const TStatus status = ReplaceFile(dir / name, std::vector<uint8_t>{1});
        EXPECT_EQ(status.fault, TFault::kNotRegular) << name;
    }
    // A rename over a pipe would succeed and leave a regular file in its place, so the error code
    // alone is not enough: the types are checked again.
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

}  // namespace
