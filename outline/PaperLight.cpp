#include "PaperLight.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A block this much darker than the fitted paper is covered with ink.
constexpr double kInkDrop = 0.1;

struct TBlockLight {
    double x, y, light;
    bool paper = true;
};

// A block's paper light: a high share of its samples, so the ink in a block
// that also holds paper does not pull it down.
double BrightPart(const TField& plane, int32_t x0, int32_t y0, int32_t x1, int32_t y1, std::vector<float>& scratch)
{
    scratch.clear();
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            scratch.push_back(plane.at(x, y));
    const size_t k = scratch.size() * 9 / 10;
    std::nth_element(scratch.begin(), scratch.begin() + long(k), scratch.end());
    return scratch[k];
}

template <size_t N>
void Terms(double u, double v, std::array<double, N>& t)
{
    t = {1.0, u, v, u * u, u * v, v * v, u * u * u, u * u * v, u * v * v, v * v * v};
}

// Solves the n by n system (row-major, right-hand side in column n) by
// Gaussian elimination with partial pivoting. False when it is singular.
template <size_t N>
bool Solve(std::array<std::array<double, N + 1>, N>& m, std::array<double, N>& x)
{
    for (size_t c = 0; c < N; ++c) {
        size_t pivot = c;
        for (size_t r = c + 1; r < N; ++r)
            if (std::abs(m[r][c]) > std::abs(m[pivot][c]))
                pivot = r;
        if (std::abs(m[pivot][c]) < 1e-12)
            return false;
        std::swap(m[c], m[pivot]);
        for (size_t r = 0; r < N; ++r) {
            if (r == c)
                continue;
            const double f = m[r][c] / m[c][c];
            for (size_t k = c; k <= N; ++k)
                m[r][k] -= f * m[c][k];
        }
    }
    for (size_t c = 0; c < N; ++c)
        x[c] = m[c][N] / m[c][c];
    return true;
}


}  // namespace

TPaperLight::TPaperLight(const TField& luminance, int32_t blockSide)
{
    const int32_t w = luminance.width();
    const int32_t h = luminance.height();
    centreX_ = 0.5 * (w - 1);
    centreY_ = 0.5 * (h - 1);
    halfSpan_ = std::max(1.0, 0.5 * std::max(w, h));
    blockSide = std::max(blockSide, 2);
    std::vector<TBlockLight> blocks;
    std::vector<float> scratch;
    for (int32_t y0 = 0; y0 < h; y0 += blockSide) {
        for (int32_t x0 = 0; x0 < w; x0 += blockSide) {
            const int32_t x1 = std::min(w, x0 + blockSide);
            const int32_t y1 = std::min(h, y0 + blockSide);
            blocks.push_back({0.5 * (x0 + x1 - 1), 0.5 * (y0 + y1 - 1), BrightPart(luminance, x0, y0, x1, y1, scratch)});
        }
    }
    std::vector<double> lights;
    for (const TBlockLight& b : blocks)
        lights.push_back(b.light);
    // One level first: the brightest tenth of the blocks' light.
    std::sort(lights.begin(), lights.end());
    coefficients_.fill(0.0);
    coefficients_[0] = lights.empty() ? 255.0 : lights[lights.size() * 9 / 10];
    if (blocks.size() < 3 * kTerms) {
        paperShare_ = 1.0;
        return;
    }
    std::array<double, kTerms> t{};
    for (int round = 0; round < 6; ++round) {
        // The first fit takes every block; later ones leave out blocks
        // clearly darker than the fit before, which are ink, not paper.
        if (round > 0) {
            for (TBlockLight& b : blocks) {
                const double surface = at(b.x, b.y);
                b.paper = b.light > (1.0 - kInkDrop) * surface;
            }
        }
        std::array<std::array<double, kTerms + 1>, kTerms> normal{};
        size_t used = 0;
        for (const TBlockLight& b : blocks) {
            if (!b.paper)
                continue;
            ++used;
            Terms((b.x - centreX_) / halfSpan_, (b.y - centreY_) / halfSpan_, t);
            for (size_t r = 0; r < kTerms; ++r) {
                for (size_t c = 0; c < kTerms; ++c)
                    normal[r][c] += t[r] * t[c];
                normal[r][kTerms] += t[r] * b.light;
            }
        }
        paperShare_ = double(used) / double(blocks.size());
        std::array<double, kTerms> solved{};
        if (used < 3 * kTerms || !Solve<kTerms>(normal, solved))
            return;
        coefficients_ = solved;
    }
}

double TPaperLight::at(double x, double y) const
{
    std::array<double, kTerms> t{};
    Terms((x - centreX_) / halfSpan_, (y - centreY_) / halfSpan_, t);
    double sum = 0.0;
    for (size_t i = 0; i < kTerms; ++i)
        sum += coefficients_[i] * t[i];
    return std::max(sum, 1.0);
}
