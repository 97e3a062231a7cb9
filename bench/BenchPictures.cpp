/*
 * Generates the benchmarks' inputs from formulas and a fixed seed, so timings from different runs
 * compare like with like. One part fills a picture; the other builds concentric rings and installs
 * them in an engine together with a matching outline.
 */
#include "BenchPictures.h"

#include <algorithm>
#include <cmath>
#include <random>

std::vector<TBgra32> PhotoLikePicture(int32_t width, int32_t height)
{
    std::vector<TBgra32> pixels(size_t(width) * size_t(height));
    std::mt19937 random(1);
    std::uniform_int_distribution<int> noise(-12, 12);
    // Noise can push a value out of range, as 255 * u * v near 0 or 255 does, so it is clamped
    // before narrowing to a byte.
    auto channel = [&](double v) { return uint8_t(std::clamp(int(v) + noise(random), 0, 255)); };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            // Braces evaluate left to right, which fixes the order of the three noise draws.
            pixels[size_t(y) * size_t(width) + size_t(x)] = {
                channel(128 + 100 * std::sin(9 * u + 4 * v)), channel(128 + 100 * std::cos(7 * v - 3 * u)),
                channel(255 * u * v), 255};
        }
    }
    return pixels;
}

std::vector<TPolyline> RingAssistPolylines()
{
    std::vector<TPolyline> rings;
    for (int k = 0; k < 12; ++k) {
        // Radii fall evenly from 140 to about 18.3 at k = 10; the last ring is set to 0.05 instead
        // of the formula's 6.1, almost closing the middle.
        const double r = k == 11 ? 0.05 : 140.0 * (1.0 - k / 11.5);
        TPolyline ring;
        for (int i = 0; i < 256; ++i) {
            const double a0 = 2 * M_PI * i / 256, a1 = 2 * M_PI * (i + 1) / 256;
            ring.segments.push_back({float(r * std::cos(a0)), float(-r * std::sin(a0)), float(r * std::cos(a1)),
                                     float(-r * std::sin(a1)), 0, 0});
        }
        rings.push_back(ring);
    }
    return rings;
}

void SelectRingShape(TDeformEngine& engine)
{
    TShapeEntry entry;
    entry.centreX = 300;
    entry.centreY = 300;
    // The outermost ring in design units, so a mapping also runs its finish
    // (the pinhole search) as a real shape's does.
    for (int i = 0; i < 256; ++i) {
        // Radius 280 is twice the outermost ring's 140, with the same angles and direction, so
        // outline and ring correspond point by point.
        const double a = 2 * M_PI * i / 256;
        entry.outline.push_back({float(300 + 280 * std::cos(a)), float(300 - 280 * std::sin(a))});
    }
    engine.shapes = {entry};
    engine.selected = 0;
    engine.assistPolylines = RingAssistPolylines();
}
