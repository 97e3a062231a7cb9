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

private:
    const TPolygon& poly_;
    std::vector<double> cumulative_;  // length up to the end of edge i
};

// Largest distance between points at equal arc-length fractions of a and b,
// over `samples` evenly spaced fractions.
double MaxFractionDisplacement(const TPolygon& a, const TPolygon& b, int samples);

// The closed polygon through `count` points at evenly spaced fractions.
TPolygon ResampleByFraction(const TPolygon& poly, int count);
