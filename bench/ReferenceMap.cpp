/*
 * Meshes an outline, solves for where each mesh vertex lies on the unit disc, and then converts
 * points both ways between the two. Build fills two vertex lists, one in the shape and one on the
 * disc, that share the same indices and triangles. A point is therefore carried across by finding
 * its triangle in one list and applying its barycentric weights to the other. Warp searches the
 * disc and reads the shape, and Unwarp does the reverse. Both depend on a Build that succeeded,
 * since a failed one can leave the lists half filled.
 */
#include "ReferenceMap.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>

#include <algorithm>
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

TVec2 ToVec(const CgalPoint& p) { return {p.x(), p.y()}; }

// Cotangent of the angle at `at` in the triangle with p and q: 0 for a right angle, 1 for 45
// degrees, negative when obtuse. The absolute cross product makes it independent of the triangle's
// orientation, and the floor avoids dividing by zero on a flat triangle.
double Cotangent(TVec2 at, TVec2 p, TVec2 q)
{
    const TVec2 u = p - at, v = q - at;
    return Dot(u, v) / std::max(std::abs(Cross(u, v)), 1e-300);
}

}  // namespace

// Vertices are numbered in the order boundary, centre, other interior points, and the solve relies
// on this to separate fixed from free ones. The locators keep pointers to the member vectors, so
// these must not change afterwards without another Build, and a copied map would still point into
// the one it came from.
TStatus TReferenceMap::Build(const TPolygon& outline, TVec2 centre, const TReferenceOptions& options)
{
    Cdt cdt;
    std::vector<Cdt::Vertex_handle> samples;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const TVec2 a = outline[i], b = outline[(i + 1) % n];
        // An edge of length 2.5 at spacing 1 gives three pieces, sampled at 0, 1/3 and 2/3. Its
        // end point is left to the next edge, which starts there.
        const int pieces = std::max(1, int(std::ceil(Distance(a, b) / options.boundarySpacing)));
        for (int k = 0; k < pieces; ++k) {
            const TVec2 p = a + (b - a) * (double(k) / pieces);
            samples.push_back(cdt.insert(CgalPoint(p.x, p.y)));
        }
    }
    for (size_t i = 0; i < samples.size(); ++i)
        cdt.insert_constraint(samples[i], samples[(i + 1) % samples.size()]);
    // Inserting the centre makes it a mesh vertex, which the search further down requires. As the
    // seed it also marks the region around it, bounded by the constraints, as the domain to
    // refine.
    const CgalPoint seed(centre.x, centre.y);
    cdt.insert(seed);
    CGAL::refine_Delaunay_mesh_2(cdt, &seed, &seed + 1, Criteria(0.125, options.interiorSpacing), true);
    // -1 means not numbered yet. Vertices outside the domain keep it and never enter the lists.
    for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v)
        v->info() = -1;

    // The boundary as CGAL sees it (inside on the left), walked from the
    // first sample the way the outline runs; fractions by arc length.
    std::map<Cdt::Vertex_handle, Cdt::Vertex_handle> next;
    // Refinement may split the boundary edges, so the boundary is read back from the mesh and not
    // from the samples. CGAL's faces run counterclockwise: the edge opposite vertex 0 goes from
    // vertex 1 to vertex 2 with the face on its left. A negative outline area reverses the links
    // to follow the outline.
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        if (!f->is_in_domain())
            continue;
        for (int i = 0; i < 3; ++i) {
            const Cdt::Face_handle other = f->neighbor(i);
            if (cdt.is_infinite(other) || !other->is_in_domain()) {
                if (SignedArea(outline) < 0.0)
                    next[f->vertex(Cdt::cw(i))] = f->vertex(Cdt::ccw(i));
                else
                    next[f->vertex(Cdt::ccw(i))] = f->vertex(Cdt::cw(i));
            }
        }
    }
    shape_.clear();
    std::vector<double> run{0.0};
    // The walk stops at the first vertex that already has a number. `run` ends up one entry longer
    // than the boundary, its last entry being the whole perimeter.
    for (Cdt::Vertex_handle v = samples[0]; v->info() < 0;) {
        v->info() = int(shape_.size());
        shape_.push_back(ToVec(v->point()));
        const auto it = next.find(v);
        if (it == next.end())
            return TStatus::Failure("the mesh's boundary is not one closed curve");
        run.push_back(run.back() + Distance(shape_.back(), ToVec(it->second->point())));
        v = it->second;
    }
    // Links left unvisited mean that the boundary has a further loop or that the walk closed
    // early.
    if (shape_.size() != next.size())
        return TStatus::Failure("the mesh's boundary is not one closed curve");
    const size_t boundary = shape_.size();
    triangles_.clear();
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        if (!f->is_in_domain())
            continue;
        for (int i = 0; i < 3; ++i) {
            Cdt::Vertex_handle v = f->vertex(i);
            if (v->info() < 0) {
                v->info() = int(shape_.size());
                shape_.push_back(ToVec(v->point()));
            }
            triangles_.push_back(v->info());
        }
    }

    // The centre right after the boundary, so that it can be held fixed.
    const auto centreAt = std::find_if(shape_.begin() + std::ptrdiff_t(boundary), shape_.end(),
                                       [&](TVec2 p) { return Distance(p, centre) < 1e-9; });
    if (centreAt == shape_.end())
        return TStatus::Failure("the centre is not a vertex of the mesh");
    const int centreIndex = int(centreAt - shape_.begin());
    // The swap has to be repeated in the triangles. With 10 boundary vertices and the centre at
    // 14, index 14 becomes 10 and 10 becomes 14.
    std::swap(shape_[size_t(centreIndex)], shape_[boundary]);
    for (int& v : triangles_)
        v = v == centreIndex ? int(boundary) : v == int(boundary) ? centreIndex : v;
    const size_t fixed = boundary + (options.pinCentre ? 1 : 0);

    // Cotangent weights; the free rows of the Laplacian, fixed values moved
    // to the right-hand side.
    const size_t unknowns = shape_.size() - fixed;
    // Everything starts at the origin and only the boundary is moved to the circle. A pinned
    // centre thus already has its fixed value, the disc's middle. The sine is negated to match the
    // ray direction in Warp: a quarter of the perimeter lands at (0, -1).
    disc_.assign(shape_.size(), {});
    for (size_t i = 0; i < boundary; ++i) {
        const double a = 2.0 * std::numbers::pi * run[i] / run.back();
        disc_[i] = {std::cos(a), -std::sin(a)};
    }
    std::vector<Eigen::Triplet<double>> entries;
    Eigen::MatrixXd rhs = Eigen::MatrixXd::Zero(Eigen::Index(unknowns), 2);
    // Each corner k gives half its cotangent to the opposite edge i-j. An interior edge gets such
    // a share from both its triangles, and setFromTriplets adds up the repeated entries. Handling
    // both directions of the edge keeps the matrix symmetric, as the LDLT solver needs.
    for (size_t t = 0; t < triangles_.size(); t += 3) {
        for (int c = 0; c < 3; ++c) {
            const int k = triangles_[t + size_t(c)];
            const int i = triangles_[t + size_t((c + 1) % 3)];
            const int j = triangles_[t + size_t((c + 2) % 3)];
            const double w = 0.5 * Cotangent(shape_[size_t(k)], shape_[size_t(i)], shape_[size_t(j)]);
            for (auto [row, col] : {std::pair{i, j}, std::pair{j, i}}) {
                if (size_t(row) < fixed)
                    continue;
                const Eigen::Index r = Eigen::Index(size_t(row) - fixed);
                entries.emplace_back(r, r, w);
                if (size_t(col) < fixed) {
                    rhs(r, 0) += w * disc_[size_t(col)].x;
                    rhs(r, 1) += w * disc_[size_t(col)].y;
                } else {
                    entries.emplace_back(r, Eigen::Index(size_t(col) - fixed), -w);
                }
            }
        }
    }
    const Eigen::Index size = Eigen::Index(unknowns);
    Eigen::SparseMatrix<double> matrix(size, size);
    matrix.setFromTriplets(entries.begin(), entries.end());
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(matrix);
    if (solver.info() != Eigen::Success)
        return TStatus::Failure("the harmonic map's system could not be solved");
    // The two columns are the x and y coordinates, solved with one factorisation.
    const Eigen::MatrixXd solution = solver.solve(rhs);
    for (size_t i = 0; i < unknowns; ++i)
        disc_[fixed + i] = {solution(Eigen::Index(i), 0), solution(Eigen::Index(i), 1)};
    centreImage_ = disc_[boundary];
    inShape_.Build(shape_, triangles_);
    inDisc_.Build(disc_, triangles_);
    return TStatus::Success();
}

