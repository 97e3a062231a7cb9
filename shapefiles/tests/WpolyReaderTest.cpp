/*
 * Takes a triangle file built in memory by the writer, damages one thing at a time and checks that
 * the reader refuses it with a fitting reason and leaves the output alone. The patched offsets
 * rest on the layout: centre at 32, vertex count at 48, then 16 bytes per vertex from 52.
 */
#include "WpolyReader.h"

#include "WpolyWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

const std::vector<TWpolyPoint> kTriangle{{10, 10}, {100, 10}, {10, 100}};

std::vector<uint8_t> TriangleFile()
{
    // A fixed time makes the bytes the same on each call.
    return WpolyBytes({30, 30}, kTriangle, std::chrono::system_clock::time_point{});
}

void PutF64(std::vector<uint8_t>& bytes, size_t at, double v)
{
    // Copied bytewise because an offset such as 76 need not be aligned for a double.
    std::memcpy(bytes.data() + at, &v, sizeof v);  // little-endian host
}

}  // namespace

TEST(WpolyReader, ReadsWhatTheWriterWrote)
{
    TWpoly wpoly;
    const TStatus status = ReadWpolyBytes(TriangleFile(), wpoly);
    ASSERT_TRUE(status) << status.detail;
    EXPECT_EQ(wpoly.centre.x, 30.0);
    EXPECT_EQ(wpoly.centre.y, 30.0);
    ASSERT_EQ(wpoly.outline.size(), 3u);
    EXPECT_EQ(wpoly.outline[1].x, 100.0);
    EXPECT_EQ(wpoly.outline[2].y, 100.0);
}

TEST(WpolyReader, RefusesMalformedFiles)
{
    struct TCase {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reasonPart;
    };
    std::vector<TCase> cases;
    cases.push_back({"empty", {}, "too short"});
    {
        auto b = TriangleFile();
        // One byte less than the 52 that come before the vertices.
        b.resize(51);
        cases.push_back({"cut inside the header", b, "too short"});
    }
    {
        auto b = TriangleFile();
        b.pop_back();
        cases.push_back({"one byte short", b, "does not match"});
    }
    {
        auto b = TriangleFile();
        b.push_back(0);
        cases.push_back({"one byte long", b, "does not match"});
    }
    {
        // The size agrees with the count here, so only the minimum of three can refuse it.
        auto b = WpolyBytes({30, 30}, std::vector<TWpolyPoint>(kTriangle.begin(), kTriangle.begin() + 2), {});
        cases.push_back({"two vertices", b, "at least 3"});
    }
    {
        auto b = TriangleFile();
        // 52 + 16 * 4294967295 does not fit in 32 bits, where it would wrap to 36.
        b[48] = 0xFF, b[49] = 0xFF, b[50] = 0xFF, b[51] = 0xFF;  // count 4294967295
        cases.push_back({"huge count", b, "does not match"});
    }
    {
        auto b = TriangleFile();
        // Offset 76 is the y of the second vertex, which the reason calls vertex 1, counting from
        // 0.
        PutF64(b, 52 + 16 + 8, std::numeric_limits<double>::quiet_NaN());
        cases.push_back({"NaN vertex", b, "vertex 1"});
    }
    {
        auto b = TriangleFile();
        PutF64(b, 32, std::numeric_limits<double>::infinity());
        cases.push_back({"infinite centre", b, "centre"});
    }
    for (const TCase& c : cases) {
        TWpoly wpoly;
        // A marker that must survive each refusal.
        wpoly.centre = {-7, -7};
        const TStatus status = ReadWpolyBytes(c.bytes, wpoly);
        EXPECT_FALSE(status) << c.name;
        EXPECT_NE(status.detail.find(c.reasonPart), std::string::npos) << c.name << ": " << status.detail;
        EXPECT_EQ(wpoly.centre.x, -7.0) << c.name << " touched the output";
    }
}

TEST(WpolyReader, MissingFileGivesAReason)
{
    TWpoly wpoly;
    const TStatus status = ReadWpolyFile("/nonexistent/outline.wpoly", wpoly);
    EXPECT_EQ(status.fault, TFault::kMissing);
    EXPECT_FALSE(status.detail.empty());
}
