/*
 * Checks how anchor rules and a client size become rectangles, written as left, top, right,
 * bottom. Single rules come first, for placing and for scaling; then the studio's own table is
 * laid out at several client sizes through a helper that gathers the results by control id. The
 * last tests cover growing a placed rectangle to a needed size and passing over rules that name no
 * control.
 */
#include "AnchorLayout.h"
#include "ControlIds.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

// GoogleTest finds this by argument-dependent lookup when an expectation fails, so it has to stay
// in the namespace of TRect and not move into the unnamed one below.
void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {

struct TPlaceCase {
    const char* what;
    TAnchorRule rule;
    TSize client;
    TRect expected;
};

// Horizontal values come first, then vertical ones: anchor, two distances, size mode, size. In the
// cases below, anchor 0 is near, 1 centred and 2 far; mode 2 is a percentage, 3 fixed and 4
// stretched. The control id keeps its default.
TAnchorRule Rule(int32_t hAnchor, int32_t left, int32_t right, int32_t wMode, int32_t width,
                 int32_t vAnchor, int32_t top, int32_t bottom, int32_t hMode, int32_t height)
{
    TAnchorRule r;
    r.horizontalAnchor = hAnchor;
    r.left = left;
    r.right = right;
    r.widthMode = wMode;
    r.width = width;
    r.verticalAnchor = vAnchor;
    r.top = top;
    r.bottom = bottom;
    r.heightMode = hMode;
    r.height = height;
    return r;
}

TEST(PlaceAnchored, PlacesByAnchorAndSizeMode)
{
    // The 99s are distances to the edge a rule is not anchored to and must not show in the result.
    // Far edges: right is 500 - 7 = 493 and left 493 - 40 = 453. Stretched: right is 1000 - 198 =
    // 802, and the size of 0 is ignored.
    const TPlaceCase cases[] = {
        {"near edges, fixed size", Rule(0, 7, 99, 3, 40, 0, 9, 99, 3, 20), {500, 400}, {7, 9, 47, 29}},
        {"far edges, fixed size", Rule(2, 99, 7, 3, 40, 2, 99, 9, 3, 20), {500, 400}, {453, 371, 493, 391}},
        // Each half truncated on its own: 301 / 2 - 100 / 2 = 150 - 50.
        {"centred, odd client", Rule(1, 0, 0, 3, 100, 1, 0, 0, 3, 11), {301, 201}, {100, 95, 200, 106}},
        {"stretched both ways", Rule(0, 12, 198, 4, 0, 0, 60, 13, 4, 0), {1000, 640}, {12, 60, 802, 627}},
        // Percentages truncate: 333 * 50 / 100 = 166.
        {"percentage of the client", Rule(0, 0, 0, 2, 50, 2, 0, 10, 2, 25), {333, 401}, {0, 291, 166, 391}},
        {"unknown size mode is fixed", Rule(0, 1, 0, 0, 30, 0, 2, 0, 7, 40), {500, 400}, {1, 2, 31, 42}},
    };
    for (const TPlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceAnchored(c.rule, c.client), c.expected);
    }
}

TEST(ScaledRule, MultipliesDistancesAndSizesByOneAndAHalfTruncating)
{
    // All six distances and sizes are odd, so each product ends in a half and rounding up would be
    // noticed in every one.
    const TAnchorRule scaled = ScaledRule(Rule(2, 5, 7, 4, 117, 0, 13, 1, 3, 139));
    EXPECT_EQ(scaled.left, 7);     // 7.5
    EXPECT_EQ(scaled.right, 10);   // 10.5
    EXPECT_EQ(scaled.width, 175);  // 175.5
    EXPECT_EQ(scaled.top, 19);     // 19.5
    EXPECT_EQ(scaled.bottom, 1);   // 1.5
    EXPECT_EQ(scaled.height, 208); // 208.5
    // Anchors and modes are not distances.
    EXPECT_EQ(scaled.horizontalAnchor, 2);
    EXPECT_EQ(scaled.widthMode, 4);
    EXPECT_EQ(scaled.heightMode, 3);
}

// Lays out the studio's table for one client size. A repeated id fails the expectation but does
// not stop the run; the later rectangle then replaces the earlier one.
std::map<int32_t, TRect> LayOut(TSize client)
{
    std::map<int32_t, TRect> placed;
    ApplyLayout(StudioLayoutRules(), client, [&](int32_t id, const TRect& r) {
        EXPECT_EQ(placed.count(id), 0u) << "control " << id << " placed twice";
        placed[id] = r;
    });
    return placed;
}

