// Points and edges of a traced outline, in drawing pixels: x is the column
// from the left, y the row from the top, both from 0. Tracing gives weighted
// centres, so coordinates are in general fractional.
#pragma once

struct TOutlinePoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const TOutlinePoint&, const TOutlinePoint&) = default;
};

struct TOutlineEdge {
    TOutlinePoint start;
    TOutlinePoint end;
};

// Tolerance of every geometric test on outlines.
inline constexpr double kOutlineEpsilon = 1e-7;
