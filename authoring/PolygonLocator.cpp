#include "PolygonLocator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr uint8_t kMiddleOutside = 0, kMiddleInside = 1, kMiddleUnknown = 2;

// Whether the segment pq crosses the edge ab. An end of the edge on the
// line pq counts as lying on one side of it, the same for both edges that
// meet there, so a crossing at a vertex counts once.
bool Crosses(TVec2 p, TVec2 q, TVec2 a, TVec2 b)
{
    const TVec2 pq = q - p;
    if ((Cross(pq, a - p) >= 0.0) == (Cross(pq, b - p) >= 0.0))
        return false;
    const TVec2 ab = b - a;
    return (Cross(ab, p - a) > 0.0) != (Cross(ab, q - a) > 0.0);
}

}  // namespace

TPolygonLocator::TPolygonLocator(const TPolygon& poly) : poly_(poly)
{
    if (poly_.empty())
        return;
    double minY = INFINITY, maxY = -INFINITY;
    for (TVec2 p : poly_) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    minY_ = minY;
    bands_ = std::clamp(int(poly_.size() / 2), 1, 4096);
    bandHeight_ = std::max((maxY - minY) / bands_, 1e-12);
    bandEdges_.assign(size_t(bands_), {});
    for (size_t i = 0; i < poly_.size(); ++i) {
        const TVec2 a = poly_[i];
        const TVec2 b = poly_[(i + 1) % poly_.size()];
        for (int band = bandOf(std::min(a.y, b.y)); band <= bandOf(std::max(a.y, b.y)); ++band)
            bandEdges_[size_t(band)].push_back(int(i));
    }
    BuildCells();
}

long TPolygonLocator::CellIndexOf(TVec2 p) const
{
    const double fx = (p.x - cellX0_) / cellSize_;
    const double fy = (p.y - cellY0_) / cellSize_;
    if (cells_.empty() || !(fx >= 0.0 && fy >= 0.0 && fx < cellsWide_ && fy < cellsHigh_))
        return -1;
    return long(size_t(int(fy)) * size_t(cellsWide_) + size_t(int(fx)));
}

TPolygonLocator::TCell TPolygonLocator::CellAt(long cell) const
{
    if (cell < 0)
        return cells_.empty() ? TCell::kNearEdge : TCell::kOutside;  // beyond the polygon's box, with a margin
    return cells_[size_t(cell)];
}

TPolygonLocator::TCell TPolygonLocator::CellOf(TVec2 p) const
{
    return CellAt(CellIndexOf(p));
}

TVec2 TPolygonLocator::CellMiddle(size_t cell) const
{
    return {cellX0_ + (double(cell % size_t(cellsWide_)) + 0.5) * cellSize_,
            cellY0_ + (double(cell / size_t(cellsWide_)) + 0.5) * cellSize_};
}

template <class TVisit>
void TPolygonLocator::ForCellsNearEdges(int reach, TVisit visit) const
{
    for (size_t i = 0; i < poly_.size(); ++i) {
        const TVec2 a = poly_[i];
        const TVec2 b = poly_[(i + 1) % poly_.size()];
        const int steps = int(std::ceil(2.0 * Distance(a, b) / cellSize_)) + 1;
        for (int k = 0; k <= steps; ++k) {
            const TVec2 q = a + (b - a) * (double(k) / steps);
            const int cx = int((q.x - cellX0_) / cellSize_);
            const int cy = int((q.y - cellY0_) / cellSize_);
            for (int y = std::max(0, cy - reach); y <= std::min(cellsHigh_ - 1, cy + reach); ++y)
                for (int x = std::max(0, cx - reach); x <= std::min(cellsWide_ - 1, cx + reach); ++x)
                    visit(i, size_t(y) * size_t(cellsWide_) + size_t(x));
        }
    }
}

