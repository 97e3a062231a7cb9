/*
 * Fills the planes of a sampled picture one grid sample at a time. SamplePicture works out which
 * picture pixels a sample covers, has AverageUnder or Interpolate gather them into a TColourSum,
 * and lets Store divide that sum by its weight. The weight also carries the news of a miss: a
 * sample beyond the picture gathers nothing, and Store turns a zero weight into transparent white.
 * One comparison of the step with 1 picks the method for the whole grid.
 */
#include "PictureSampler.h"

#include <algorithm>
#include <cmath>

namespace {

struct TColourSum {
    double r = 0, g = 0, b = 0, a = 0, weight = 0;

    // The weight is 1 for a plain average and a share of the four neighbours for interpolation, so
    // Store can treat both alike.
    void add(const TBgra32& p, double w)
    {
        r += w * p.r;
        g += w * p.g;
        b += w * p.b;
        a += w * p.a;
        weight += w;
    }
};

// Whole pixels [first, last) under a footprint of `step` round `centre`,
// within [0, size); empty when it misses the picture.
void Footprint(double centre, double step, int32_t size, int32_t& first, int32_t& last)
{
    // Pixel k covers k - 0.5 to k + 0.5, hence the added half. With step 4, centre 10 gives pixels
    // 8 to 11 and centre 14 starts at 12, so neighbouring samples neither share nor skip a pixel.
    first = int32_t(std::floor(centre - 0.5 * step + 0.5));
    last = int32_t(std::floor(centre + 0.5 * step + 0.5));
    // A step below 1 can round both ends to the same pixel; one pixel is then taken.
    if (last <= first)
        last = first + 1;
    // Clamping comes last, so a footprint wholly beyond the picture ends with first equal to last
    // and AverageUnder adds nothing.
    first = std::clamp(first, 0, size);
    last = std::clamp(last, 0, size);
}

// The picture's pixel with y from the top; rows are stored bottom-up.
const TBgra32& PixelFromTop(const TPixels32View& picture, int32_t x, int32_t y)
{
    return picture.pixel(x, picture.height - 1 - y);
}

void Store(TSampledPicture& out, size_t i, const TColourSum& sum)
{
    // Dividing by a zero weight would give no usable colour, so a miss is settled here.
    if (sum.weight <= 0.0) {
        out.red[i] = out.green[i] = out.blue[i] = 255.0f;
        out.alpha[i] = 0.0f;
        return;
    }
    out.red[i] = float(sum.r / sum.weight);
    out.green[i] = float(sum.g / sum.weight);
    out.blue[i] = float(sum.b / sum.weight);
    out.alpha[i] = float(sum.a / sum.weight);
}

TColourSum AverageUnder(const TPixels32View& picture, int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    TColourSum sum;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            sum.add(PixelFromTop(picture, x, y), 1.0);
    return sum;
}

TColourSum Interpolate(const TPixels32View& picture, double x, double y)
{
    TColourSum sum;
    // The outermost pixels reach half a pixel past their centres; beyond that the empty sum makes
    // the sample transparent white.
    if (x < -0.5 || y < -0.5 || x > picture.width - 0.5 || y > picture.height - 0.5)
        return sum;
    // Within that outer half pixel the border pixel's colour is held, and with no negative values
    // the cast to an integer rounds down.
    const double cx = std::clamp(x, 0.0, double(picture.width - 1));
    const double cy = std::clamp(y, 0.0, double(picture.height - 1));
    const int32_t x0 = std::min(int32_t(cx), picture.width - 1);
    const int32_t y0 = std::min(int32_t(cy), picture.height - 1);
    // In the last column x1 equals x0, so both weights fall on the same pixel and still add up to
    // 1. Away from the border, x = 2.25 takes 0.75 of column 2 and 0.25 of column 3.
    const int32_t x1 = std::min(x0 + 1, picture.width - 1);
    const int32_t y1 = std::min(y0 + 1, picture.height - 1);
    const double fx = cx - x0;
    const double fy = cy - y0;
    sum.add(PixelFromTop(picture, x0, y0), (1 - fx) * (1 - fy));
    sum.add(PixelFromTop(picture, x1, y0), fx * (1 - fy));
    sum.add(PixelFromTop(picture, x0, y1), (1 - fx) * fy);
    sum.add(PixelFromTop(picture, x1, y1), fx * fy);
    return sum;
}

}  // namespace

TSampledPicture SamplePicture(const TPixels32View& picture, const TPlacement& placement, int32_t width,
                              int32_t height)
{
    TSampledPicture out{TField(width, height), TField(width, height), TField(width, height),
                        TField(width, height)};
    if (picture.empty())
        return out;
    // At a step of exactly 1 the samples are interpolated, which keeps an origin that falls
    // between pixels exact.
    const bool average = placement.step > 1.0;
    // The columns under a sample are the same in each row, so they are worked out once; the rows'
    // range is found per row below.
    std::vector<int32_t> columnFirst(size_t(std::max(width, 0)));
    std::vector<int32_t> columnLast(size_t(std::max(width, 0)));
    for (int32_t i = 0; i < width; ++i)
        Footprint(placement.pictureX(i), placement.step, picture.width, columnFirst[size_t(i)],
                  columnLast[size_t(i)]);
    for (int32_t j = 0; j < height; ++j) {
        int32_t y0 = 0, y1 = 0;
        Footprint(placement.pictureY(j), placement.step, picture.height, y0, y1);
        for (int32_t i = 0; i < width; ++i) {
            const size_t at = out.alpha.index(i, j);
            if (average)
                Store(out, at, AverageUnder(picture, columnFirst[size_t(i)], columnLast[size_t(i)], y0, y1));
            else
                Store(out, at, Interpolate(picture, placement.pictureX(i), placement.pictureY(j)));
        }
    }
    return out;
}
