/*
 * Meshes the inside of an outline, lays that mesh out on the unit disc by solving a linear system,
 * and then tells where a disc point or segment lands in the shape. Shape and disc vertices share
 * their indices, so each mesh triangle is one affine piece of the map. Build ends by preparing
 * edge neighbours, per-triangle coefficients and a bucket grid; the queries rely on all three, so
 * they need a Build that succeeded. A query walks from a remembered triangle across edges and
 * falls back on the grid, while points between the circle and a rim chord go to the outline edge.
 */
#include "DiscMap.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <Eigen/Sparse>
#include <Eigen/SparseLU>

#include <algorithm>
#include <unordered_map>
#include <cmath>
#include <map>
#include <numbers>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;
using FaceBase = CGAL::Delaunay_mesh_face_base_2<Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds>;
using Criteria = CGAL::Delaunay_mesh_size_criteria_2<Cdt>;
using CgalPoint = Kernel::Point_2;

// Below any real index, so the test against boundaryCount in Build also catches a centre that was
// never numbered.
constexpr int kUnindexed = -1;

// Outline points at most `spacing` apart, every original vertex kept, with
// the arc-length fraction of each.
void ResampleOutline(const TPolygon& outline, double spacing, TPolygon& points,
                     std::vector<double>& fractions)
{
    const double total = Perimeter(outline);
    double run = 0.0;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const TVec2 a = outline[i];
        const TVec2 b = outline[(i + 1) % n];
        const double len = Distance(a, b);
        // Rounding up keeps the pieces within the spacing: an edge 10 long at spacing 4 gives 3
        // pieces, with points at 0, 3.33 and 6.67. The edge's end is left out because the next
        // edge adds it as its own start. A zero-length edge still yields one piece, so its vertex
        // is kept.
        const int pieces = std::max(1, int(std::ceil(len / spacing)));
        for (int k = 0; k < pieces; ++k) {
            const double f = double(k) / pieces;
            points.push_back(a + (b - a) * f);
            fractions.push_back((run + len * f) / total);
        }
        run += len;
    }
}

// Unsigned angle at `at` between the directions to p and q, from 0 to pi: directions (1, 0) and
// (0, 1) give pi/2. Using atan2 of cross and dot needs no normalising and stays accurate for very
// small angles.
double Angle(TVec2 at, TVec2 p, TVec2 q)
{
    const TVec2 u = p - at;
    const TVec2 v = q - at;
    return std::atan2(std::abs(Cross(u, v)), Dot(u, v));
}

}  // namespace

