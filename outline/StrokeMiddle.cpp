/*
 * Makes small fields from one labelled part of the working grid and finds the ends of a line. For
 * the fields, PatchBox cuts a box round the part and PartMask copies the part alone into it, so
 * other marks in the box count as empty ground. StrokeMiddleField then floods that mask from its
 * edge to tell outside from enclosed ground, and grades the stroke between them. Patches carry
 * their left and top so they can be placed back on the grid, while FindLineEnds works directly in
 * grid samples.
 */
#include "StrokeMiddle.h"

#include "DistanceField.h"
#include "FieldFilters.h"

#include <algorithm>
#include <deque>

namespace {

// Leaves a free rim round the part for OutsideOf to flood along; in a tight box, a frame that
// fills it would have no outside pixel at all.
constexpr int32_t kPatchMargin = 4;

struct TBox {
    int32_t left, top, width, height;
};

// The margin is cut off at the grid's edge, so a part touching that edge has less rim or none on
// that side.
TBox PatchBox(const TComponents& parts, int32_t label)
{
    const TComponent& part = parts.parts[size_t(label)];
    const int32_t left = std::max(0, part.left - kPatchMargin);
    const int32_t top = std::max(0, part.top - kPatchMargin);
    const int32_t right = std::min(parts.labels.width() - 1, part.right + kPatchMargin);
    const int32_t bottom = std::min(parts.labels.height() - 1, part.bottom + kPatchMargin);
    return {left, top, right - left + 1, bottom - top + 1};
}

// 1 on the part's pixels within the box.
TMask PartMask(const TComponents& parts, int32_t label, const TBox& box)
{
    TMask mask(box.width, box.height);
    for (int32_t y = 0; y < box.height; ++y)
        for (int32_t x = 0; x < box.width; ++x)
            mask.at(x, y) = parts.labels.at(box.left + x, box.top + y) == label ? 1 : 0;
    return mask;
}

// 1 on what lies outside the part: reached from the box's edge without
// crossing it (four neighbours, so a diagonal stroke holds).
TMask OutsideOf(const TMask& part)
{
    const int32_t w = part.width();
    const int32_t h = part.height();
    TMask outside(w, h);
    std::vector<std::pair<int32_t, int32_t>> stack;
    // A pixel is marked when it is pushed, not when it is popped, so it enters the stack at most
    // once.
    auto reach = [&](int32_t x, int32_t y) {
        if (part.contains(x, y) && !part.at(x, y) && !outside.at(x, y)) {
            outside.at(x, y) = 1;
            stack.push_back({x, y});
        }
    };
    for (int32_t x = 0; x < w; ++x) {
        reach(x, 0);
        reach(x, h - 1);
    }
    for (int32_t y = 0; y < h; ++y) {
        reach(0, y);
        reach(w - 1, y);
    }
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        reach(x + 1, y);
        reach(x - 1, y);
        reach(x, y + 1);
        reach(x, y - 1);
    }
    return outside;
}

}  // namespace

TFieldPatch StrokeMiddleField(const TComponents& parts, int32_t label)
{
    const TBox box = PatchBox(parts, label);
    const TMask part = PartMask(parts, label, box);
    const TMask outside = OutsideOf(part);
    TMask inside(box.width, box.height);
    for (size_t i = 0; i < inside.size(); ++i)
        inside[i] = (!part[i] && !outside[i]) ? 1 : 0;
    const TField toOutside = DistanceToSet(outside);
    const TField toInside = DistanceToSet(inside);
    TFieldPatch patch{box.left, box.top, TField(box.width, box.height)};
    // A stroke pixel is in neither set, so its distance to the outside is above zero and the sum
    // cannot be zero. Across a stroke 4 pixels wide the values are 0.2, 0.4, 0.6 and 0.8, which
    // puts level 0.5 between the second and third pixel.
    for (size_t i = 0; i < part.size(); ++i) {
        if (outside[i])
            patch.field[i] = 0.0f;
        else if (inside[i])
            patch.field[i] = 1.0f;
        else
            patch.field[i] = toOutside[i] / (toOutside[i] + toInside[i]);
    }
    return patch;
}

// Only the part's own pixels are set, so its holes stay open.
TFieldPatch FilledPartField(const TComponents& parts, int32_t label)
{
    const TBox box = PatchBox(parts, label);
    return {box.left, box.top, BlurField(MaskToField(PartMask(parts, label, box)), 1.0f)};
}

TLineEnds FindLineEnds(const TComponents& parts, int32_t label)
{
    const TComponent& part = parts.parts[size_t(label)];
    const TGrid<int32_t>& labels = parts.labels;
    // Breadth-first steps along the part from (x, y); returns the last
    // pixel reached, one of the farthest.
    auto farthestFrom = [&](int32_t sx, int32_t sy) {
        TMask seen(labels.width(), labels.height());
        std::deque<std::pair<int32_t, int32_t>> queue{{sx, sy}};
        seen.at(sx, sy) = 1;
        std::pair<int32_t, int32_t> last{sx, sy};
        while (!queue.empty()) {
            last = queue.front();
            queue.pop_front();
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t x = last.first + dx;
                    const int32_t y = last.second + dy;
                    if (labels.contains(x, y) && !seen.at(x, y) && labels.at(x, y) == label) {
                        seen.at(x, y) = 1;
                        queue.push_back({x, y});
                    }
                }
        }
        return last;
    };
    // The first search starts anywhere on the part and stops at one end; the second starts from
    // that end and finds the other. A diagonal step counts as one, like a straight one. A part of
    // a single pixel gives the same point twice.
    const auto a = farthestFrom(part.firstX, part.firstY);
    const auto b = farthestFrom(a.first, a.second);
    return {a.first, a.second, b.first, b.second};
}
