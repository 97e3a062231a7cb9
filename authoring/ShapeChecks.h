// The acceptance checks of a compiled shape, run on the shape exactly as
// the studio will see it: the bytes are read back with the .wshp readers
// and the spokes are built by the engine for a 1000 by 1000 picture.
//
// Hard checks (a shape that fails one is not written):
//   1. every level is a simple closed curve with P0's direction, nested
//      inside the one before without touching it; the innermost level is a
//      tiny ring around the centre; P0 starts on the ray to the right of
//      the centre and runs right, up, left on screen;
//   2. no crossing spokes: the two triangles of every cell between
//      neighbouring spokes and levels, and the fan into the centre, keep
//      P0's direction, or fold by at most maxFoldPx;
//   3. spoke vertices and points along spoke segments lie inside the
//      outline (within insideTolerancePx);
//   4. (unless turned off) no holes: every pixel inside the outline
//      receives a sample of the engine, its sweep or its supplementary
//      samples (HoleCount.h), in pictures of 1000 and 100 px (ShapeChecks.cpp
//      says why those stand for every size and angle).
// Soft scores are measured and reported, never enforced; the compiler
// prefers, among plans that pass, one whose spread meets the targets below.
#pragma once

#include "SpreadScores.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TCheckOptions {
    int pictureSize = 1000;
    double maxFoldPx = 0.5;
    double insideTolerancePx = 0.25;
    double tinyRingAssist = 0.05;  // largest distance of the innermost ring from the centre
    bool softScores = true;
    // Refuse holes (hard check 4). Holes are counted and reported with the
    // soft scores either way.
    bool holes = true;
    // A shape whose spread is no more even than this (SpreadPenalty) fails
    // unchecked for spokes outside and holes: the caller has a better one.
    double rivalPenalty = INFINITY;
};

// A place in the 600 by 600 design space, for messages.
struct TVec2Design {
    double x = 0.0;
    double y = 0.0;
};

struct TCheckReport {
    int levelCount = 0;
    size_t spokeCount = 0;
    size_t assistPoints = 0;
    size_t fileBytes = 0;

    // Hard checks.
    int firstNonSimpleLevel = -1;
    int firstWrongDirectionLevel = -1;
    int firstNotNestedLevel = -1;       // level k + 1 not strictly inside level k
    bool startOnRightRay = false;
    double innermostRadiusAssist = 0.0;
    bool centreInsideInnermost = false;
    int foldedCells = 0;
    double deepestFoldPx = 0.0;
    int deepestFoldBand = -1;            // band k lies between level k and k + 1
    TVec2Design deepestFoldAt;           // an outer corner of the deepest folded cell
    std::vector<int> bandsOverFoldLimit;
    size_t pointsOutside = 0;
    double farthestOutsidePx = 0.0;
    TVec2Design farthestOutsideAt;       // the spoke point farthest outside
    size_t holes = 0;                    // pixels inside the outline no sample reaches, in the worst picture
    TVec2Design holesAt;                 // where most of them gather
    int holesPicture = 0;                // that picture's side, px
    int holesAngle = 0;                  // and the angle it is turned by, degrees
    std::vector<std::string> failures;   // one line per failed hard check

    // Soft scores.
    double turnP99Deg = 0.0;
    double turnMaxDeg = 0.0;
    TSpreadScores spread;                // always scored: the compiler chooses by it
    double holeFraction = 0.0;
    double compileMs = 0.0;              // filled by the compiler

    bool Passed() const { return failures.empty(); }
};

// How evenly a shape should spread a picture (SpreadScores.h): area log2
// p1 and p99 of the polar grid, spoke turning p99.
inline constexpr double kAreaLog2P01Target = -3.5;
inline constexpr double kAreaLog2P99Target = 2.5;
inline constexpr double kTurnP99DegTarget = 60.0;

// How far a shape's spread misses those targets: 0 when it meets them all,
// else the sum of the misses (log2 units; turning in multiples of the
// target).
double SpreadPenalty(const TCheckReport& report);

// Runs every check on the bytes of a .wshp file. A file the readers refuse
// fails with their reason.
TCheckReport CheckShapeBytes(std::span<const uint8_t> bytes, const TCheckOptions& options);

// The report as readable lines, for the command line and test logs.
std::string FormatCheckReport(const TCheckReport& report);