// Runs in a fixed order: mesh, number the vertices with the rim first, solve for the inner disc
// positions, reject folds, then build the lookup tables. Rim vertices take indices 0 to
// boundaryCount - 1, and both the equations and the rim queries depend on that. A failure can
// leave the members partly filled, so the object must not be queried after one.
TStatus TDiscMap::Build(const TPolygon& outline, TVec2 centre, const TDiscMapOptions& options)
{
    TPolygon boundary;
    std::vector<double> fractions;
    ResampleOutline(outline, options.boundarySpacing, boundary, fractions);

    Cdt cdt;
    std::vector<Cdt::Vertex_handle> boundaryHandles;
    boundaryHandles.reserve(boundary.size());
    for (TVec2 p : boundary) {
        Cdt::Vertex_handle v = cdt.insert(CgalPoint(p.x, p.y));
        v->info() = kUnindexed;
        boundaryHandles.push_back(v);
    }
    // Constraints make the outline's edges part of the triangulation; without them the mesher
    // could not tell inside from outside.
    for (size_t i = 0; i < boundaryHandles.size(); ++i)
        cdt.insert_constraint(boundaryHandles[i], boundaryHandles[(i + 1) % boundaryHandles.size()]);
    Cdt::Vertex_handle centreHandle = cdt.insert(CgalPoint(centre.x, centre.y));
    centreHandle->info() = kUnindexed;
    // Inserting a point that already exists returns the old vertex, so coinciding samples, or a
    // centre on top of a sample, show up as a vertex count that is too low.
    if (cdt.number_of_vertices() != boundary.size() + 1)
        return TStatus::Failure("outline samples coincide (outline too thin to mesh)");

    // The final `true` says that the seed marks the region to mesh; with `false` it would mark a
    // hole. The centre therefore selects the part of the plane that becomes the domain.
    const std::vector<CgalPoint> seeds{CgalPoint(centre.x, centre.y)};
    CGAL::refine_Delaunay_mesh_2(cdt, seeds.begin(), seeds.end(),
                                 Criteria(0.125, options.interiorSpacing), true);
    // Vertices the mesher added carry no defined info yet.
    for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v)
        v->info() = kUnindexed;

    // Number the vertices of the meshed inside in a fixed order: the boundary
    // by walking it, then the rest in face order.
    shapeVertices_.clear();
    triangles_.clear();
    std::map<Cdt::Vertex_handle, Cdt::Vertex_handle> cgalNext;  // boundary, inside on the left
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        if (!f->is_in_domain())
            continue;
        // Neighbour i lies across the edge opposite vertex i. Going from ccw(i) to cw(i) keeps
        // this face on the left, so the rim edges chain head to tail into a loop.
        for (int i = 0; i < 3; ++i) {
            Cdt::Face_handle other = f->neighbor(i);
            if (cdt.is_infinite(other) || !other->is_in_domain())
                cgalNext[f->vertex(Cdt::ccw(i))] = f->vertex(Cdt::cw(i));
        }
    }
    // The outline runs against CGAL's boundary direction when its area is
    // negative; walk whichever way leads from sample 0 towards sample 1.
    std::map<Cdt::Vertex_handle, Cdt::Vertex_handle> walkNext = cgalNext;
    if (SignedArea(outline) < 0.0) {
        walkNext.clear();
        for (const auto& [from, to] : cgalNext)
            walkNext[to] = from;
    }
    std::vector<Cdt::Vertex_handle> walk;
    // Measured along the walk and not taken from the samples, because the mesher may split outline
    // edges: the rim can hold more vertices than `boundary` has points.
    std::vector<double> walkFractions;
    {
        const double total = Perimeter(outline);
        Cdt::Vertex_handle v = boundaryHandles[0];
        double run = 0.0;
        // The index written into a vertex also marks it as visited, so meeting a numbered vertex
        // ends the walk. The size bound is a second stop.
        while (walk.size() <= cgalNext.size()) {
            if (v->info() != kUnindexed)
                break;
            v->info() = int(walk.size());
            walk.push_back(v);
            walkFractions.push_back(run / total);
            auto it = walkNext.find(v);
            if (it == walkNext.end())
                break;
            run += std::sqrt(CGAL::to_double(CGAL::squared_distance(v->point(), it->second->point())));
            v = it->second;
        }
        // One closed loop uses up all rim edges and ends where it began. A shorter walk means the
        // rim has a second loop or touches itself at a vertex, and then arc-length fractions would
        // not describe it.
        if (walk.size() != cgalNext.size() || v != boundaryHandles[0] ||
            (walk.size() > 1 && boundaryHandles.size() > 1 &&
             std::find(walk.begin(), walk.end(), boundaryHandles[1]) == walk.end()))
            return TStatus::Failure("meshing the inside did not give one closed boundary");
    }
    const int boundaryCount = int(walk.size());
    boundaryFractions_ = walkFractions;
    for (Cdt::Vertex_handle v : walk)
        shapeVertices_.push_back({v->point().x(), v->point().y()});
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        if (!f->is_in_domain())
            continue;
        for (int i = 0; i < 3; ++i) {
            Cdt::Vertex_handle v = f->vertex(i);
            if (v->info() == kUnindexed) {
                v->info() = int(shapeVertices_.size());
                shapeVertices_.push_back({v->point().x(), v->point().y()});
            }
            triangles_.push_back(v->info());
        }
    }
    // Covers two cases with one comparison: the centre belongs to no meshed face and is still
    // kUnindexed, or it lies on the rim. Past this point there is at least one unknown to solve
    // for.
    const int centreIndex = centreHandle->info();
    if (centreIndex < boundaryCount)
        return TStatus::Failure("the centre is not inside the meshed outline");

    // Mean-value weights: w_ij = (tan(a/2) + tan(b/2)) / |v_i - v_j| with a
    // and b the angles at v_i beside edge ij; always positive.
    const int vertexCount = int(shapeVertices_.size());
    const int unknowns = vertexCount - boundaryCount;
    discVertices_.assign(size_t(vertexCount), {});
    // Pins the rim to the unit circle by arc length. The minus sign fixes the direction: fraction
    // 0 lands on (1, 0) and fraction 0.25 on (0, -1). RimChordBeyond inverts exactly this formula,
    // so the two must change together.
    for (int i = 0; i < boundaryCount; ++i) {
        const double a = 2.0 * std::numbers::pi * walkFractions[size_t(i)];
        discVertices_[size_t(i)] = {std::cos(a), -std::sin(a)};
    }
    std::vector<Eigen::Triplet<double>> entries;
    Eigen::VectorXd rhsX = Eigen::VectorXd::Zero(unknowns);
    Eigen::VectorXd rhsY = Eigen::VectorXd::Zero(unknowns);
    // Each inner vertex must sit at the weighted mean of its neighbours. A triangle knows only one
    // of the two angles beside an edge, so it adds its half of the weight and the triangle across
    // the edge adds the other. Known rim positions move to the right-hand side; inner neighbours
    // become off-diagonal entries.
    for (size_t t = 0; t < triangles_.size(); t += 3) {
        for (int c = 0; c < 3; ++c) {
            const int i = triangles_[t + size_t(c)];
            if (i < boundaryCount)
                continue;
            const int j = triangles_[t + size_t((c + 1) % 3)];
            const int k = triangles_[t + size_t((c + 2) % 3)];
            const TVec2 vi = shapeVertices_[size_t(i)];
            const double halfTan = std::tan(0.5 * Angle(vi, shapeVertices_[size_t(j)], shapeVertices_[size_t(k)]));
            for (int nb : {j, k}) {
                const double w = halfTan / Distance(vi, shapeVertices_[size_t(nb)]);
                const int row = i - boundaryCount;
                entries.emplace_back(row, row, w);
                if (nb < boundaryCount) {
                    rhsX[row] += w * discVertices_[size_t(nb)].x;
                    rhsY[row] += w * discVertices_[size_t(nb)].y;
                } else {
                    entries.emplace_back(row, nb - boundaryCount, -w);
                }
            }
        }
    }
    Eigen::SparseMatrix<double> matrix(unknowns, unknowns);
    // Entries for the same row and column are summed here, which is what joins the halves
    // contributed by separate triangles.
    matrix.setFromTriplets(entries.begin(), entries.end());
    matrix.makeCompressed();
    // The weight from i to j differs from that from j to i, so the matrix is not symmetric and a
    // Cholesky solver would not do. One factorisation serves both coordinates.
    Eigen::SparseLU<Eigen::SparseMatrix<double>, Eigen::COLAMDOrdering<int>> solver;
    solver.analyzePattern(matrix);
    solver.factorize(matrix);
    if (solver.info() != Eigen::Success)
        return TStatus::Failure("the disc map's linear system could not be solved");
    const Eigen::VectorXd x = solver.solve(rhsX);
    const Eigen::VectorXd y = solver.solve(rhsY);
    for (int i = 0; i < unknowns; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            return TStatus::Failure("the disc map's linear system could not be solved");
        discVertices_[size_t(boundaryCount + i)] = {x[i], y[i]};
    }
    // The centre is an ordinary inner vertex of the system, so its image is wherever the solution
    // puts it, in general not the origin.
    centreImage_ = discVertices_[size_t(centreIndex)];

    // Shape triangles run counter-clockwise in CGAL's sense (positive cross);
    // the disc boundary keeps the outline's orientation, so images must too.
    for (size_t t = 0; t < triangles_.size(); t += 3) {
        const TVec2 a = discVertices_[size_t(triangles_[t])];
        const TVec2 b = discVertices_[size_t(triangles_[t + 1])];
        const TVec2 c = discVertices_[size_t(triangles_[t + 2])];
        // Written as a negated test so that NaN fails too. Zero area is refused as well, since
        // BuildTriangleMaps divides by this cross product.
        if (!(Cross(b - a, c - a) > 0.0))
            return TStatus::Failure("the disc map folds (a mesh triangle turned over)");
    }
    // Disc points nearer the middle than every chord of the rim lie beyond
    // none.
    innerChordRadius2_ = 1.0;
    // A chord's midpoint is its closest point to the origin, because both ends lie on the unit
    // circle. A chord from (1, 0) to (0, -1) has midpoint (0.5, -0.5) and squared distance 0.5.
    // The smallest such value lets RimChordBeyond dismiss inner points without an angle
    // computation.
    for (int i = 0; i < boundaryCount; ++i) {
        const TVec2 mid = (discVertices_[size_t(i)] + discVertices_[size_t((i + 1) % boundaryCount)]) * 0.5;
        innerChordRadius2_ = std::min(innerChordRadius2_, Dot(mid, mid));
    }
    BuildLocator();
    return TStatus::Success();
}

