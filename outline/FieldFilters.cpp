/*
 * Smooths fields and closes gaps in masks. The blur runs a Gaussian along the rows and then down
 * the columns, which equals the full two-dimensional one at far less cost; closing is built from
 * two distance fields.
 */
#include "FieldFilters.h"

#include "DistanceField.h"

#include <algorithm>
#include <cmath>
#include <vector>

TField BlurField(const TField& field, float sigma)
{
    if (field.empty() || sigma <= 0.0f)
        return field;
    // Three sigmas to each side: sigma 1.5 gives 4.5, rounded up to 5, so 11 weights.
    const int32_t radius = std::max(1, int32_t(std::ceil(3.0f * sigma)));
    std::vector<float> kernel(size_t(2 * radius + 1));
    float total = 0.0f;
    for (int32_t i = -radius; i <= radius; ++i) {
        kernel[size_t(i + radius)] = std::exp(-0.5f * float(i * i) / (sigma * sigma));
        total += kernel[size_t(i + radius)];
    }
    // With weights summing to 1, a flat field keeps its value, up to the edges since clamping
    // repeats the border pixel.
    for (float& k : kernel)
        k /= total;
    const int32_t w = field.width();
    const int32_t h = field.height();
    TField across(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            float sum = 0.0f;
            for (int32_t i = -radius; i <= radius; ++i)
                sum += kernel[size_t(i + radius)] * field.at(std::clamp(x + i, 0, w - 1), y);
            across.at(x, y) = sum;
        }
    TField out(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            float sum = 0.0f;
            for (int32_t i = -radius; i <= radius; ++i)
                sum += kernel[size_t(i + radius)] * across.at(x, std::clamp(y + i, 0, h - 1));
            out.at(x, y) = sum;
        }
    return out;
}

TField MaskToField(const TMask& mask)
{
    TField field(mask.width(), mask.height());
    for (size_t i = 0; i < mask.size(); ++i)
        field[i] = mask[i] ? 1.0f : 0.0f;
    return field;
}

// Grows the marks by the radius, then shrinks them again. In a one-row mask marked at columns 10
// and 14 with radius 2, columns 8 to 16 leave the ground; column 10 is 3 from the ground at 7 and
// stays, column 9 is 2 from it and goes, so 10 to 14 come out set.
TMask CloseMask(const TMask& mask, float radius)
{
    const TField toMark = DistanceToSet(mask);
    TMask grown(mask.width(), mask.height());
    for (size_t i = 0; i < mask.size(); ++i)
        grown[i] = toMark[i] <= radius ? 0 : 1;  // the ground left after growing the marks
    const TField toGround = DistanceToSet(grown);
    TMask closed(mask.width(), mask.height());
    for (size_t i = 0; i < mask.size(); ++i)
        closed[i] = (mask[i] || toGround[i] > radius) ? 1 : 0;
    return closed;
}
