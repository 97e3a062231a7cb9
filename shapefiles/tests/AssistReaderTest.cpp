/*
 * Tests the decoding of assist polylines from shape bytes. Most cases describe a file as a
 * TRawShape, turn it into bytes with BuildShapeBytes and read it back, either as points or as
 * closed segment lists. Where it matters whether the output was replaced or kept, the list starts
 * as Sentinel(), whose values differ from those a successful read gives here. The last test goes
 * through files on disk.
 */
#include <gtest/gtest.h>

#include "AssistReader.h"
#include "ShapeBytesBuilder.h"
#include "testsupport/TempDir.h"

namespace {

// Makes a shape whose counts agree with its contents. The n outline points are all (1, 2), since
// only the room they take up matters to these tests.
TRawShape WithAssist(std::vector<TRawPolyline> assist, int32_t n = 0)
{
    TRawShape s;
    s.n = n;
    s.outline.assign(size_t(n), {1.0, 2.0});
    // The count has to be taken before the list is moved away on the next line.
    s.m = int32_t(assist.size());
    s.assist = std::move(assist);
    return s;
}

// Base (1, 1), then steps (1, 0) and (0, -0.5): steps are cumulative and the
// first one already applies to the base.
TRawPolyline CumulativeSteps() { return {2, 1.0f, 1.0f, {{10000, 0}, {0, -5000}}}; }

// A successful read sets param to 0 in these tests, so a 9 afterwards means the list was not
// replaced.
std::vector<TPolyline> Sentinel()
{
    TPolyline p;
    p.param = 9;
    p.segments = {{1, 2, 3, 4, 5, 6}};
    return {p};
}

}  // namespace

// From base (1, 1), the step (10000, 0) gives (2, 1) and (0, -5000) then gives (2, 0.5). The base
// is not a point of its own, so two steps make two points.
TEST(AssistReader, StepsAccumulateFromTheBase)
{
    std::vector<std::vector<TPointF>> rings;
    ASSERT_TRUE(ReadAssistPoints(BuildShapeBytes(WithAssist({CumulativeSteps()})), rings));
    ASSERT_EQ(rings.size(), 1u);
    ASSERT_EQ(rings[0].size(), 2u);
    EXPECT_EQ(rings[0][0].x, 2.0f);
    EXPECT_EQ(rings[0][0].y, 1.0f);
    EXPECT_EQ(rings[0][1].x, 2.0f);
    EXPECT_EQ(rings[0][1].y, 0.5f);
}

// Each step is added in single precision: 0.0001f ten thousand times is not 1.
TEST(AssistReader, DecodesInSinglePrecision)
{
    TRawPolyline many{10000, 0.0f, 0.0f, std::vector<std::pair<int16_t, int16_t>>(10000, {1, 0})};
    std::vector<std::vector<TPointF>> rings;
    ASSERT_TRUE(ReadAssistPoints(BuildShapeBytes(WithAssist({many})), rings));
    // Repeats the additions one by one in float, so that rounding builds up as it should in the
    // reader. Summing in double, or multiplying once by 10000, would end at 1 and fail the last
    // check.
    float x = 0.0f;
    for (int i = 0; i < 10000; ++i)
        x = x + 1.0f / 10000.0f;
    EXPECT_EQ(rings[0].back().x, x);
    EXPECT_NE(rings[0].back().x, 1.0f);
}

TEST(AssistReader, RingsBecomeClosedSegmentLists)
{
    // A first step of (0, 0) makes the base itself the first point. Four points give four
    // segments, the last one closing (0, 1) back to (0, 0).
    const TRawPolyline four{4, 0, 0, {{0, 0}, {10000, 0}, {0, 10000}, {-10000, 0}}};  // (0,0) (1,0) (1,1) (0,1)
    const TRawPolyline two{2, 5, 5, {{0, 0}, {10000, 0}}};                             // (5,5) (6,5)
    // A single point has no edge to draw. This ring and the empty one still keep their places in
    // the list, with no segments, so positions match the file.
    const TRawPolyline one{1, 5, 5, {{0, 0}}};
    const TRawPolyline none{0, 5, 5, {}};
    std::vector<TPolyline> list = Sentinel();
    ASSERT_TRUE(ReadAssistPolylines(BuildShapeBytes(WithAssist({four, two, one, none})), list));
    ASSERT_EQ(list.size(), 4u);

    const struct {
        size_t index;
        std::vector<std::array<float, 4>> segments;
    } expected[] = {
        {0, {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}}},
        {1, {{5, 5, 6, 5}, {6, 5, 5, 5}}},
        {2, {}},
        {3, {}},
    };
    // param and the lengths are expected to be 0: reading gives only the end points of the
    // segments.
    for (const auto& e : expected) {
        const TPolyline& p = list[e.index];
        EXPECT_EQ(p.param, 0.0f);
        EXPECT_EQ(p.length, 0.0f);
        ASSERT_EQ(p.segments.size(), e.segments.size()) << e.index;
        for (size_t s = 0; s < e.segments.size(); ++s) {
            const TSegment& seg = p.segments[s];
            // The extra parentheses keep the commas inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ((std::array<float, 4>{seg.x0, seg.y0, seg.x1, seg.y1}), e.segments[s]) << e.index << "/" << s;
            EXPECT_EQ(seg.length, 0.0f);
            EXPECT_EQ(seg.cumLength, 0.0f);
        }
    }
}

