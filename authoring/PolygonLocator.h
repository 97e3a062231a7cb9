// Fast inside tests against one fixed closed polygon: a grid answers at
// once for points in cells no edge comes near; a cell near an edge knows
// the few edges that come near it and whether its middle is inside, so a
// test there looks only at those. Elsewhere the edges are bucketed by
// horizontal bands so a test looks only at the edges of its band.
#pragma once

#include "PlaneGeometry.h"

#include <cstdint>
#include <vector>

class TPolygonLocator {
public:
    explicit TPolygonLocator(const TPolygon& poly);

    // Even-odd rule, as PointInPolygon.
    bool Inside(TVec2 p) const;

    // Inside, or within `tolerance` of the boundary.
    bool InsideOrNear(TVec2 p, double tolerance) const;

    // True when the segment ab crosses only cells wholly inside: no edge
    // comes near any of its points. False says nothing.
    bool SegmentClearlyInside(TVec2 a, TVec2 b) const;

    // For tests of the samples a + (b - a) * k / pieces (k = 1 to pieces)
    // one by one: the first sample after sample `k` that lies beyond the
    // disc round it wholly inside, pieces + 1 when none does. The samples
    // skipped are inside: a spoke from the outline to the centre is mostly
    // far from every edge.
    int NextSampleBeyondClearDisc(TVec2 a, TVec2 b, int pieces, int k) const;

    // Distance from p to the nearest edge.
    double DistanceToBoundary(TVec2 p) const;

private:
    enum class TCell : uint8_t { kNearEdge, kInside, kOutside };

    int bandOf(double y) const;
    bool InsideByEdges(TVec2 p) const;
    double SquaredDistanceToEdge(size_t edge, TVec2 p) const;
    void BuildCells();
    void BuildClearance();
    void BuildCellEdges();
    // Calls visit(edge, cell) for the cells within `reach` cells of points
    // half a cell apart along each edge.
    template <class TVisit>
    void ForCellsNearEdges(int reach, TVisit visit) const;
    // Whether near-edge cell `cell` (an index, or -1) has a middle that is
    // no edge's, so its edges answer for the points in it.
    bool HasMiddle(long cell) const;
    TVec2 CellMiddle(size_t cell) const;
    // Even-odd rule from the middle of near-edge cell `cell`.
    bool InsideFromCellMiddle(size_t cell, TVec2 p) const;
    // Radius of a disc around p that lies wholly inside cells no edge comes
    // near; 0 when p's cell is not one.
    double ClearRadius(TVec2 p) const;
    TCell CellOf(TVec2 p) const;
    // The index of the cell holding p, or -1 beyond the grid.
    long CellIndexOf(TVec2 p) const;
    TCell CellAt(long cell) const;

    TPolygon poly_;
    double minY_ = 0.0;
    double bandHeight_ = 1.0;
    int bands_ = 1;
    std::vector<std::vector<int>> bandEdges_;

    double cellX0_ = 0.0, cellY0_ = 0.0, cellSize_ = 1.0;
    int cellsWide_ = 0, cellsHigh_ = 0;
    std::vector<TCell> cells_;
    std::vector<uint16_t> clearance_;  // per cell: cells to the nearest one not inside
    // Per cell near an edge: the edges within two cells of it (from
    // cellEdgeStart_[cell] to cellEdgeStart_[cell + 1]), and whether its
    // middle is inside (kMiddleUnknown where the middle lies on an edge).
    std::vector<uint32_t> cellEdgeStart_;
    std::vector<int> cellEdges_;
    std::vector<uint8_t> middleInside_;
};
