#include "NotchFilling.h"

#include "ClipperPaths.h"

#include <algorithm>
#include <cmath>

namespace {

// Filled parts smaller than this (design units squared) are the clipper's
// rounding along edges the closing left where they were, not notches.
constexpr double kMinMaskArea = 0.05;

// How closely the closing's rounds follow true circles (design units).
constexpr double kArcTolerance = 0.01;

ClipperLib::Paths Offset(const ClipperLib::Paths& paths, double by)
{
    ClipperLib::ClipperOffset offsetter;
    offsetter.ArcTolerance = kArcTolerance * kClipperScale;
    offsetter.AddPaths(paths, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths solution;
    offsetter.Execute(solution, by * kClipperScale);
    return solution;
}

ClipperLib::Paths Difference(const ClipperLib::Paths& from, const ClipperLib::Path& taken)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(from, ClipperLib::ptSubject, true);
    clipper.AddPath(taken, ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return solution;
}

double AreaOf(const ClipperLib::Path& path) { return ClipperLib::Area(path) / (kClipperScale * kClipperScale); }

bool FillWithClipper(const TPolygon& outline, double radius, TFilledNotches& filled)
{
    const ClipperLib::Path original = ToClipperPath(outline);
    const ClipperLib::Paths closed = Offset(Offset({original}, radius), -radius);
    // The closed region's outer edge: closing may also enclose a bay whose
    // mouth it bridges, which is filled (and masked) all the same.
    const auto outer = std::max_element(closed.begin(), closed.end(), [](const auto& a, const auto& b) {
        return std::abs(AreaOf(a)) < std::abs(AreaOf(b));
    });
    if (outer == closed.end() || outer->size() < 3)
        return false;
    ClipperLib::Path closedOuter = *outer;
    if (ClipperLib::Orientation(closedOuter) != ClipperLib::Orientation(original))
        ClipperLib::ReversePath(closedOuter);

    ClipperLib::Paths added = Difference({closedOuter}, original);
    std::erase_if(added, [](const ClipperLib::Path& p) { return std::abs(AreaOf(p)) < kMinMaskArea; });
    if (added.empty())
        return false;
    // Past the mouths, so the edge of the closed outline never shows there;
    // what reaches into the shape itself is taken off again.
    const ClipperLib::Paths masks = Difference(Offset(added, kNotchMaskReach), original);
    filled.outline = FromClipperPath(closedOuter);
    filled.masks.clear();
    for (const ClipperLib::Path& mask : masks) {
        // A mask with a hole of its own (the clipper gives holes the other
        // orientation) would be painted by the even-odd rule with that hole
        // showing the picture: not a mask to store.
        if (!ClipperLib::Orientation(mask))
            return false;
        if (std::abs(AreaOf(mask)) >= kMinMaskArea)
            filled.masks.push_back(FromClipperPath(mask));
    }
    return !filled.masks.empty();
}

}  // namespace

bool FillNotchTips(const TPolygon& outline, double radius, TFilledNotches& filled)
{
    if (outline.size() < 3 || !(radius > 0.0))
        return false;
    try {
        return FillWithClipper(outline, radius, filled);
    } catch (...) {
        return false;  // coordinates out of the clipper's range
    }
}
