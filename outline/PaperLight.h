// How bright the paper of a scan or photo is at each place: phone photos
// are lit unevenly and a scan darkens towards a fold, so one threshold for
// the whole picture would take shadows for ink. The paper's light is a
// smooth surface (a cubic in x and y) fitted to the brightest part of each
// block of the picture, leaving out blocks that are covered with ink (a
// filled silhouette) because they are darker than the fit around them.
#pragma once

#include "Grid.h"

#include <array>

class TPaperLight {
public:
    // A surface fitted to the luminance plane (0 to 255). `blockSide` is the
    // side of the blocks in samples. Falls back to one level for the whole
    // picture when too few blocks are paper.
    TPaperLight(const TField& luminance, int32_t blockSide);

    // The paper's luminance at a point of the plane the surface was fitted
    // to (may lie outside it); at least 1.
    double at(double x, double y) const;

    // The share of blocks taken as paper (0 to 1).
    double paperShare() const { return paperShare_; }

private:
    static constexpr int kTerms = 10;
    std::array<double, kTerms> coefficients_{};
    double centreX_ = 0.0, centreY_ = 0.0, halfSpan_ = 1.0;
    double paperShare_ = 0.0;
};