// Marks every cell an edge passes through, and their neighbours, as near an
// edge; each connected region of the other cells is wholly inside or
// outside, so one exact test decides it.
void TPolygonLocator::BuildCells()
{
    if (poly_.size() < 3)
        return;
    double minX = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (TVec2 p : poly_) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    constexpr int kCellsAcross = 512;
    cellSize_ = std::max({maxX - minX, maxY - minY_, 1e-9}) / kCellsAcross;
    cellX0_ = minX - 2.0 * cellSize_;
    cellY0_ = minY_ - 2.0 * cellSize_;
    cellsWide_ = int(std::ceil((maxX - cellX0_) / cellSize_)) + 3;
    cellsHigh_ = int(std::ceil((maxY - cellY0_) / cellSize_)) + 3;
    constexpr uint8_t kUnknown = 0, kEdge = 1, kDone = 2;
    std::vector<uint8_t> state(size_t(cellsWide_) * size_t(cellsHigh_), kUnknown);
    auto index = [&](int x, int y) { return size_t(y) * size_t(cellsWide_) + size_t(x); };
    ForCellsNearEdges(1, [&](size_t, size_t cell) { state[cell] = kEdge; });
    cells_.assign(state.size(), TCell::kNearEdge);
    std::vector<std::pair<int, int>> stack;
    for (int y0 = 0; y0 < cellsHigh_; ++y0) {
        for (int x0 = 0; x0 < cellsWide_; ++x0) {
            if (state[index(x0, y0)] != kUnknown)
                continue;
            const TVec2 centre{cellX0_ + (x0 + 0.5) * cellSize_, cellY0_ + (y0 + 0.5) * cellSize_};
            const TCell region = InsideByEdges(centre) ? TCell::kInside : TCell::kOutside;
            stack.assign(1, {x0, y0});
            state[index(x0, y0)] = kDone;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                cells_[index(x, y)] = region;
                const int nx[4] = {x - 1, x + 1, x, x};
                const int ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= cellsWide_ || ny[k] >= cellsHigh_ ||
                        state[index(nx[k], ny[k])] != kUnknown)
                        continue;
                    state[index(nx[k], ny[k])] = kDone;
                    stack.push_back({nx[k], ny[k]});
                }
            }
        }
    }
    BuildClearance();
    BuildCellEdges();
}

void TPolygonLocator::BuildCellEdges()
{
    // Each edge is sampled every half cell; cells within two of a sample
    // hold every point within a cell of the edge.
    const size_t cellCount = cells_.size();
    std::vector<int> lastEdge(cellCount, -1);
    std::vector<std::pair<uint32_t, int>> listed;  // cell, edge
    ForCellsNearEdges(2, [&](size_t edge, size_t cell) {
        if (cells_[cell] == TCell::kNearEdge && lastEdge[cell] != int(edge)) {
            lastEdge[cell] = int(edge);
            listed.push_back({uint32_t(cell), int(edge)});
        }
    });
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    cellEdgeStart_.assign(cellCount + 1, 0);
    for (const auto& [cell, edge] : listed)
        ++cellEdgeStart_[cell + 1];
    for (size_t c = 0; c < cellCount; ++c)
        cellEdgeStart_[c + 1] += cellEdgeStart_[c];
    cellEdges_.resize(listed.size());
    for (size_t k = 0; k < listed.size(); ++k)
        cellEdges_[k] = listed[k].second;
    middleInside_.assign(cellCount, kMiddleUnknown);
    for (size_t c = 0; c < cellCount; ++c) {
        if (cellEdgeStart_[c] == cellEdgeStart_[c + 1])
            continue;
        const TVec2 middle = CellMiddle(c);
        // A middle on an edge (or a hair from it) is no reference.
        const double hair2 = 1e-18 * cellSize_ * cellSize_;
        bool onEdge = false;
        for (uint32_t k = cellEdgeStart_[c]; k < cellEdgeStart_[c + 1] && !onEdge; ++k)
            onEdge = SquaredDistanceToEdge(size_t(cellEdges_[k]), middle) <= hair2;
        if (!onEdge)
            middleInside_[c] = InsideByEdges(middle) ? kMiddleInside : kMiddleOutside;
    }
}

