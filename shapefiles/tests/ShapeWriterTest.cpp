/*
 * Encodes shapes and hands the bytes to the outline and assist readers, so writer and readers are
 * checked against each other rather than against a fixed list of bytes. Outline and centre must
 * come back as the exact nearest floats, while assist points may be off by kAssistTolerance, since
 * they are stored as a base point and 16-bit steps. The remaining tests cover points inserted on
 * long edges, content that is refused, and how a file on disk is replaced or left alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AssistReader.h"
#include "OutlineReader.h"
#include "imaging/RegularFile.h"
#include "ShapeLayout.h"
#include "ShapeWriter.h"
#include "testsupport/TempDir.h"

namespace {

using TPoint = TShapeContent::TPoint;

// Goes once round the circle in equal steps and does not repeat the first point. The phase keeps
// points off the axes, so the coordinates are not round numbers. With radius 123.456789 and 400
// points, neighbours lie about 1.94 apart, below the 3.2 or so that one step spans, so the writer
// has no reason to insert points.
std::vector<TPoint> Circle(double radius, int points, double phase = 0.37)
{
    std::vector<TPoint> ring;
    for (int i = 0; i < points; ++i) {
        const double a = phase + 2.0 * M_PI * i / points;
        ring.push_back({radius * std::cos(a), -radius * std::sin(a)});
    }
    return ring;
}

// The four polylines differ in kind: a long ring, a ring so small that its radius is only 213
// times 1/10000, a single point, and an empty one that must still come back as an entry.
TShapeContent Sample()
{
    TShapeContent c;
    c.centreX = 301.123456789;
    c.centreY = 299.5;
    c.outline = {{100.1, 100.2}, {500.3, 100.4}, {300.5, 500.6}};
    c.assist = {Circle(123.456789, 400), Circle(0.0213, 7), {{3.14159, 2.71828}}, {}};
    return c;
}

// Projects p onto the line through a and b and clamps t to 0..1, so a point beyond an end is
// measured to that end. When a equals b, len2 is 0 and t stays 0, which avoids the division and
// gives the distance to a.
double DistanceToSegment(const TPointF& p, const TPoint& a, const TPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Returns void because the fatal assertions need it, so the results go out through the parameters.
// A failure here leaves only this helper, not the calling test.
void ReadBack(const std::vector<uint8_t>& bytes, TShapeEntry& entry, std::vector<std::vector<TPointF>>& rings)
{
    ASSERT_TRUE(ReadShapeOutline(bytes, entry));
    ASSERT_TRUE(ReadAssistPoints(bytes, rings));
}

}  // namespace

TEST(ShapeWriter, ReadersGetBackWhatWasWritten)
{
    const TShapeContent content = Sample();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeShape(content, bytes));
    TShapeEntry entry;
    std::vector<std::vector<TPointF>> rings;
    ReadBack(bytes, entry, rings);

    // The entry holds floats, so the doubles are narrowed before comparing; exact equality then
    // asks for the nearest float.
    EXPECT_EQ(entry.centreX, float(content.centreX));
    EXPECT_EQ(entry.centreY, float(content.centreY));
    ASSERT_EQ(entry.outline.size(), content.outline.size());
    for (size_t i = 0; i < content.outline.size(); ++i) {
        EXPECT_EQ(entry.outline[i].x, float(content.outline[i].x));
        EXPECT_EQ(entry.outline[i].y, float(content.outline[i].y));
    }
    // Points one step apart keep their count; every decoded point stays
    // within 1/10000, with no drift along 400 points.
    ASSERT_EQ(rings.size(), content.assist.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        ASSERT_EQ(rings[r].size(), content.assist[r].size()) << r;
        for (size_t i = 0; i < rings[r].size(); ++i) {
            EXPECT_LE(std::fabs(rings[r][i].x - content.assist[r][i].x), kAssistTolerance) << r << "/" << i;
            EXPECT_LE(std::fabs(rings[r][i].y - content.assist[r][i].y), kAssistTolerance) << r << "/" << i;
        }
    }
}

// Points further apart than one 16-bit step get points in between on the
// straight segment; the input points themselves are all kept, in order.
TEST(ShapeWriter, FarApartPointsGetIntermediatePointsOnTheSegment)
{
    TShapeContent content;
    // 10.00003 is no multiple of 1/10000, and that edge takes at least four steps of up to 3.2767.
    // The edge to -150.25 spans 160.25 in x, about 49 steps. The last edge, 0.05 long, fits in
    // one.
    const std::vector<TPoint> input = {{0, 0}, {10.00003, 0}, {10.00003, -7.3}, {-150.25, 140.5}, {-150.2, 140.5}};
    content.assist = {input};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeShape(content, bytes));
    TShapeEntry entry;
    std::vector<std::vector<TPointF>> rings;
    ReadBack(bytes, entry, rings);
    const std::vector<TPointF>& ring = rings[0];
    ASSERT_GT(ring.size(), input.size());

    // Walks the ring once: a point within tolerance of the next input point uses it up, and any
    // other must lie on the segment between the last input point met and the next. Ending at
    // input.size() proves that all were met in order.
    size_t next = 0;  // next input point to meet
    for (const TPointF& p : ring) {
        if (next < input.size() && std::fabs(p.x - input[next].x) <= kAssistTolerance &&
            std::fabs(p.y - input[next].y) <= kAssistTolerance) {
            ++next;
            continue;
        }
        // These two checks also guard the indexes next - 1 and next used below.
        ASSERT_GT(next, 0u) << "a point before the first input point";
        ASSERT_LT(next, input.size()) << "a point after the last input point";
        EXPECT_LE(DistanceToSegment(p, input[next - 1], input[next]), kAssistTolerance);
    }
    EXPECT_EQ(next, input.size());
    EXPECT_LE(ring.size(), 700u);  // about 4.4 units of 3.2 per point on the long edge
}

// 345 kB of JSON in this form once made a 75 MB file that the readers refuse:
// the points inserted on long edges must count against the file's limit.
TShapeContent ManyLongEdges()
{
    TShapeContent c;
    c.assist.emplace_back();
    // This makes 29999 edges of length 2000. Each needs at least 611 steps of up to 3.2767, so
    // over 18 million points would be stored at 4 bytes each, about 73 MB from only 30000 input
    // points.
    for (int i = 0; i < 15000; ++i) {
        c.assist[0].push_back({-1000, 0});
        c.assist[0].push_back({1000, 0});
    }
    return c;
}

TEST(ShapeWriter, RefusesWhatCannotBeStored)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The reasons count polylines and points from 1, and an empty polyline counts too. For
    // 5000.0002 the trouble is the float: near 5000 floats lie about 0.00049 apart, so the nearest
    // is 5000 itself, 0.0002 away and twice the tolerance.
    const struct {
        const char* name;
        TShapeContent content;
        const char* reason;
    } cases[] = {
        {"centre not finite", {nan, 0, {}, {}, {}}, "the centre is not a finite number"},
        {"outline not finite", {0, 0, {{1, 2}, {inf, 3}}, {}, {}}, "outline point 2 is not a finite number"},
        {"assist not finite", {0, 0, {}, {{}, {{1, 1}, {nan, 1}}}, {}}, "assist polyline 2 point 2 is not a finite number"},
        {"too large for 1/10000", {0, 0, {}, {{{5000.0002, 0}}}, {}}, "assist polyline 1 point 1 cannot be stored within 1/10000"},
        {"far too large", {0, 0, {}, {{{0, 0}, {1e300, 0}}}, {}}, "assist polyline 1 point 2 cannot be stored within 1/10000"},
        {"more than a shape file holds", ManyLongEdges(), "bytes a shape file may hold"},
    };
    for (const auto& c : cases) {
        // Three marker bytes, to show that a refusal does not clear or extend the output.
        std::vector<uint8_t> bytes = {1, 2, 3};
        const TStatus status = EncodeShape(c.content, bytes);
        EXPECT_FALSE(status) << c.name;
        EXPECT_NE(status.detail.find(c.reason), std::string::npos) << c.name << ": " << status.detail;
        EXPECT_EQ(bytes.size(), 3u) << c.name;
    }
}

TEST(ShapeWriter, WritesTheFileWholeOrNotAtAll)
{
    TTempDir dir;
    const auto target = dir / "shape.wshp";
    ASSERT_TRUE(WriteShapeFile(target, Sample()));
    std::vector<uint8_t> first;
    ASSERT_TRUE(ReadRegularFile(target, kMaxShapeFileBytes, first));
    std::vector<uint8_t> expected;
    ASSERT_TRUE(EncodeShape(Sample(), expected));
    EXPECT_EQ(first, expected);

    // With no outline or assist points this file is shorter than the first one.
    TShapeContent smaller;
    smaller.centreX = 1;
    ASSERT_TRUE(WriteShapeFile(target, smaller));  // replaces
    TShapeEntry entry;
    ASSERT_TRUE(ReadShapeOutlineFile(target, entry));
    EXPECT_EQ(entry.centreX, 1.0f);

    // Refused content leaves the old file; an unwritable target leaves no
    // temporary file behind.
    TShapeContent bad;
    bad.centreX = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(WriteShapeFile(target, bad));
    ASSERT_TRUE(ReadShapeOutlineFile(target, entry));
    EXPECT_EQ(entry.centreX, 1.0f);

    // A folder holding the target's name cannot be replaced by a file, and the reason must say so.
    std::filesystem::create_directory(dir / "taken");
    const TStatus onDirectory = WriteShapeFile(dir / "taken", Sample());
    EXPECT_FALSE(onDirectory);
    EXPECT_NE(onDirectory.detail.find("not a regular file"), std::string::npos) << onDirectory.detail;
    const TStatus noFolder = WriteShapeFile(dir / "missing" / "s.wshp", Sample());
    EXPECT_FALSE(noFolder);
    EXPECT_NE(noFolder.detail.find("No such file"), std::string::npos) << noFolder.detail;

    // Counts the folder's direct entries; a temporary file left by any of the failed writes would
    // raise the number above 2.
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2u);  // shape.wshp and taken
}
