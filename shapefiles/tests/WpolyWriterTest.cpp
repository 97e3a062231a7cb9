/*
 * Checks the outline file's bytes field by field in memory, then runs the writer on real paths:
 * replacing a file, targets it must refuse, and a write cut short by a size limit. The small
 * accessors read a field at a byte offset and do not check bounds, so tests assert the size first.
 * Failure tests look at the folder as well as the status, because a failed write must leave
 * neither a partial file nor a damaged earlier one.
 */
#include "WpolyWriter.h"

#include "LittleEndian.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

uint16_t U16At(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(LoadI16(&b[at])); }
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) { return LoadU32(&b[at]); }
double F64At(const std::vector<uint8_t>& b, size_t at) { return LoadF64(&b[at]); }

std::vector<uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), {}};
}

class WpolyWriterTest : public testing::Test {
protected:
    TTempDir dir_;
    // Refers into dir_, so it must be declared after it.
    const fs::path& folder_ = dir_.path();
};

const std::vector<TWpolyPoint> kTriangle{{10.5, 20.25}, {300, 40.125}, {123.456, 500}};

TEST(WpolyTimeFields, SystemTimeFieldsInUtc)
{
    // The third field is the day of the week with Sunday as 0: 29 February 2024 was a Thursday, 4,
    // and 31 December 2023 a Sunday, 0.
    const struct {
        sys_time<milliseconds> when;
        std::array<uint16_t, 8> fields;
    } cases[] = {
        {sys_days{2024y / February / 29} + 13h + 45min + 6s + 789ms, {2024, 2, 4, 29, 13, 45, 6, 789}},
        {sys_days{2023y / December / 31} + 23h + 59min + 59s + 999ms, {2023, 12, 0, 31, 23, 59, 59, 999}},
        {sys_days{2001y / January / 1}, {2001, 1, 1, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WpolyTimeFields(c.when), c.fields);
}

TEST(WpolyBytes, ExactLayoutForThreeVertices)
{
    const auto when = sys_days{2024y / February / 29} + 13h + 45min + 6s + 789ms;
    const std::vector<uint8_t> bytes = WpolyBytes({301.75, 299.5}, kTriangle, when);
    // 52 bytes before the vertices plus 3 * 16.
    ASSERT_EQ(bytes.size(), 100u);
    EXPECT_EQ(U32At(bytes, 0), 0u);
    const uint16_t time[8] = {2024, 2, 4, 29, 13, 45, 6, 789};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(U16At(bytes, 4 + 2 * i), time[i]) << "time field " << i;
    for (size_t at = 20; at < 32; ++at)
        EXPECT_EQ(bytes[at], 0xFF) << "byte " << at;
    EXPECT_EQ(F64At(bytes, 32), 301.75);
    EXPECT_EQ(F64At(bytes, 40), 299.5);
    EXPECT_EQ(U32At(bytes, 48), 3u);
    for (size_t i = 0; i < kTriangle.size(); ++i) {
        EXPECT_EQ(F64At(bytes, 52 + 16 * i), kTriangle[i].x) << "vertex " << i;
        EXPECT_EQ(F64At(bytes, 60 + 16 * i), kTriangle[i].y) << "vertex " << i;
    }
}

TEST_F(WpolyWriterTest, WritesTheCurrentTimeAndReplacesAnOlderFile)
{
    const fs::path path = folder_ / "heart.wpoly";
    // The first file has 132 bytes and its replacement 100, so a leftover tail would show in the
    // size.
    const std::vector<TWpolyPoint> five(5, TWpolyPoint{1, 2});
    ASSERT_TRUE(WriteWpoly(path, {0, 0}, five));
    EXPECT_EQ(fs::file_size(path), 52u + 16u * 5u);

    // The file stores whole milliseconds. Without the rounding down, a start at 12.7 ms would seem
    // later than a stored 12.
    const auto before = floor<milliseconds>(system_clock::now());
    ASSERT_TRUE(WriteWpoly(path, {301.75, 299.5}, kTriangle));
    const auto after = floor<milliseconds>(system_clock::now());

    const std::vector<uint8_t> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 100u);
    const std::vector<uint8_t> expected = WpolyBytes({301.75, 299.5}, kTriangle, before);
    // The time ends at byte 20, so only what follows can be compared with bytes made for another
    // moment.
    EXPECT_TRUE(std::equal(bytes.begin() + 20, bytes.end(), expected.begin() + 20));
    // Offset 8, the day of the week, is left out because the date does not need it.
    const auto written = sys_days{year(U16At(bytes, 4)) / U16At(bytes, 6) / U16At(bytes, 10)} +
                         hours(U16At(bytes, 12)) + minutes(U16At(bytes, 14)) + seconds(U16At(bytes, 16)) +
                         milliseconds(U16At(bytes, 18));
    EXPECT_LE(before, written);
    EXPECT_LE(written, after);
}

TEST_F(WpolyWriterTest, FailsWithAReasonAndLeavesNoFile)
{
    fs::create_directory(folder_ / "taken.wpoly");
    // A plain open for writing waits until a pipe has a reader, so a writer doing that would hang
    // here.
    ASSERT_EQ(mkfifo((folder_ / "pipe.wpoly").c_str(), 0600), 0);
    const struct {
        const char* what;
        fs::path path;
    } cases[] = {
        {"empty path", fs::path()},
        {"missing folder", folder_ / "gone" / "a.wpoly"},
        {"a folder of that name", folder_ / "taken.wpoly"},
        {"a pipe without reader", folder_ / "pipe.wpoly"},
    };
    for (const auto& c : cases) {
        const TStatus status = WriteWpoly(c.path, {0, 0}, kTriangle);
        EXPECT_FALSE(status) << c.what;
        EXPECT_FALSE(status.detail.empty()) << c.what;
    }
    EXPECT_FALSE(fs::exists(folder_ / "gone"));
    EXPECT_TRUE(fs::is_directory(folder_ / "taken.wpoly"));
}

TEST(WpolyWriter, ADeviceIsRefusedAndStaysADevice)
{
    // This device can be opened but fails writes as if the disk were full, so kNotRegular shows
    // that the kind of file was the reason. The last check shows that no regular file took its
    // place.
    const TStatus status = WriteWpoly("/dev/full", {0, 0}, kTriangle);
    EXPECT_EQ(status.fault, TFault::kNotRegular);
    EXPECT_NE(status.detail.find("not a regular file"), std::string::npos) << status.detail;
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Writes over an earlier file under a file size limit that stops the write
// part way (as a full disk would); exits 0 when the writer failed, the earlier
// file is whole and nothing else was left in the folder. Runs in a child so
// the limit stays there.
void WriteUnderSizeLimit(const fs::path& folder)
{
    const fs::path path = folder / "short.wpoly";
    // Exit code 2 tells a failed preparation from a failed check, which gives 1.
    if (!WriteWpoly(path, {0, 0}, kTriangle))
        _exit(2);
    const std::vector<uint8_t> earlier = ReadAll(path);
    // Going over the limit raises this signal, which would end the process; when ignored, the
    // write returns an error instead.
    signal(SIGXFSZ, SIG_IGN);
    // 60 lies between the 52 bytes before the vertices and the full 100, so the write stops inside
    // the first vertex.
    const rlimit limit{60, 60};
    setrlimit(RLIMIT_FSIZE, &limit);
    const TStatus status = WriteWpoly(path, {1, 1}, kTriangle);
    // Only the earlier file may be there; a temporary file would make it two.
    const bool alone = std::distance(fs::directory_iterator(folder), fs::directory_iterator()) == 1;
    _exit(!status && !status.detail.empty() && ReadAll(path) == earlier && alone ? 0 : 1);
}

TEST_F(WpolyWriterTest, ShortWriteKeepsTheEarlierFileAndLeavesNoPartialFile)
{
    // The limit cannot be raised again by an ordinary process, so it must end with the child.
    EXPECT_EXIT(WriteUnderSizeLimit(folder_), testing::ExitedWithCode(0), "");
}

}  // namespace