bool TPolygonLocator::HasMiddle(long cell) const
{
    return cell >= 0 && !middleInside_.empty() && middleInside_[size_t(cell)] != kMiddleUnknown;
}

bool TPolygonLocator::InsideFromCellMiddle(size_t cell, TVec2 p) const
{
    // Every edge the segment from the middle to p crosses passes through
    // the cell, so it is listed.
    const TVec2 middle = CellMiddle(cell);
    bool inside = middleInside_[cell] == kMiddleInside;
    for (uint32_t k = cellEdgeStart_[cell]; k < cellEdgeStart_[cell + 1]; ++k) {
        const size_t i = size_t(cellEdges_[k]);
        if (Crosses(middle, p, poly_[i], poly_[(i + 1) % poly_.size()]))
            inside = !inside;
    }
    return inside;
}

// How many cells, counted in either axis, separate each inside cell from
// the nearest cell that is not inside: two sweeps of the chessboard
// distance.
void TPolygonLocator::BuildClearance()
{
    clearance_.assign(cells_.size(), 0);
    auto index = [&](int x, int y) { return size_t(y) * size_t(cellsWide_) + size_t(x); };
    auto at = [&](int x, int y) -> uint16_t {
        return x < 0 || y < 0 || x >= cellsWide_ || y >= cellsHigh_ ? 0 : clearance_[index(x, y)];
    };
    constexpr uint16_t kFar = 0xFFFF;
    for (int y = 0; y < cellsHigh_; ++y)
        for (int x = 0; x < cellsWide_; ++x) {
            if (cells_[index(x, y)] != TCell::kInside)
                continue;
            const int nearest = std::min({at(x - 1, y), at(x - 1, y - 1), at(x, y - 1), at(x + 1, y - 1)});
            clearance_[index(x, y)] = uint16_t(std::min<int>(kFar, nearest + 1));
        }
    for (int y = cellsHigh_ - 1; y >= 0; --y)
        for (int x = cellsWide_ - 1; x >= 0; --x) {
            if (cells_[index(x, y)] != TCell::kInside)
                continue;
            const int nearest = std::min({at(x + 1, y), at(x + 1, y + 1), at(x, y + 1), at(x - 1, y + 1)});
            clearance_[index(x, y)] = uint16_t(std::min<int>(clearance_[index(x, y)], nearest + 1));
        }
}

double TPolygonLocator::ClearRadius(TVec2 p) const
{
    const long cell = CellIndexOf(p);
    if (cell < 0 || clearance_.empty())
        return 0.0;
    // Cells closer than the clearance, counted in either axis, are inside;
    // a point anywhere in its cell reaches one cell fewer in every direction.
    const int c = clearance_[size_t(cell)];
    return c >= 2 ? (c - 2) * cellSize_ : 0.0;
}

int TPolygonLocator::bandOf(double y) const
{
    return std::clamp(int(std::floor((y - minY_) / bandHeight_)), 0, bands_ - 1);
}

bool TPolygonLocator::Inside(TVec2 p) const
{
    const long cell = CellIndexOf(p);
    switch (CellAt(cell)) {
    case TCell::kInside:
        return true;
    case TCell::kOutside:
        return false;
    case TCell::kNearEdge:
        break;
    }
    return HasMiddle(cell) ? InsideFromCellMiddle(size_t(cell), p) : InsideByEdges(p);
}

bool TPolygonLocator::SegmentClearlyInside(TVec2 a, TVec2 b) const
{
    // Every edge is wrapped in near-edge cells at least a cell deep on each
    // side, so a segment reaching an edge has points in them at least two
    // cells apart: samples a cell apart find them.
    if (cells_.empty())
        return false;
    // Discs around both ends that hold no edge cover the segment. Called for
    // every spoke sample of every band tried: squared, without a root.
    const double fromA = ClearRadius(a);
    const double reach = fromA + ClearRadius(b);
    const TVec2 ab = b - a;
    if (Dot(ab, ab) <= reach * reach)
        return true;
    if (fromA == 0.0 && CellOf(a) != TCell::kInside)
        return false;  // the first sample's verdict, before the samples are counted
    const int samples = int(std::ceil(Distance(a, b) / cellSize_)) + 1;
    for (int k = 0; k <= samples; ++k)
        if (CellOf(a + (b - a) * (double(k) / samples)) != TCell::kInside)
            return false;
    return true;
}

