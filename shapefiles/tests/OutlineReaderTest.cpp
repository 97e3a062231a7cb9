/*
 * Tests the reading of centre and outline from shape bytes into a TShapeEntry. Cases start from
 * Triangle(), are altered or cut short, and go through ReadShapeOutline, or through
 * ReadShapeOutlineFile for files on disk. An entry preset by Sentinel() shows which fields a read
 * replaces and that a failed one changes none of the compared fields.
 */
#include <gtest/gtest.h>

#include "OutlineReader.h"
#include "ShapeBytesBuilder.h"
#include "testsupport/TempDir.h"

namespace {

// Mixes values a float holds exactly (300.25, 590.5) with values it must round (0.1, 1/3). The
// assist polyline puts bytes behind the outline, which the reader has to accept.
TRawShape Triangle()
{
    TRawShape s;
    s.n = 3;
    s.centreX = 300.25;
    s.centreY = 0.1;  // not a float: read back as the nearest float
    s.outline = {{10, 20}, {590.5, 30}, {300, 1.0 / 3.0}};
    s.m = 1;
    s.assist = {{2, 0, 0, {{1, 1}, {2, 2}}}};
    return s;
}

TShapeEntry Sentinel()
{
    TShapeEntry e;
    e.outline = {{7, 7}};
    e.name = "kept";
    e.folder = "kept too";
    e.centreX = -1;
    e.centreY = -2;
    return e;
}

// Compares exactly, without a tolerance. The size check uses ASSERT so that the helper returns
// before the loop could index past the shorter outline.
void ExpectSame(const TShapeEntry& a, const TShapeEntry& b)
{
    ASSERT_EQ(a.outline.size(), b.outline.size());
    for (size_t i = 0; i < a.outline.size(); ++i) {
        EXPECT_EQ(a.outline[i].x, b.outline[i].x);
        EXPECT_EQ(a.outline[i].y, b.outline[i].y);
    }
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.folder, b.folder);
    EXPECT_EQ(a.centreX, b.centreX);
    EXPECT_EQ(a.centreY, b.centreY);
}

}  // namespace

TEST(OutlineReader, ReadsCentreAndPointsAsNearestFloats)
{
    TShapeEntry entry = Sentinel();
    ASSERT_TRUE(ReadShapeOutline(BuildShapeBytes(Triangle()), entry));
    EXPECT_EQ(entry.centreX, 300.25f);
    EXPECT_EQ(entry.centreY, 0.1f);
    ASSERT_EQ(entry.outline.size(), 3u);
    EXPECT_EQ(entry.outline[1].x, 590.5f);
    EXPECT_EQ(entry.outline[2].y, float(1.0 / 3.0));
    EXPECT_EQ(entry.name, "kept");  // only outline and centre belong to the reader
    EXPECT_EQ(entry.folder, "kept too");
}

// No points is valid: the preset point (7, 7) must go and the centre must still be read.
TEST(OutlineReader, ZeroPointsGiveEmptyOutlineAndTheCentre)
{
    TRawShape s;
    s.centreX = 12;
    s.centreY = 34;
    TShapeEntry entry = Sentinel();
    ASSERT_TRUE(ReadShapeOutline(BuildShapeBytes(s), entry));
    EXPECT_TRUE(entry.outline.empty());
    EXPECT_EQ(entry.centreX, 12.0f);
    EXPECT_EQ(entry.centreY, 34.0f);
}

// Reads a, b, a, b. Decoding state carried over from one call to the next would make the second
// pair differ from the first.
TEST(OutlineReader, ReadingFilesInTurnMatchesReadingEachAlone)
{
    TRawShape other = Triangle();
    other.centreX = 1;
    other.outline[0] = {5, 6};
    const auto a = BuildShapeBytes(Triangle());
    const auto b = BuildShapeBytes(other);
    TShapeEntry aAlone, bAlone, aThenB, bAfterA;
    ASSERT_TRUE(ReadShapeOutline(a, aAlone));
    ASSERT_TRUE(ReadShapeOutline(b, bAlone));
    ASSERT_TRUE(ReadShapeOutline(a, aThenB));
    ASSERT_TRUE(ReadShapeOutline(b, bAfterA));
    ExpectSame(aAlone, aThenB);
    ExpectSame(bAlone, bAfterA);
}

TEST(OutlineReader, MalformedFilesLeaveTheEntryAsItWas)
{
    const auto full = BuildShapeBytes(Triangle());
    TRawShape negative = Triangle();
    // Only the stored count changes; the three outline points stay as they were.
    negative.n = -2;
    TRawShape overlong = Triangle();
    // This count would need 60 + 16 × 2,000,000,000 = 32,000,000,060 bytes, more than 32 bits can
    // hold, so a length worked out in 32 bits could wrap and pass.
    overlong.n = 2'000'000'000;
    // The full outline ends at 60 + 16 × 3 = 108 bytes; the cut at 44 + 48 = 92 leaves it one
    // record of 16 bytes short.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "the file is empty"},
        {"short header", std::vector<uint8_t>(full.begin(), full.begin() + 20), "not a shape file: too short"},
        {"negative n", BuildShapeBytes(negative), "its header is not valid"},
        {"one record missing", std::vector<uint8_t>(full.begin(), full.begin() + 44 + 16 * 3),
         "it ends before its outline"},
        {"n far beyond the file", BuildShapeBytes(overlong), "it ends before its outline"},
    };
    for (const auto& c : cases) {
        TShapeEntry entry = Sentinel();
        const TStatus status = ReadShapeOutline(c.bytes, entry);
        EXPECT_FALSE(status) << c.name;
        EXPECT_NE(status.detail.find(c.reason), std::string::npos) << c.name << ": " << status.detail;
        ExpectSame(entry, Sentinel());
    }
}

TEST(OutlineReader, FileAdapter)
{
    TTempDir dir;
    const auto path = dir.Write("tri.wshp", BuildShapeBytes(Triangle()));
    TShapeEntry entry;
    ASSERT_TRUE(ReadShapeOutlineFile(path, entry));
    EXPECT_EQ(entry.outline.size(), 3u);

    entry = Sentinel();
    const TStatus missing = ReadShapeOutlineFile(dir / "missing.wshp", entry);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.detail.find("cannot open"), std::string::npos) << missing.detail;
    // A folder is not a readable shape file either. The comparison after it covers both failures,
    // since they share one entry.
    EXPECT_FALSE(ReadShapeOutlineFile(dir.path(), entry));
    ExpectSame(entry, Sentinel());
}
