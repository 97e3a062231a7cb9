#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "AssistReader.h"
#include "LittleEndian.h"
#include "OutlineReader.h"
#include "ShapeHoles.h"
#include "ShapeWriter.h"
#include "testsupport/TempDir.h"

namespace {

using TPoint = TShapeContent::TPoint;

// A ring with a hole: outline, two assist rings and, when asked, two holes.
TShapeContent Ring(bool withHoles)
{
    TShapeContent c;
    c.centreX = 300;
    c.centreY = 300;
    c.outline = {{100, 100}, {500, 100}, {500, 500}, {100, 500}};
    c.assist = {{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, {{-1, -1}, {1, -1}, {1, 1}}};
    if (withHoles)
        c.holes = {{{200, 200}, {400, 200}, {400, 0.1}}, {{250, 450}, {260, 450}, {260, 460}, {250, 460}}};
    return c;
}

std::vector<uint8_t> Encode(const TShapeContent& content)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodeShape(content, bytes));
    return bytes;
}

// A section as the layout has it: tag, payload byte count, payload.
std::vector<uint8_t> Section(const char* tag, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> out(tag, tag + 4);
    AppendU32(out, uint32_t(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// A holes payload of `count` rings announced, each ring given as its
// announced k and the points actually stored.
std::vector<uint8_t> HolesPayload(int32_t count, const std::vector<std::pair<int32_t, int>>& rings)
{
    std::vector<uint8_t> out;
    AppendI32(out, count);
    for (const auto& [k, stored] : rings) {
        AppendI32(out, k);
        for (int i = 0; i < stored; ++i) {
            AppendF64(out, 10.0 * i);
            AppendF64(out, 20.0 + i);
        }
    }
    return out;
}

std::vector<uint8_t> Joined(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Holes come back as the nearest floats, and the file stays a plain shape to
// a reader that knows nothing of them: the bytes of the shape without holes
// come first, unchanged, and the assist reader sees the same rings.
TEST(ShapeHoles, ReadBackAndStayAPlainShape)
{
    const std::vector<uint8_t> plain = Encode(Ring(false));
    const std::vector<uint8_t> holed = Encode(Ring(true));
    ASSERT_GT(holed.size(), plain.size());
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), holed.begin()));

    TTempDir dir;
    TShapeEntry entry;
    entry.holes = {{{1, 1}}};  // replaced by what the file holds
    ASSERT_TRUE(ReadShapeOutlineFile(dir.Write("ring.wshp", holed), entry));
    const TShapeContent content = Ring(true);
    ASSERT_EQ(entry.holes.size(), content.holes.size());
    for (size_t h = 0; h < content.holes.size(); ++h) {
        ASSERT_EQ(entry.holes[h].size(), content.holes[h].size());
        for (size_t i = 0; i < content.holes[h].size(); ++i) {
            EXPECT_EQ(entry.holes[h][i].x, float(content.holes[h][i].x));
            EXPECT_EQ(entry.holes[h][i].y, float(content.holes[h][i].y));
        }
    }
    EXPECT_EQ(entry.outline.size(), 4u);

    std::vector<std::vector<TPointF>> plainRings, holedRings;
    ASSERT_TRUE(ReadAssistPoints(plain, plainRings));
    ASSERT_TRUE(ReadAssistPoints(holed, holedRings));
    ASSERT_EQ(holedRings.size(), plainRings.size());
    for (size_t r = 0; r < plainRings.size(); ++r)
        EXPECT_EQ(0, std::memcmp(plainRings[r].data(), holedRings[r].data(), plainRings[r].size() * sizeof(TPointF)));

    ASSERT_TRUE(ReadShapeOutline(plain, entry));
    EXPECT_TRUE(entry.holes.empty());
}

// The shape maker compiles first and adds the holes after: the same bytes as
// encoding them together.
TEST(ShapeHoles, AppendingGivesTheEncodedFile)
{
    std::vector<uint8_t> bytes = Encode(Ring(false));
    const std::vector<uint8_t> before = bytes;
    ASSERT_TRUE(AppendShapeHoles(bytes, {}));
    EXPECT_EQ(bytes, before);
    ASSERT_TRUE(AppendShapeHoles(bytes, Ring(true).holes));
    EXPECT_EQ(bytes, Encode(Ring(true)));
}

TEST(ShapeHoles, AppendingRefusesAndLeavesTheBytes)
{
    const std::vector<uint8_t> plain = Encode(Ring(false));
    const TShapeRings good = Ring(true).holes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        TShapeRings holes;
        const char* reason;
    } cases[] = {
        {"holes already there", Encode(Ring(true)), good, "already has holes"},
        {"cut inside the assist section", std::vector<uint8_t>(plain.begin(), plain.end() - 3), good, "shape that reads"},
        {"not a shape at all", {1, 2, 3}, good, "shape that reads"},
        {"stray bytes at the end", Joined(plain, {1, 2, 3, 4, 5, 6, 7, 8, 9}), good, "not a section"},
        {"a ring of two points", plain, {{{1, 1}, {2, 2}}}, "hole 1 has fewer than 3 points"},
        {"a point that is not a number", plain, {good[0], {{1, 1}, {2, nan}, {3, 1}}}, "hole 2 point 2 is not a finite"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        const TStatus status = AppendShapeHoles(bytes, c.holes);
        EXPECT_FALSE(status) << c.name;
        EXPECT_NE(status.detail.find(c.reason), std::string::npos) << c.name << ": " << status.detail;
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
}

// Sections the reader does not know are skipped, bytes that are no section
// are ignored, the first holes section counts; a holes section that does not
// hold what it announces is refused and the entry stays as it was.
TEST(ShapeHoles, ReaderWalksSectionsAndRefusesDamagedHoles)
{
    const std::vector<uint8_t> plain = Encode(Ring(false));
    const std::vector<uint8_t> oneHole = Section("HOLE", HolesPayload(1, {{3, 3}}));
    const struct {
        const char* name;
        std::vector<uint8_t> tail;
        size_t holes;        // when read
        const char* reason;  // when refused
    } cases[] = {
        {"an unknown section first", Joined(Section("ABCD", {9, 9, 9}), oneHole), 1, nullptr},
        {"a second holes section", Joined(oneHole, Section("HOLE", HolesPayload(2, {{3, 3}, {3, 3}}))), 1, nullptr},
        {"a few stray bytes", {0, 1, 2, 3, 4}, 0, nullptr},
        {"a section longer than the file", {'H', 'O', 'L', 'E', 200, 0, 0, 0, 1, 0}, 0, nullptr},
        {"no hole count", Section("HOLE", {}), 0, "no hole count"},
        {"hole count 0", Section("HOLE", HolesPayload(0, {})), 0, "hole count 0"},
        {"a hole of two points", Section("HOLE", HolesPayload(1, {{2, 2}})), 0, "hole 1 has 2 points"},
        {"fewer points than announced", Section("HOLE", HolesPayload(1, {{4, 3}})), 0, "ends inside hole 1 of 1"},
        {"fewer holes than announced", Section("HOLE", HolesPayload(2, {{3, 3}})), 0, "ends before hole 2 of 2"},
        {"bytes after the last hole", Section("HOLE", Joined(HolesPayload(1, {{3, 3}}), {7})), 0, "left over"},
    };
    for (const auto& c : cases) {
        TShapeEntry entry;
        entry.name = "kept";
        entry.holes = {{{5, 5}, {6, 6}, {7, 5}}};
        const TStatus status = ReadShapeOutline(Joined(plain, c.tail), entry);
        if (c.reason) {
            EXPECT_FALSE(status) << c.name;
            EXPECT_NE(status.detail.find(c.reason), std::string::npos) << c.name << ": " << status.detail;
            EXPECT_EQ(entry.holes.size(), 1u) << c.name;
            EXPECT_TRUE(entry.outline.empty()) << c.name;
            continue;
        }
        ASSERT_TRUE(status) << c.name << ": " << status.detail;
        EXPECT_EQ(entry.holes.size(), c.holes) << c.name;
        std::vector<std::vector<TPointF>> rings;
        EXPECT_TRUE(ReadAssistPoints(Joined(plain, c.tail), rings)) << c.name;
    }
}