int TPolygonLocator::NextSampleBeyondClearDisc(TVec2 a, TVec2 b, int pieces, int k) const
{
    const double clear = ClearRadius(a + (b - a) * (double(k) / pieces));
    if (!(clear > 0.0))
        return k + 1;  // by an edge, as most samples tested are: no root taken
    const double step = Distance(a, b) / pieces;
    if (!(step > 0.0))
        return pieces + 1;  // every sample is this one
    // A hair short of the disc's rim, against the rounding of the samples.
    const double within = std::min(double(pieces), std::floor(clear * (1.0 - 1e-9) / step));
    return std::min(pieces + 1, k + 1 + int(within));
}

bool TPolygonLocator::InsideByEdges(TVec2 p) const
{
    if (poly_.empty())
        return false;
    bool inside = false;
    for (int i : bandEdges_[size_t(bandOf(p.y))]) {
        const TVec2 a = poly_[size_t(i)];
        const TVec2 b = poly_[(size_t(i) + 1) % poly_.size()];
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}

double TPolygonLocator::SquaredDistanceToEdge(size_t i, TVec2 p) const
{
    const TVec2 a = poly_[i];
    const TVec2 ab = poly_[(i + 1) % poly_.size()] - a;
    const double len2 = Dot(ab, ab);
    const double f = len2 > 0.0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    const TVec2 d = p - (a + ab * f);
    return Dot(d, d);
}

bool TPolygonLocator::InsideOrNear(TVec2 p, double tolerance) const
{
    // A cell no edge comes near lies at least half a cell from every edge.
    const long index = CellIndexOf(p);
    const TCell cell = CellAt(index);
    if (cell == TCell::kInside || (cell == TCell::kOutside && tolerance < 0.5 * cellSize_))
        return cell == TCell::kInside;
    // The edges listed for p's cell are all that lie within a cell of it.
    if (HasMiddle(index) && tolerance <= cellSize_) {
        const size_t near = size_t(index);
        if (InsideFromCellMiddle(near, p))
            return true;
        const double limit2 = tolerance * tolerance;
        for (uint32_t k = cellEdgeStart_[near]; k < cellEdgeStart_[near + 1]; ++k)
            if (SquaredDistanceToEdge(size_t(cellEdges_[k]), p) <= limit2)
                return true;
        return false;
    }
    if (InsideByEdges(p))
        return true;
    // Only edges reaching within `tolerance` of p's height can be that near.
    const double limit2 = tolerance * tolerance;
    for (int band = bandOf(p.y - tolerance); band <= bandOf(p.y + tolerance); ++band) {
        for (int i : bandEdges_[size_t(band)])
            if (SquaredDistanceToEdge(size_t(i), p) <= limit2)
                return true;
    }
    return false;
}

double TPolygonLocator::DistanceToBoundary(TVec2 p) const
{
    if (poly_.empty())
        return INFINITY;
    // Bands in order of their height distance from p; none farther than the
    // best edge found so far can hold a nearer edge.
    const int home = bandOf(p.y);
    double best2 = INFINITY;
    for (int step = 0; step < 2 * bands_; ++step) {
        const int band = step % 2 == 0 ? home + step / 2 : home - (step + 1) / 2;
        if (band < 0 || band >= bands_)
            continue;
        const double top = minY_ + band * bandHeight_;
        const double gap = std::max({0.0, top - p.y, p.y - (top + bandHeight_)});
        if (gap * gap >= best2)
            continue;
        for (int i : bandEdges_[size_t(band)])
            best2 = std::min(best2, SquaredDistanceToEdge(size_t(i), p));
    }
    return std::sqrt(best2);
}
