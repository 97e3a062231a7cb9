// Points of a closed polygon by arc-length fraction, in double precision:
// the compiler's stand-in for the engine's lookup while it plans levels.
#pragma once

#include "PlaneGeometry.h"

#include <vector>

class TFractionLookup {
public:
    explicit TFractionLookup(const TPolygon& poly);

    double Length() const { return cumulative_.empty() ? 0.0 : cumulative_.back(); }

    // The point at fraction f (0..1) of the length, starting at vertex 0.
    TVec2 At(double f) const;

    // The same for fractions asked in increasing order: `edge` (0 before
    // the first call) carries where the last one was found, so a pass along
    // the whole polygon costs one step per edge instead of a search per point.
    TVec2 At(double f, size_t& edge) const;

private:
    // The point `s` along the polygon, on edge i (the first ending at or after s).
    TVec2 OnEdge(size_t i, double s) const;

    const TPolygon& poly_;
    std::vector<double> cumulative_;  // length up to the end of edge i
};

// Largest distance between points at equal arc-length fractions of a and b,
// over `samples` evenly spaced fractions; `worstOnA`, when given, gets a's
// point where it is largest.
double MaxFractionDisplacement(const TPolygon& a, const TPolygon& b, int samples, TVec2* worstOnA = nullptr);

// The closed polygon through `count` points at evenly spaced fractions.
TPolygon ResampleByFraction(const TPolygon& poly, int count);
