// How evenly a warp spreads the picture over a shape, as the eye judges it.
//
// The warp is looked at on a polar grid of the picture's disc (720 angles
// by 100 radii). Each grid cell becomes a small quadrilateral of the shape;
// two things about it show in a warped picture:
//   - its area against the cell's share of the disc (normalised so that an
//     even spread gives 1): bands of the picture squeezed or enlarged;
//   - its aspect, the longer over the shorter side of the rectangle a small
//     square of the picture becomes there (the singular values of the
//     warp's Jacobian): thin stretched slivers.
// Percentiles count grid cells (as the area spread always has); shares
// weigh cells by the part of the picture they show.
#pragma once

#include "PlaneGeometry.h"
#include "shapefiles/Polyline.h"

#include <functional>
#include <vector>

// The shape point (any unit) a ray of the picture's disc at angle `theta`
// reaches at radius fraction `f` (0 the centre, 1 the rim). False where the
// warp has no point.
using TWarpLookup = std::function<bool(double theta, double f, TVec2& point)>;

// The engine's warp through `spokes` (at angle 0): the spoke a ray picks and
// the point at its radius fraction, measured along the spoke from its end.
TWarpLookup SpokeWarp(const std::vector<TPolyline>& spokes);

struct TSpreadCell {
    TVec2 corners[4];     // (theta0, f0), (theta0, f1), (theta1, f1), (theta1, f0)
    double areaLog2;      // log2 of the normalised area ratio
    double aspectLog2;    // log2 of the longer over the shorter side
    double discShare;     // the cell's share of the disc's area
};

struct TSpreadScores {
    double areaLog2P01 = 0.0;
    double areaLog2P99 = 0.0;
    double aspectLog2P99 = 0.0;
    double squeezedShare = 0.0;   // of the picture squeezed to a quarter of its area or less
    double stretchedShare = 0.0;  // of the picture enlarged four times or more
    double sliverShare = 0.0;     // of the picture drawn with an aspect of 4 or more
};

// Aspect or area beyond this (log2) counts as "four times".
inline constexpr double kSpreadFourTimesLog2 = 2.0;

// The grid cells of `warp` over a shape of area `shapeArea` (in the warp's
// units squared); cells a corner of which has no point are left out.
std::vector<TSpreadCell> SpreadCells(const TWarpLookup& warp, double shapeArea);

TSpreadScores ScoreSpread(const std::vector<TSpreadCell>& cells);

// The q-quantile (0..1) of `values`, nearest rank; 0 for none. Reorders them.
double Percentile(std::vector<double>& values, double q);
