/*
 * Turns anchor rules and a client size into rectangles, working on each axis separately.
 * PlaceAnchored finds a side's length first and its start second, because centre and far anchors
 * measure back from the length. The tables are written as pairs of TAxis halves that MakeRule
 * joins; StudioLayoutRules then scales its rows, while StudioAreaRules returns its own as they
 * stand. ApplyLayout passes each control's rectangle to the caller's callback, and GrownToFit
 * enlarges a rectangle already placed. Nothing is kept between calls.
 */
#include "AnchorLayout.h"

#include "ControlIds.h"

namespace {

// The length along one axis. Any mode other than percent and stretch counts as fixed and ignores
// the client. Stretch is not clamped: distances of 7 and 192 leave 801 of a client of 1000, but
// -49 of a client of 150.
int32_t SpanLength(int32_t mode, int32_t client, int32_t nearDistance, int32_t farDistance, int32_t size)
{
    // Multiplying first keeps the precision: 250 * 30 / 100 is 75, while 250 / 100 * 30 would be
    // 60.
    if (mode == kSizePercent)
        return client * size / 100;
    if (mode == kSizeStretch)
        return client - farDistance - nearDistance;
    return size;
}

int32_t SpanStart(int32_t anchor, int32_t client, int32_t nearDistance, int32_t farDistance, int32_t length)
{
    // A client of 100 and a length of 51 give 50 - 25 = 25, where (100 - 51) / 2 would give 24.
    if (anchor == kAnchorCentre)
        return client / 2 - length / 2;  // each half truncated on its own
    // With a client of 900, a distance of 31 and a length of 123 the span starts at 746 and ends
    // at 869, which is 31 short of the far edge.
    if (anchor == kAnchorFar)
        return client - farDistance - length;
    return nearDistance;
}

// The cast drops the fraction, so odd values lose half a pixel: 15 becomes 22 and 139 becomes 208.
int32_t ScaleTemplateUnits(int32_t units)
{
    return static_cast<int32_t>(static_cast<double>(units) * 1.5);
}

// Horizontal and vertical halves of a table row, so the tables read like the
// layout they describe.
struct TAxis {
    int32_t anchor;
    int32_t nearDistance;
    int32_t farDistance;
    int32_t mode;
    int32_t size;
};

TAxis FromNear(int32_t distance, int32_t size) { return {kAnchorNear, distance, 0, kSizeFixed, size}; }
TAxis FromFar(int32_t distance, int32_t size) { return {kAnchorFar, 0, distance, kSizeFixed, size}; }
// Anchored near, so the start is nearDistance alone; farDistance only shortens the length. The
// size of 0 is not read in stretch mode.
TAxis Stretched(int32_t nearDistance, int32_t farDistance) { return {kAnchorNear, nearDistance, farDistance, kSizeStretch, 0}; }

TAnchorRule MakeRule(int32_t control, TAxis h, TAxis v)
{
    TAnchorRule rule;
    rule.control = control;
    rule.horizontalAnchor = h.anchor;
    rule.left = h.nearDistance;
    rule.right = h.farDistance;
    rule.widthMode = h.mode;
    rule.width = h.size;
    rule.verticalAnchor = v.anchor;
    rule.top = v.nearDistance;
    rule.bottom = v.farDistance;
    rule.heightMode = v.mode;
    rule.height = v.size;
    return rule;
}

}  // namespace

// The right and bottom edges are start plus length, so Width() and Height() of the result give
// back w and h exactly.
TRect PlaceAnchored(const TAnchorRule& rule, TSize client)
{
    const int32_t w = SpanLength(rule.widthMode, client.width, rule.left, rule.right, rule.width);
    const int32_t h = SpanLength(rule.heightMode, client.height, rule.top, rule.bottom, rule.height);
    const int32_t x = SpanStart(rule.horizontalAnchor, client.width, rule.left, rule.right, w);
    const int32_t y = SpanStart(rule.verticalAnchor, client.height, rule.top, rule.bottom, h);
    return TRect{x, y, x + w, y + h};
}

// The client size is not known here, so a grown rectangle may reach past the client area or over a
// neighbour. The horizontal anchor picks the side that moves, but the vertical anchor is not
// consulted.
TRect GrownToFit(const TAnchorRule& rule, const TRect& placed, TSize needs)
{
    TRect grown = placed;
    const int32_t wider = needs.width - placed.Width();
    if (wider > 0) {
        if (rule.horizontalAnchor == kAnchorFar) {
            grown.left -= wider;
        } else if (rule.horizontalAnchor == kAnchorCentre) {
            grown.left -= wider / 2;
            // The right side takes the odd pixel, so the two parts add up to the whole: 5 more
            // pixels move the left edge by 2 and the right edge by 3.
            grown.right += wider - wider / 2;
        } else {
            grown.right += wider;
        }
    }
    const int32_t taller = needs.height - placed.Height();
    if (taller > 0) {
        grown.top -= taller / 2;
        grown.bottom += taller - taller / 2;
    }
    return grown;
}