// With n = 3 the assist section starts at 60 + 16 * 3 = 108.
TEST(AssistReader, AssistSectionFollowsTheOutline)
{
    const auto bytes = BuildShapeBytes(WithAssist({CumulativeSteps()}, 3));
    // After the outline come 12 bytes of polyline head (count and base) and two steps of 4 bytes
    // each, 128 bytes in all.
    ASSERT_EQ(bytes.size(), 108u + 12 + 8);
    std::vector<std::vector<TPointF>> rings;
    ASSERT_TRUE(ReadAssistPoints(bytes, rings));
    EXPECT_EQ(rings[0][1].y, 0.5f);
}

// Zero polylines is a success, so the old list is replaced by an empty one, unlike after a
// failure.
TEST(AssistReader, NoPolylinesEmptiesTheList)
{
    std::vector<TPolyline> list = Sentinel();
    ASSERT_TRUE(ReadAssistPolylines(BuildShapeBytes(WithAssist({})), list));
    EXPECT_TRUE(list.empty());
}

TEST(AssistReader, MalformedFilesLeaveTheListAsItWas)
{
    const auto good = BuildShapeBytes(WithAssist({CumulativeSteps()}, 2));
    // Writes counts that need not match the contents. The clamp limits the points really built to
    // 0 to 16, so a claimed n of 2,147,483,647 costs no memory, and -1 builds none.
    auto withHeader = [](int32_t n, int32_t m, std::vector<TRawPolyline> assist) {
        TRawShape s = WithAssist(std::move(assist), std::clamp(n, 0, 16));
        s.n = n;
        s.m = m;
        return BuildShapeBytes(s);
    };
    // The cuts are counted on `good`, which has n = 2: its outline ends at 60 + 32 = 92, its
    // polyline head at 104 and its steps at 112. Cutting at 76 loses one outline record, dropping
    // 9 bytes leaves 103, one short of the head, and dropping 1 cuts the last step. With a huge m
    // the reason names polyline 2, the first one missing, so the count itself is not what gets
    // refused.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 43), "not a shape file: too short"},
        {"negative n", withHeader(-1, 1, {CumulativeSteps()}), "its header is not valid"},
        {"negative m", withHeader(0, -3, {}), "its header is not valid"},
        {"outline section cut", std::vector<uint8_t>(good.begin(), good.begin() + 44 + 16 * 2),
         "it ends before its outline"},
        {"second polyline missing", withHeader(0, 2, {CumulativeSteps()}), "it ends inside its polyline 2"},
        {"polyline head cut", std::vector<uint8_t>(good.begin(), good.end() - 8 - 1),
         "it ends inside its polyline 1"},
        {"steps cut", std::vector<uint8_t>(good.begin(), good.end() - 1), "it ends inside its polyline 1"},
        {"negative k", withHeader(0, 1, {{-4, 0, 0, {}}}), "its polyline 1 is not valid"},
        {"huge k", withHeader(0, 1, {{2'147'483'647, 0, 0, {{1, 1}}}}), "it ends inside its polyline 1"},
        {"huge m", withHeader(0, 2'147'483'647, {CumulativeSteps()}), "ends inside its polyline 2"},
        {"huge n", withHeader(2'147'483'647, 0, {}), "it ends before its outline"},
    };
    for (const auto& c : cases) {
        std::vector<TPolyline> list = Sentinel();
        const TStatus status = ReadAssistPolylines(c.bytes, list);
        EXPECT_FALSE(status) << c.name;
        // Looks for the reason as a part of the detail, so text around it may change without
        // breaking the test.
        EXPECT_NE(status.detail.find(c.reason), std::string::npos) << c.name << ": " << status.detail;
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_EQ(list[0].param, 9.0f) << c.name;
        EXPECT_EQ(list[0].segments.size(), 1u) << c.name;
    }
}

TEST(AssistReader, FileAdapter)
{
    TTempDir dir;
    std::vector<TPolyline> list;
    ASSERT_TRUE(ReadAssistPolylinesFile(dir.Write("a.wshp", BuildShapeBytes(WithAssist({CumulativeSteps()}))), list));
    EXPECT_EQ(list.size(), 1u);

    // Refilled because the successful read above replaced the list; one entry must survive the
    // failed open.
    list = Sentinel();
    const TStatus missing = ReadAssistPolylinesFile(dir / "nope.wshp", list);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.detail.find("cannot open"), std::string::npos) << missing.detail;
    EXPECT_EQ(list.size(), 1u);
}
