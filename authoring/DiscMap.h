// A one-to-one piecewise-linear map of the inside of an outline onto the
// unit disc, and its inverse.
//
// The inside is triangulated (outline edges resampled, interior points a
// few design units apart, the centre as a vertex) and mapped harmonically
// with mean-value weights: the outline point at arc-length fraction t goes
// to (cos 2 pi t, -sin 2 pi t), so the disc keeps the outline's orientation
// and its start. With positive weights and a convex target the map has no
// folds; every image triangle is still checked.
#pragma once

#include "PlaneGeometry.h"
#include "imaging/Status.h"

#include <string>
#include <vector>

struct TDiscMapOptions {
    double boundarySpacing = 1.5;  // design units between outline samples
    double interiorSpacing = 8.0;  // largest interior edge, design units
};

class TDiscMap {
public:
    // `outline` is a prepared outline (simple, any start, any orientation
    // consistent with the disc's), `centre` strictly inside it. Fails, with
    // the reason, when the mesh or the solve fails or an image triangle folds.
    TStatus Build(const TPolygon& outline, TVec2 centre, const TDiscMapOptions& options);

    // The disc image of the centre.
    TVec2 CentreImage() const { return centreImage_; }

    // The shape point whose disc image is `disc`. Disc points outside the
    // meshed polygon are taken from the nearest triangle, clamped to it.
    TVec2 ToShape(TVec2 disc) const;

    // The same, first trying the triangle `hint` (a point that moves a
    // little usually stays in it); `hint` is left at the triangle used.
    TVec2 ToShape(TVec2 disc, int& hint) const;

    // The image of the disc segment from `from` to `to`, appended to
    // `points` (which end with the image of `from`). The map is affine on
    // each triangle, so the image is exactly the polyline through the images
    // of the points where the segment crosses the mesh's edges. `from` may
    // lie on the rim beyond a chord, `to` must lie in the mesh. `triangle`
    // is the triangle holding `from`, or -1; it is left at the one holding
    // `to`. Fails, with `points` and `triangle` as they were, at a triangle
    // that stretches lengths by more than `stretchLimit`, or when the walk
    // leaves the mesh; `largestStretch` gets the largest stretch crossed.
    bool AppendSegmentImage(TVec2 from, TVec2 to, double stretchLimit, int& triangle, TPolygon& points,
                            double& largestStretch) const;

    // Outline samples on the disc's rim (the boundary of the mesh).
    size_t BoundaryCount() const { return boundaryFractions_.size(); }
    // Arc-length fraction of outline sample i, i < BoundaryCount().
    double BoundaryFraction(size_t i) const { return boundaryFractions_[i]; }
    size_t VertexCount() const { return shapeVertices_.size(); }
    size_t TriangleCount() const { return triangles_.size() / 3; }

private:
    void BuildLocator();
    void BuildNeighbours();
    // From `triangle`, walks across edges to the triangle holding `disc` and
    // its weights there; false when the walk leaves the mesh or runs long.
    bool WalkToTriangle(TVec2 disc, int& triangle, double w[3]) const;
    void Weights(size_t triangle, TVec2 disc, double w[3]) const;
    TVec2 Interpolate(size_t triangle, const double weights[3]) const;
    bool BeyondBoundaryChord(TVec2 disc, TVec2& shape) const;
    // The triangle whose smallest barycentric weight at `disc` is largest,
    // and its weights; -1 for an empty mesh.
    int NearestTriangle(TVec2 disc, double w[3]) const;
    // The rim chord a disc point beyond the mesh lies beyond: its first
    // boundary vertex, or false when the point is inside the chords.
    bool RimChordBeyond(TVec2 disc, size_t& i) const;
    void BuildTriangleMaps();

    std::vector<TVec2> shapeVertices_;
    std::vector<TVec2> discVertices_;
    std::vector<int> triangles_;  // three vertex indices per triangle
    std::vector<int> neighbours_;  // per triangle corner: the triangle across the edge opposite it, or -1
    // Per triangle: its barycentric weights as affine functions of the disc
    // point (w0 = 1 - w1 - w2), and the most its map lengthens a segment.
    struct TTriangleMap {
        TVec2 weight1, weight2;
        double offset1 = 0.0, offset2 = 0.0;
        double stretch = 0.0;
    };
    std::vector<TTriangleMap> triangleMaps_;
    std::vector<double> boundaryFractions_;  // of vertices 0 .. count - 1, the boundary in order
    TVec2 centreImage_;
    double innerChordRadius2_ = 0.0;  // squared distance of the nearest rim chord from the disc's middle

    // Bucket grid over [-1, 1]^2 of disc triangles, for ToShape.
    int gridSize_ = 0;
    std::vector<int> cellStart_;
    std::vector<int> cellTriangles_;
};