// Anchors and modes are copied unchanged, and each distance is truncated on its own. Suits fixed
// and stretched sizes: a percentage in width or height would be multiplied by 1.5 as well, and the
// studio's table has no such rows.
TAnchorRule ScaledRule(const TAnchorRule& rule)
{
    TAnchorRule scaled = rule;
    scaled.left = ScaleTemplateUnits(rule.left);
    scaled.right = ScaleTemplateUnits(rule.right);
    scaled.top = ScaleTemplateUnits(rule.top);
    scaled.bottom = ScaleTemplateUnits(rule.bottom);
    scaled.width = ScaleTemplateUnits(rule.width);
    scaled.height = ScaleTemplateUnits(rule.height);
    return scaled;
}

// The callback runs before this returns, once for each rule that names a control and in the order
// of the list.
void ApplyLayout(const std::vector<TAnchorRule>& rules, TSize client, const TMoveControl& move)
{
    for (const TAnchorRule& rule : rules) {
        if (rule.control != 0)
            move(rule.control, PlaceAnchored(rule, client));
    }
}

// The first half of each row is horizontal, the second vertical. IDC_APPLY, for example, comes out
// 31 pixels from the right edge and 123 wide, 37 from the bottom edge and 52 tall.
std::vector<TAnchorRule> StudioLayoutRules()
{
    // Template units; scaled to pixels below.
    const TAnchorRule table[] = {
        MakeRule(IDC_LOADING_TEXT, FromNear(15, 139), FromNear(13, 12)),
        MakeRule(IDC_OPEN, FromNear(171, 20), FromNear(9, 16)),
        MakeRule(IDC_SAVE, FromNear(196, 20), FromNear(9, 16)),
        MakeRule(IDC_DOWNLOAD, FromNear(219, 20), FromNear(9, 16)),
        MakeRule(IDC_PICKER_TOGGLE, FromNear(281, 14), FromNear(2, 32)),
        MakeRule(IDC_FULL_SIZE, FromNear(304, 35), FromNear(12, 10)),
        MakeRule(IDC_SETTINGS_GROUP, FromFar(5, 117), Stretched(2, 8)),
        MakeRule(IDC_DISPLAY_LABEL, FromFar(6, 106), FromNear(14, 10)),
        MakeRule(IDC_SHOW_BOTH, FromFar(6, 96), FromNear(28, 10)),
        MakeRule(IDC_SHOW_SRC, FromFar(6, 96), FromNear(41, 10)),
        MakeRule(IDC_SHOW_DST, FromFar(6, 96), FromNear(54, 10)),
        MakeRule(IDC_DETAIL_LABEL, FromFar(6, 106), FromNear(73, 10)),
        MakeRule(IDC_HORIZONTAL, FromFar(6, 96), FromNear(86, 10)),
        MakeRule(IDC_VERTICAL, FromFar(6, 96), FromNear(98, 10)),
        MakeRule(IDC_ANGLE_LABEL, FromFar(6, 106), FromNear(115, 10)),
        MakeRule(IDC_ANGLE_VALUE, FromFar(102, 14), FromNear(132, 8)),
        MakeRule(IDC_ANGLE, FromFar(6, 93), FromNear(128, 16)),
        MakeRule(IDC_COLOUR_LABEL, FromFar(6, 106), FromNear(150, 10)),
        MakeRule(IDC_RED_VALUE, FromFar(102, 14), FromNear(167, 8)),
        MakeRule(IDC_GREEN_VALUE, FromFar(102, 14), FromNear(182, 8)),
        MakeRule(IDC_BLUE_VALUE, FromFar(102, 14), FromNear(197, 8)),
        MakeRule(IDC_RED, FromFar(22, 78), FromNear(163, 16)),
        MakeRule(IDC_GREEN, FromFar(22, 78), FromNear(179, 16)),
        MakeRule(IDC_BLUE, FromFar(22, 78), FromNear(195, 16)),
        MakeRule(IDC_RED_LETTER, FromFar(6, 14), FromNear(167, 8)),
        MakeRule(IDC_GREEN_LETTER, FromFar(6, 14), FromNear(182, 8)),
        MakeRule(IDC_BLUE_LETTER, FromFar(6, 14), FromNear(197, 8)),
        MakeRule(IDC_SWATCH_FRAME, FromFar(48, 28), FromNear(208, 30)),
        MakeRule(IDC_PREVIEW_LABEL, FromFar(6, 106), FromFar(135, 10)),
        MakeRule(IDC_APPLY, FromFar(21, 82), FromFar(25, 35)),
        MakeRule(IDC_WAIT_TEXT, FromFar(6, 106), FromFar(11, 10)),
        MakeRule(IDC_PICTURE_FRAME, Stretched(5, 128), Stretched(33, 6)),
    };
    std::vector<TAnchorRule> rules;
    rules.reserve(std::size(table));
    for (const TAnchorRule& rule : table)
        rules.push_back(ScaledRule(rule));
    return rules;
}

// The rows fill the members of TStudioAreas by position, so their order must follow the
// declaration. Control 0 marks them as painted, and ApplyLayout would pass over them.
TStudioAreas StudioAreaRules()
{
    // Already pixels: these are not scaled.
    return TStudioAreas{
        MakeRule(0, FromNear(370, 50), FromNear(3, 50)),
        MakeRule(0, FromFar(78, 30), FromNear(322, 30)),
        MakeRule(0, FromFar(45, 100), FromFar(97, 100)),
        MakeRule(0, Stretched(12, 198), Stretched(60, 13)),
    };
}