// Slot 3t + c holds the triangle across the edge opposite corner c of triangle t, the same
// numbering as the barycentric weights. A negative weight c therefore names the slot to follow.
// Rim edges find no partner and keep -1.
void TDiscMap::BuildNeighbours()
{
    const size_t triangleCount = triangles_.size() / 3;
    neighbours_.assign(triangles_.size(), -1);
    // Each inner edge is met once in each direction: key it by its ordered
    // end points and pair the two sides.
    std::unordered_map<uint64_t, int> open;
    open.reserve(triangles_.size());
    for (size_t t = 0; t < triangleCount; ++t) {
        for (size_t c = 0; c < 3; ++c) {
            const auto i = uint32_t(triangles_[3 * t + (c + 1) % 3]);
            const auto j = uint32_t(triangles_[3 * t + (c + 2) % 3]);
            const uint64_t reversed = (uint64_t(j) << 32) | i;
            // The stored value is a slot, so dividing by 3 gives its triangle: slot 7 is corner 1
            // of triangle 2. Both sides are linked at once and the entry is dropped.
            if (const auto other = open.find(reversed); other != open.end()) {
                neighbours_[3 * t + c] = other->second / 3;
                neighbours_[size_t(other->second)] = int(t);
                open.erase(other);
            } else {
                open.emplace((uint64_t(i) << 32) | j, int(3 * t + c));
            }
        }
    }
}