// Lays a square grid over the bounding box with roughly one cell per triangle: 10000 triangles
// give 100 by 100 cells. A triangle is entered in each cell its own bounding box touches, so a
// cell may list triangles that do not reach it.
void TReferenceMap::TLocator::Build(const std::vector<TVec2>& v, const std::vector<int>& t)
{
    vertices = &v;
    triangles = &t;
    low = high = v[0];
    for (TVec2 p : v) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    size = std::clamp(int(std::sqrt(double(t.size() / 3))), 1, 2048);
    std::vector<std::vector<int>> buckets(size_t(size) * size_t(size));
    auto cell = [&](double value, double from, double to) {
        // A value on the upper bound would give index `size`, so it is clamped into the last cell.
        return std::clamp(int((value - from) / (to - from) * size), 0, size - 1);
    };
    for (size_t k = 0; k < t.size(); k += 3) {
        TVec2 lo = v[size_t(t[k])], hi = lo;
        for (size_t c = 1; c < 3; ++c) {
            const TVec2 p = v[size_t(t[k + c])];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        for (int r = cell(lo.y, low.y, high.y); r <= cell(hi.y, low.y, high.y); ++r)
            for (int c = cell(lo.x, low.x, high.x); c <= cell(hi.x, low.x, high.x); ++c)
                buckets[size_t(r) * size_t(size) + size_t(c)].push_back(int(k / 3));
    }
    // The buckets are flattened into one list, cell b owning the entries from cellStart[b] up to
    // cellStart[b + 1]. Buckets of 2, 0 and 3 triangles give starts 0, 2, 2, 5.
    cellStart.assign(buckets.size() + 1, 0);
    cellTriangles.clear();
    for (size_t b = 0; b < buckets.size(); ++b) {
        cellStart[b] = int(cellTriangles.size());
        cellTriangles.insert(cellTriangles.end(), buckets[b].begin(), buckets[b].end());
    }
    cellStart.back() = int(cellTriangles.size());
}

// Looks through the point's cell and its neighbours for the triangle whose smallest barycentric
// weight is largest; that weight is negative when p is outside. `w` is overwritten with each
// better candidate, so it means nothing when -1 is returned. Even with `nearest` the result is -1
// if these cells list no triangle.
int TReferenceMap::TLocator::Find(TVec2 p, double w[3], bool nearest) const
{
    const int col = std::clamp(int((p.x - low.x) / (high.x - low.x) * size), 0, size - 1);
    const int row = std::clamp(int((p.y - low.y) / (high.y - low.y) * size), 0, size - 1);
    int best = -1;
    double bestMin = -INFINITY;
    for (int r = std::max(0, row - 1); r <= std::min(size - 1, row + 1); ++r) {
        for (int c = std::max(0, col - 1); c <= std::min(size - 1, col + 1); ++c) {
            const size_t b = size_t(r) * size_t(size) + size_t(c);
            for (int k = cellStart[b]; k < cellStart[b + 1]; ++k) {
                const int* tri = &(*triangles)[size_t(cellTriangles[size_t(k)]) * 3];
                const TVec2 a = (*vertices)[size_t(tri[0])], q = (*vertices)[size_t(tri[1])],
                            s = (*vertices)[size_t(tri[2])];
                // The area is signed, and dividing by it makes the weights positive inside for
                // either orientation.
                const double area = Cross(q - a, s - a);
                double u[3];
                u[1] = Cross(p - a, s - a) / area;
                u[2] = Cross(q - a, p - a) / area;
                u[0] = 1.0 - u[1] - u[2];
                const double m = std::min({u[0], u[1], u[2]});
                if (m > bestMin) {
                    bestMin = m;
                    best = cellTriangles[size_t(k)];
                    std::copy(u, u + 3, w);
                }
            }
        }
    }
    // The small tolerance accepts points that rounding puts just outside a shared edge.
    if (best < 0 || (!nearest && bestMin < -1e-9))
        return -1;
    return best;
}

// Negative weights are cut to zero and the rest rescaled, which keeps the result within the
// triangle: -0.1, 0.5, 0.6 become 0, 5/11, 6/11. The weights from Find add up to 1, so at least
// one is positive and the sum cannot be zero.
TVec2 TReferenceMap::Interpolate(const std::vector<TVec2>& vertices, const int* triangle, const double w[3])
{
    double sum = 0.0, clamped[3];
    for (int c = 0; c < 3; ++c)
        sum += (clamped[c] = std::max(w[c], 0.0));
    TVec2 p;
    for (int c = 0; c < 3; ++c)
        p = p + vertices[size_t(triangle[c])] * (clamped[c] / sum);
    return p;
}

bool TReferenceMap::Warp(double theta, double f, TVec2& shape) const
{
    const TVec2 u{std::cos(theta), -std::sin(theta)};
    // The mesh's rim is a polygon inside the circle: rim points a hair inward.
    const TVec2 disc = centreImage_ + (u - centreImage_) * std::min(f, 1.0 - 1e-7);
    double w[3];
    const int t = inDisc_.Find(disc, w, true);
    if (t < 0)
        return false;
    shape = Interpolate(shape_, &triangles_[size_t(t) * 3], w);
    return true;
}

bool TReferenceMap::Unwarp(TVec2 shape, double& theta, double& f) const
{
    double w[3];
    const int t = inShape_.Find(shape, w, false);
    if (t < 0)
        return false;
    const TVec2 e = Interpolate(disc_, &triangles_[size_t(t) * 3], w) - centreImage_;
    // disc = c' + f (u - c') with |u| = 1: solve for g = 1 / f.
    const double ee = Dot(e, e);
    // At the centre all rays meet and the direction is undefined, so angle 0 is returned.
    if (ee < 1e-30) {
        theta = 0.0;
        f = 0.0;
        return true;
    }
    const double ce = Dot(centreImage_, e);
    // This is the positive root of ee g² + 2 ce g + |c'|² - 1 = 0, positive because c' lies inside
    // the circle. With c' = (0.2, 0) and e = (0.4, 0), g is 2, u is (1, 0) and f is 0.5.
    const double g = (-ce + std::sqrt(ce * ce - ee * (Dot(centreImage_, centreImage_) - 1.0))) / ee;
    const TVec2 u = centreImage_ + e * g;
    f = std::min(1.0, 1.0 / g);
    // Negating y undoes the negated sine in Warp. A negative angle gets a full turn added, so
    // -pi/2 comes back as 3 pi/2.
    theta = std::atan2(-u.y, u.x);
    if (theta < 0.0)
        theta += 2.0 * std::numbers::pi;
    return true;
}
