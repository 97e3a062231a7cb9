// A reference warp of an outline, made another way than the compiler's
// levels and spokes, to judge how evenly the compiled shapes spread a
// picture.
//
// The inside of the outline is meshed finely and mapped onto the unit disc
// by a discrete harmonic map (cotangent weights, one sparse solve), the
// outline point at arc-length fraction t going to angle 2 pi t, as the
// engine puts the picture's rim. The picture's disc point at radius f on the
// ray to u lands where the map sends c' + f (u - c'), c' the disc image of
// the centre: rim on the outline, picture centre on the shape centre. No
// levels, no spokes matched by arc length, no radius by spoke length: the
// warp the harmonic map would give if the engine could show any map.
#pragma once

#include "authoring/PlaneGeometry.h"
#include "imaging/Status.h"

#include <vector>

struct TReferenceOptions {
    double boundarySpacing = 1.0;  // design units between outline samples
    double interiorSpacing = 4.0;  // largest interior edge, design units
    bool pinCentre = false;        // the centre held at the disc's middle, not free
};

class TReferenceMap {
public:
    // `outline` prepared (started on the right ray, running right, up,
    // left on screen), `centre` inside it; design units.
    TStatus Build(const TPolygon& outline, TVec2 centre, const TReferenceOptions& options);

    // The shape point of the picture's disc point at angle `theta` (the
    // engine's ray angle) and radius fraction `f`.
    bool Warp(double theta, double f, TVec2& shape) const;

    // The picture's disc point (angle, radius fraction) a shape point shows;
    // false outside the mesh.
    bool Unwarp(TVec2 shape, double& theta, double& f) const;

    size_t TriangleCount() const { return triangles_.size() / 3; }

private:
    struct TLocator {
        void Build(const std::vector<TVec2>& vertices, const std::vector<int>& triangles);
        // The triangle holding p and its barycentric weights; -1 if none.
        // `nearest` takes the nearby triangle p is least outside of instead
        // (points on the disc's rim lie a hair outside the meshed polygon).
        int Find(TVec2 p, double w[3], bool nearest) const;

        const std::vector<TVec2>* vertices = nullptr;
        const std::vector<int>* triangles = nullptr;
        TVec2 low, high;
        int size = 0;
        std::vector<int> cellStart, cellTriangles;
    };
    static TVec2 Interpolate(const std::vector<TVec2>& vertices, const int* triangle, const double w[3]);

    std::vector<TVec2> shape_, disc_;
    std::vector<int> triangles_;
    TVec2 centreImage_;
    TLocator inShape_, inDisc_;
};
