/*
 * Sorts closed lines into outer edges and holes by the sign of their area and by which line lies
 * round which. GroupRegionPieces finds the smallest enclosing line of each, makes a piece for each
 * line of positive area, and then hands the holes to their pieces. BoxOf and BoxInside spare most
 * of the work of ContourContains, which walks a whole line.
 */
#include "RegionPieces.h"

#include <algorithm>
#include <cmath>

namespace {

bool BoxInside(const TContourBox& inner, const TContourBox& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

}  // namespace

TContourBox BoxOf(const TContour& contour)
{
    TContourBox box;
    if (contour.empty())
        return box;
    // Starting from the first point keeps the origin out of the box; an empty line gives the zero
    // box above.
    box = {contour[0].x, contour[0].y, contour[0].x, contour[0].y};
    for (const TOutlinePoint& p : contour) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

bool ContourContains(const TContour& contour, TOutlinePoint p)
{
    bool inside = false;
    const size_t n = contour.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TOutlinePoint& a = contour[i];
        const TOutlinePoint& b = contour[j];
        // Counting an end at p's height on one side only makes a shared vertex count once and
        // skips level edges, so the division is never by zero. In a square from 0 to 4, the point
        // (1, 2) has only the side at x = 4 to its right: one flip, inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// Each line needs at least one point, because its first point stands for the whole line in the
// nesting test. That is enough as long as the lines do not cross.
std::vector<TRegionPiece> GroupRegionPieces(std::vector<TContour> contours)
{
    const size_t n = contours.size();
    std::vector<double> areas(n);
    std::vector<TContourBox> boxes(n);
    for (size_t i = 0; i < n; ++i) {
        areas[i] = ContourArea(contours[i]);
        boxes[i] = BoxOf(contours[i]);
    }
    // The smallest line round each line is what it lies directly inside.
    std::vector<size_t> parent(n, n);
    for (size_t i = 0; i < n; ++i) {
        double smallest = INFINITY;
        for (size_t j = 0; j < n; ++j) {
            // Asking for a strictly larger area keeps two lines from being each other's parent.
            // The cheap comparisons come before the walk round the line.
            if (j == i || std::abs(areas[j]) <= std::abs(areas[i]) || std::abs(areas[j]) >= smallest ||
                !BoxInside(boxes[i], boxes[j]) || !ContourContains(contours[j], contours[i][0]))
                continue;
            smallest = std::abs(areas[j]);
            parent[i] = j;
        }
    }
    // The value n means no piece, as it does for no parent. All pieces are made before any hole is
    // handed out, since a hole may come before its outer edge in the list.
    std::vector<size_t> pieceOf(n, n);
    std::vector<TRegionPiece> pieces;
    for (size_t i = 0; i < n; ++i) {
        if (areas[i] <= 0.0)
            continue;
        pieceOf[i] = pieces.size();
        TRegionPiece piece;
        piece.area = areas[i];
        piece.inHole = parent[i] != n;
        pieces.push_back(std::move(piece));
    }
    for (size_t i = 0; i < n; ++i) {
        if (areas[i] > 0.0) {
            pieces[pieceOf[i]].outer = std::move(contours[i]);
        } else if (parent[i] != n && pieceOf[parent[i]] != n) {
            TRegionPiece& piece = pieces[pieceOf[parent[i]]];
            // A hole's area is negative, so adding it takes it away: 100 and -20 leave 80.
            piece.area += areas[i];
            piece.holes.push_back(std::move(contours[i]));
        }
    }
    // Sorting has to wait until here because pieceOf holds positions in the unsorted list. Equal
    // areas keep their order.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const TRegionPiece& a, const TRegionPiece& b) { return a.area > b.area; });
    return pieces;
}
