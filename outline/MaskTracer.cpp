#include "MaskTracer.h"

#include <array>
#include <cstdint>

namespace {

// The field padded by one sample of "below the level" on every side, with
// crossings numbered by the grid edge they lie on.
class TPaddedField {
public:
    TPaddedField(const TField& field, float level)
        : field_(field), level_(level), w_(field.width() + 2), h_(field.height() + 2)
    {
    }

    int32_t width() const { return w_; }
    int32_t height() const { return h_; }
    // Padded coordinates: (0, 0) is the sample (-1, -1) of the field.
    float value(int32_t px, int32_t py) const
    {
        const int32_t x = px - 1;
        const int32_t y = py - 1;
        return field_.contains(x, y) ? field_.at(x, y) : level_ - 1.0f;
    }
    bool in(int32_t px, int32_t py) const { return value(px, py) >= level_; }

    // Edge ids: 2 × sample index for the edge to the right of a sample,
    // 2 × sample index + 1 for the edge below it.
    int64_t edgeRight(int32_t px, int32_t py) const { return 2 * (int64_t(py) * w_ + px); }
    int64_t edgeDown(int32_t px, int32_t py) const { return 2 * (int64_t(py) * w_ + px) + 1; }
    int64_t edgeCount() const { return 2 * int64_t(w_) * h_; }

    TOutlinePoint crossing(int64_t edge) const
    {
        const int64_t sample = edge / 2;
        const int32_t px = int32_t(sample % w_);
        const int32_t py = int32_t(sample / w_);
        const bool down = edge % 2 == 1;
        const int32_t qx = down ? px : px + 1;
        const int32_t qy = down ? py + 1 : py;
        const float a = value(px, py);
        const float b = value(qx, qy);
        const double t = double(level_ - a) / double(b - a);
        return {double(px - 1) + t * double(qx - px), double(py - 1) + t * double(qy - py)};
    }

private:
    const TField& field_;
    float level_;
    int32_t w_;
    int32_t h_;
};

// The crossings of one cell, taken clockwise on screen from its top edge;
// `leaving` says whether the walk steps from an in-corner to an out-corner.
struct TCellCrossing {
    int64_t edge;
    bool leaving;
};

}  // namespace

std::vector<TContour> TraceFieldOutlines(const TField& field, float level)
{
    std::vector<TContour> contours;
    if (field.empty())
        return contours;
    const TPaddedField f(field, level);
    std::vector<int64_t> next(size_t(f.edgeCount()), -1);
    std::vector<int64_t> starts;
    for (int32_t py = 0; py + 1 < f.height(); ++py) {
        for (int32_t px = 0; px + 1 < f.width(); ++px) {
            // Corners clockwise: top left, top right, bottom right, bottom left.
            const std::array<bool, 4> in = {f.in(px, py), f.in(px + 1, py), f.in(px + 1, py + 1),
                                            f.in(px, py + 1)};
            if (in[0] == in[1] && in[1] == in[2] && in[2] == in[3])
                continue;
            const std::array<int64_t, 4> sides = {f.edgeRight(px, py), f.edgeDown(px + 1, py),
                                                  f.edgeRight(px, py + 1), f.edgeDown(px, py)};
            std::array<TCellCrossing, 4> found{};
            int count = 0;
            for (int s = 0; s < 4; ++s)
                if (in[size_t(s)] != in[size_t((s + 1) % 4)])
                    found[size_t(count++)] = {sides[size_t(s)], in[size_t(s)]};
            // A leaving crossing joins the next entering one clockwise when the
            // inside runs through the cell's middle, else the one before it.
            bool joinNext = true;
            if (count == 4) {
                const float middle = 0.25f * (f.value(px, py) + f.value(px + 1, py) + f.value(px + 1, py + 1) +
                                              f.value(px, py + 1));
                joinNext = middle >= level;
            }
            for (int i = 0; i < count; ++i) {
                if (!found[size_t(i)].leaving)
                    continue;
                const int j = joinNext ? (i + 1) % count : (i + count - 1) % count;
                next[size_t(found[size_t(i)].edge)] = found[size_t(j)].edge;
                starts.push_back(found[size_t(i)].edge);
            }
        }
    }
    for (int64_t start : starts) {
        if (next[size_t(start)] < 0)
            continue;
        TContour contour;
        int64_t edge = start;
        while (edge >= 0 && next[size_t(edge)] >= 0) {
            contour.push_back(f.crossing(edge));
            const int64_t after = next[size_t(edge)];
            next[size_t(edge)] = -1;
            edge = after;
        }
        if (contour.size() >= 3)
            contours.push_back(std::move(contour));
    }
    return contours;
}

double ContourArea(const TContour& contour)
{
    double twice = 0.0;
    const size_t n = contour.size();
    for (size_t i = 0; i < n; ++i) {
        const TOutlinePoint& a = contour[i];
        const TOutlinePoint& b = contour[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5 * twice;
}
