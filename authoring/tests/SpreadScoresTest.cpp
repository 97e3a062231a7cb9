#include "SpreadScores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Warps of the unit disc onto shapes of known area whose spread is known in
// closed form: a point at radius fraction f on the ray at angle theta goes
// to radius(f) along the ray, the x axis stretched by sx and the y axis by sy.
struct TWarpCase {
    const char* name;
    double (*radius)(double f);
    double sx, sy;
    double shapeArea;  // of the image of the disc
    double areaP01, areaP99, aspectP99;
    double squeezed, stretched, slivers;
};

double Same(double f) { return f; }
// Area ratio 2 f^2: squeezed to a quarter or less for f <= 1 / sqrt(8), the
// inner eighth of the disc; enlarged 4 times nowhere.
double Squared(double f) { return f * f; }

const TWarpCase kWarps[] = {
    {"the disc itself spreads evenly", Same, 1.0, 1.0, std::numbers::pi, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    // Same area, every small square becomes a 16 to 1 rectangle.
    {"an ellipse 4 by 1/4 is all slivers", Same, 4.0, 0.25, std::numbers::pi, 0.0, 0.0, 4.0, 0.0, 0.0, 1.0},
    {"radius f squared squeezes the middle", Squared, 1.0, 1.0, std::numbers::pi, std::log2(2e-4), 1.0, 1.0, 0.125,
     0.0, 0.0},
};

}  // namespace

TEST(SpreadScores, KnownWarpsScoreAsTheirJacobiansSay)
{
    for (const TWarpCase& w : kWarps) {
        SCOPED_TRACE(w.name);
        const TSpreadScores s = ScoreSpread(SpreadCells(
            [&](double theta, double f, TVec2& p) {
                const double r = w.radius(f);
                p = {w.sx * r * std::cos(theta), w.sy * r * std::sin(theta)};
                return true;
            },
            w.shapeArea));
        // Cells are finite: tolerances cover the difference to the Jacobian
        // at the cells' middles.
        EXPECT_NEAR(s.areaLog2P99, w.areaP99, 0.05);
        EXPECT_NEAR(s.aspectLog2P99, w.aspectP99, 0.05);
        EXPECT_NEAR(s.squeezedShare, w.squeezed, 0.01);
        EXPECT_NEAR(s.stretchedShare, w.stretched, 0.01);
        EXPECT_NEAR(s.sliverShare, w.slivers, 0.01);
        if (w.areaP01 > -1.0)
            EXPECT_NEAR(s.areaLog2P01, w.areaP01, 0.05);
        else
            EXPECT_LT(s.areaLog2P01, -4.0);  // the innermost cells, squeezed most
    }
}

TEST(SpreadScores, CellsWithoutAPointAreLeftOut)
{
    // A warp with no point beyond half the radius: only the inner half's cells.
    const std::vector<TSpreadCell> cells = SpreadCells(
        [](double theta, double f, TVec2& p) {
            p = {f * std::cos(theta), f * std::sin(theta)};
            return f <= 0.5;
        },
        std::numbers::pi);
    EXPECT_EQ(cells.size(), 720u * 50u);
}