// On failure `triangle` is left at the last one visited, so a caller that wants to keep its
// starting point must pass a copy, as ToShape does.
bool TDiscMap::WalkToTriangle(TVec2 disc, int& triangle, double w[3]) const
{
    // Each step crosses the edge the point lies farthest beyond; a mesh
    // this regular gets there in a few steps, a long walk means the point
    // is off the mesh or the walk circles.
    constexpr int kLongestWalk = 64;
    for (int step = 0; step < kLongestWalk; ++step) {
        Weights(size_t(triangle), disc, w);
        // Picks the corner with the smallest weight; if even that one is not negative, the point
        // is inside or on an edge.
        const int c = w[0] <= w[1] ? (w[0] <= w[2] ? 0 : 2) : (w[1] <= w[2] ? 1 : 2);
        if (w[c] >= 0.0)
            return true;
        const int next = neighbours_[3 * size_t(triangle) + size_t(c)];
        if (next < 0)
            return false;
        triangle = next;
    }
    return false;
}

// Needs the final disc positions. The neighbours and triangle maps come first, then a grid over
// the square from -1 to 1 that lists for each cell the triangles whose bounding box touches it.
void TDiscMap::BuildLocator()
{
    BuildNeighbours();
    BuildTriangleMaps();
    const size_t triangleCount = triangles_.size() / 3;
    // Aims at a few triangles per cell: 10000 triangles give a 50 by 50 grid with cells 0.04 wide.
    gridSize_ = std::clamp(int(std::sqrt(double(triangleCount)) / 2), 1, 1024);
    const double cell = 2.0 / gridSize_;
    auto cellOf = [&](double v) { return std::clamp(int(std::floor((v + 1.0) / cell)), 0, gridSize_ - 1); };
    std::vector<std::vector<int>> buckets(size_t(gridSize_) * size_t(gridSize_));
    for (size_t t = 0; t < triangleCount; ++t) {
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (int c = 0; c < 3; ++c) {
            const TVec2 p = discVertices_[size_t(triangles_[3 * t + size_t(c)])];
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        for (int r = cellOf(minY); r <= cellOf(maxY); ++r)
            for (int c = cellOf(minX); c <= cellOf(maxX); ++c)
                buckets[size_t(r) * size_t(gridSize_) + size_t(c)].push_back(int(t));
    }
    // The buckets are flattened into one array: cell b owns the entries from cellStart_[b] up to,
    // but not including, cellStart_[b + 1]. The extra last element closes the last cell.
    cellStart_.assign(buckets.size() + 1, 0);
    cellTriangles_.clear();
    for (size_t b = 0; b < buckets.size(); ++b) {
        cellStart_[b] = int(cellTriangles_.size());
        cellTriangles_.insert(cellTriangles_.end(), buckets[b].begin(), buckets[b].end());
    }
    cellStart_[buckets.size()] = int(cellTriangles_.size());
}

// Tells whether `disc` lies past the rim chord that spans its angle, which includes points outside
// the circle. `i` is the chord's first vertex and is to be used only when the result is true.
// Points exactly on the chord count as inside.
bool TDiscMap::RimChordBeyond(TVec2 disc, size_t& i) const
{
    const size_t count = boundaryFractions_.size();
    if (count < 3 || Dot(disc, disc) <= innerChordRadius2_)
        return false;
    double fraction = std::atan2(-disc.y, disc.x) / (2.0 * std::numbers::pi);
    if (fraction < 0.0)
        fraction += 1.0;
    // The fractions ascend from 0, so the chord starts one before the first larger fraction. With
    // 0, 0.25, 0.5 and 0.75, a fraction of 0.3 finds index 2 and gives chord 1; 0.9 finds 4 and
    // gives chord 3, which closes back to vertex 0.
    i = size_t(std::upper_bound(boundaryFractions_.begin(), boundaryFractions_.end(), fraction) -
               boundaryFractions_.begin());
    i = (i + count - 1) % count;
    const TVec2 a = discVertices_[i];
    const TVec2 b = discVertices_[(i + 1) % count];
    // Inside points lie on the chord's inner side: the same side as the origin.
    return Cross(b - a, disc - a) * Cross(b - a, TVec2{} - a) < 0.0;
}

// Disc points between the circle and the chord of two neighbouring boundary
// images are covered by no triangle: they map onto the outline edge, by
// their position along the chord.
bool TDiscMap::BeyondBoundaryChord(TVec2 disc, TVec2& shape) const
{
    size_t i = 0;
    if (!RimChordBeyond(disc, i))
        return false;
    const size_t j = (i + 1) % boundaryFractions_.size();
    const TVec2 a = discVertices_[i];
    const TVec2 ab = discVertices_[j] - a;
    // A triangle's map is also linear along its rim edge, so both formulas agree on the chord and
    // the map has no jump there.
    const double f = std::clamp(Dot(disc - a, ab) / Dot(ab, ab), 0.0, 1.0);
    shape = shapeVertices_[i] + (shapeVertices_[j] - shapeVertices_[i]) * f;
    return true;
}

TVec2 TDiscMap::ToShape(TVec2 disc) const
{
    int hint = -1;
    return ToShape(disc, hint);
}

void TDiscMap::Weights(size_t t, TVec2 disc, double w[3]) const
{
    const TTriangleMap& m = triangleMaps_[t];
    // Weight 0 is the remainder, so the three sum to one for points outside the triangle as well.
    w[1] = Dot(m.weight1, disc) + m.offset1;
    w[2] = Dot(m.weight2, disc) + m.offset2;
    w[0] = 1.0 - w[1] - w[2];
}

// Negative weights are cut to zero and the rest rescaled, which keeps the result in the triangle:
// (-0.1, 0.6, 0.5) becomes about (0, 0.545, 0.455). As the weights sum to one before the cut, the
// divisor cannot fall below one, rounding aside.
TVec2 TDiscMap::Interpolate(size_t t, const double weights[3]) const
{
    double w[3], sum = 0.0;
    for (int c = 0; c < 3; ++c)
        sum += (w[c] = std::max(weights[c], 0.0));
    TVec2 result;
    for (int c = 0; c < 3; ++c)
        result = result + shapeVertices_[size_t(triangles_[3 * t + size_t(c)])] * (w[c] / sum);
    return result;
}

// Nearest here means the triangle whose smallest weight is largest, not the one at the least
// distance. `w` receives its weights, possibly negative, and stays untouched when the result is
// -1.
int TDiscMap::NearestTriangle(TVec2 disc, double w[3]) const
{
    const double cell = 2.0 / gridSize_;
    const int col = std::clamp(int(std::floor((disc.x + 1.0) / cell)), 0, gridSize_ - 1);
    const int row = std::clamp(int(std::floor((disc.y + 1.0) / cell)), 0, gridSize_ - 1);
    // Search the point's cell, then widening rings of cells.
    int bestTriangle = -1;
    double bestMin = -INFINITY;
    double weights[3];
    for (int radius = 0; radius < gridSize_; ++radius) {
        for (int r = std::max(0, row - radius); r <= std::min(gridSize_ - 1, row + radius); ++r) {
            for (int c = std::max(0, col - radius); c <= std::min(gridSize_ - 1, col + radius); ++c) {
                // Visits only the ring's own cells; the inner ones were searched at smaller radii.
                if (std::max(std::abs(r - row), std::abs(c - col)) != radius)
                    continue;
                const size_t b = size_t(r) * size_t(gridSize_) + size_t(c);
                for (int k = cellStart_[b]; k < cellStart_[b + 1]; ++k) {
                    const size_t t = size_t(cellTriangles_[size_t(k)]);
                    Weights(t, disc, weights);
                    const double m = std::min({weights[0], weights[1], weights[2]});
                    if (m > bestMin) {
                        bestMin = m;
                        bestTriangle = int(t);
                        std::copy(weights, weights + 3, w);
                    }
                }
            }
        }
        // A containing triangle ends the search at once, with a little room for rounding.
        // Otherwise at least the first ring is searched too, since a better triangle may be listed
        // only in a neighbouring cell.
        if (bestMin >= -1e-12 || (bestTriangle >= 0 && radius >= 1))
            break;
    }
    return bestTriangle;
}

// `hint` is the caller's memory between calls: successive points close together need only a short
// walk. It changes only when a triangle is found, so a point mapped to the outline edge leaves it
// as it was. A negative or too large hint skips the walk.
TVec2 TDiscMap::ToShape(TVec2 disc, int& hint) const
{
    double w[3];
    if (hint >= 0 && size_t(hint) < triangles_.size() / 3) {
        int walked = hint;
        if (WalkToTriangle(disc, walked, w)) {
            hint = walked;
            return Interpolate(size_t(walked), w);
        }
    }
    TVec2 onBoundary;
    if (BeyondBoundaryChord(disc, onBoundary))
        return onBoundary;
    const int nearest = NearestTriangle(disc, w);
    if (nearest < 0)
        return shapeVertices_.empty() ? TVec2{} : shapeVertices_[0];
    hint = nearest;
    return Interpolate(size_t(nearest), w);
}

void TDiscMap::BuildTriangleMaps()
{
    triangleMaps_.resize(triangles_.size() / 3);
    for (size_t t = 0; t < triangleMaps_.size(); ++t) {
        const TVec2 d0 = discVertices_[size_t(triangles_[3 * t])];
        const TVec2 s0 = shapeVertices_[size_t(triangles_[3 * t])];
        const TVec2 d1 = discVertices_[size_t(triangles_[3 * t + 1])] - d0;
        const TVec2 d2 = discVertices_[size_t(triangles_[3 * t + 2])] - d0;
        const TVec2 s1 = shapeVertices_[size_t(triangles_[3 * t + 1])] - s0;
        const TVec2 s2 = shapeVertices_[size_t(triangles_[3 * t + 2])] - s0;
        // Positive for each triangle, because Build has refused meshes with folded or flat images.
        const double det = Cross(d1, d2);
        TTriangleMap& m = triangleMaps_[t];
        // w1 = cross(z - d0, d2) / det, w2 = cross(d1, z - d0) / det.
        m.weight1 = {d2.y / det, -d2.x / det};
        m.weight2 = {-d1.y / det, d1.x / det};
        m.offset1 = -Dot(m.weight1, d0);
        m.offset2 = -Dot(m.weight2, d0);
        // The triangle's map is s0 + s1 w1 + s2 w2; the largest singular
        // value of its linear part is the most it lengthens a segment.
        const double a = s1.x * m.weight1.x + s2.x * m.weight2.x;
        const double b = s1.x * m.weight1.y + s2.x * m.weight2.y;
        const double c = s1.y * m.weight1.x + s2.y * m.weight2.x;
        const double d = s1.y * m.weight1.y + s2.y * m.weight2.y;
        const double sum = a * a + b * b + c * c + d * d;
        // Both factors are sums of squares, so rounding cannot put a negative number under the
        // root. For a = 3, d = 2 and b = c = 0, the sum is 13 and the spread 5, giving a stretch
        // of 3.
        const double spread = std::sqrt(((a - d) * (a - d) + (b + c) * (b + c)) * ((a + d) * (a + d) + (b - c) * (b - c)));
        m.stretch = std::sqrt(0.5 * (sum + spread));
    }
}

// Appends the corners of the segment's image, one for each triangle edge crossed, and its end. The
// image of a `from` inside the mesh is not added, so consecutive segments join without repeating
// it. On failure `points` and `triangle` are restored, but `largestStretch` may have changed. A
// segment that leaves the mesh before its end fails.
bool TDiscMap::AppendSegmentImage(TVec2 from, TVec2 to, double stretchLimit, int& triangle, TPolygon& points,
                                  double& largestStretch) const
{
    const size_t kept = points.size();
    const int startTriangle = triangle;
    auto fail = [&] {
        points.resize(kept);
        triangle = startTriangle;
        return false;
    };
    // The image of the segment's point with weights `w` in triangle t: the
    // weights come from the segment's own, so they sum to one.
    auto add = [&](size_t t, const double w[3]) {
        const TVec2 p = shapeVertices_[size_t(triangles_[3 * t])] * w[0] +
                        shapeVertices_[size_t(triangles_[3 * t + 1])] * w[1] +
                        shapeVertices_[size_t(triangles_[3 * t + 2])] * w[2];
        if (points.empty() || p.x != points.back().x || p.y != points.back().y)
            points.push_back(p);
    };
    // Where the segment lies between the rim and a chord it runs along the
    // outline edge (BeyondBoundaryChord); it enters the mesh at the chord.
    double r = 0.0;
    double w[3];
    if (size_t i = 0; RimChordBeyond(from, i)) {
        const TVec2 a = discVertices_[i];
        const TVec2 ab = discVertices_[(i + 1) % boundaryFractions_.size()] - a;
        // from + r (to - from) on the chord's line a + u ab.
        const double across = Cross(to - from, ab);
        if (across != 0.0)
            r = std::clamp(Cross(a - from, ab) / across, 0.0, 1.0);
        // Drops the remembered triangle, so the entry point is looked up through the grid.
        triangle = -1;
    }
    const TVec2 start = from + (to - from) * r;
    if (triangle < 0 || !WalkToTriangle(start, triangle, w))
        triangle = NearestTriangle(start, w);
    if (triangle < 0)
        return fail();
    largestStretch = 0.0;
    // Each triangle is crossed once; a few more steps turn round a vertex
    // the segment passes through.
    const size_t longestWalk = triangles_.size() / 3 + 64;
    for (size_t step = 0; step < longestWalk; ++step) {
        const size_t t = size_t(triangle);
        if (triangleMaps_[t].stretch > stretchLimit)
            return fail();
        largestStretch = std::max(largestStretch, triangleMaps_[t].stretch);
        // Barycentric weights are affine along the segment: w(r) = w0 + r (w1 - w0).
        double w0[3], w1[3];
        Weights(t, from, w0);
        Weights(t, to, w1);
        double exit = INFINITY;
        int corner = -1;
        for (int c = 0; c < 3; ++c) {
            // Only a falling weight can reach zero ahead. Falling from 0.6 to -0.2, it does so at
            // 0.6 / 0.8 = 0.75 of the segment. Taking the maximum with r stops rounding from
            // moving the walk backwards.
            const double falling = w0[c] - w1[c];
            if (falling > 0.0) {
                const double at = std::max(r, w0[c] / falling);
                if (at < exit) {
                    exit = at;
                    corner = c;
                }
            }
        }
        if (step == 0 && r > 0.0) {
            for (int c = 0; c < 3; ++c)
                w[c] = w0[c] + r * (w1[c] - w0[c]);
            add(t, w);
        }
        // No weight runs out before the end, so `to` lies in this triangle. This also covers a
        // segment of zero length, where no weight falls and exit stays infinite.
        if (exit >= 1.0) {
            add(t, w1);
            return true;
        }
        for (int c = 0; c < 3; ++c)
            w[c] = w0[c] + exit * (w1[c] - w0[c]);
        add(t, w);
        const int next = neighbours_[3 * t + size_t(corner)];
        if (next < 0)
            return fail();
        triangle = next;
        r = exit;
    }
    return fail();
}