TEST(StudioLayout, PlacesEveryControlOfTheTableOnce)
{
    const std::map<int32_t, TRect> placed = LayOut({1024, 680});
    // Equal counts mean that no rule was skipped for want of a control and that no id came twice.
    EXPECT_EQ(placed.size(), StudioLayoutRules().size());
    EXPECT_EQ(StudioLayoutRules().size(), 32u);
    EXPECT_EQ(StudioLayoutRules().front().control, IDC_LOADING_TEXT);
    EXPECT_EQ(StudioLayoutRules().back().control, IDC_PICTURE_FRAME);
}

TEST(StudioLayout, ControlsFollowTheirEdgesAtTwoClientSizes)
{
    struct TCase {
        int32_t id;
        TRect at1000x640;
        TRect at1024x680;
    };
    // The second client is 24 wider and 40 taller. Right-anchored controls move by 24,
    // bottom-anchored ones by 40, and the picture frame keeps its left top corner while its right
    // edge goes from 808 to 832 and its bottom from 631 to 671.
    const TCase cases[] = {
        // Left-anchored: does not move with the size.
        {IDC_LOADING_TEXT, {22, 19, 230, 37}, {22, 19, 230, 37}},
        {IDC_PICKER_TOGGLE, {421, 3, 442, 51}, {421, 3, 442, 51}},
        // Group box 1039: 175 wide, right 5 x 1.5 = 7, stretched from 3 to 12 above the bottom.
        {IDC_SETTINGS_GROUP, {818, 3, 993, 628}, {842, 3, 1017, 668}},
        {IDC_ANGLE, {852, 192, 991, 216}, {876, 192, 1015, 216}},
        // Bottom-anchored.
        {IDC_APPLY, {846, 551, 969, 603}, {870, 591, 993, 643}},
        {IDC_WAIT_TEXT, {832, 609, 991, 624}, {856, 649, 1015, 664}},
        {IDC_PREVIEW_LABEL, {832, 423, 991, 438}, {856, 463, 1015, 478}},
        // Stretched both ways.
        {IDC_PICTURE_FRAME, {7, 49, 808, 631}, {7, 49, 832, 671}},
    };
    const std::map<int32_t, TRect> small = LayOut({1000, 640});
    const std::map<int32_t, TRect> large = LayOut({1024, 680});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        // at() throws for an id that was not placed, so a missing control fails the test.
        EXPECT_EQ(small.at(c.id), c.at1000x640);
        EXPECT_EQ(large.at(c.id), c.at1024x680);
    }
}

TEST(StudioLayout, AreasAreInPixelsWithoutScaling)
{
    const TStudioAreas areas = StudioAreaRules();
    const TSize client{1000, 640};
    EXPECT_EQ(PlaceAnchored(areas.picture, client), (TRect{12, 60, 802, 627}));
    EXPECT_EQ(PlaceAnchored(areas.shapeMark, client), (TRect{370, 3, 420, 53}));
    EXPECT_EQ(PlaceAnchored(areas.swatch, client), (TRect{892, 322, 922, 352}));
    EXPECT_EQ(PlaceAnchored(areas.preview, client), (TRect{855, 443, 955, 543}));
    // Control 0: the area names no control to move.
    EXPECT_EQ(areas.picture.control, 0);
}

TEST(GrownToFit, GrowsAwayFromTheAnchorAndAboutTheMiddle)
{
    // Uneven growth puts the odd pixel on the right or at the bottom. Centred, 51 - 40 = 11 more
    // is 5 to the left and 6 to the right; taller, 15 - 12 = 3 more is 1 above and 2 below.
    const TRect placed{100, 50, 140, 62};  // 40 x 12
    const struct {
        const char* what;
        int32_t anchor;
        TSize needs;
        TRect grown;
    } cases[] = {
        {"room enough: unchanged", kAnchorNear, {30, 10}, placed},
        {"from the left: grows right", kAnchorNear, {50, 12}, {100, 50, 150, 62}},
        {"from the right: grows left", kAnchorFar, {50, 12}, {90, 50, 140, 62}},
        {"centred: both ways", kAnchorCentre, {51, 12}, {95, 50, 146, 62}},
        {"taller: about the middle", kAnchorNear, {40, 15}, {100, 49, 140, 64}},
    };
    for (const auto& c : cases) {
        TAnchorRule rule;
        rule.horizontalAnchor = c.anchor;
        EXPECT_EQ(GrownToFit(rule, placed, c.needs), c.grown) << c.what;
    }
}

TEST(ApplyLayout, SkipsRulesWithoutAControl)
{
    // The control stands between two areas, so a skipped rule must not end the walk either.
    std::vector<int32_t> moved;
    TAnchorRule area;
    TAnchorRule control;
    control.control = 42;
    ApplyLayout({area, control, area}, {100, 100}, [&](int32_t id, const TRect&) { moved.push_back(id); });
    EXPECT_EQ(moved, std::vector<int32_t>{42});
}

}  // namespace
