// Reads a picture into a grid of another size: each grid sample averages
// the picture's pixels under its footprint when the grid is coarser than the
// picture, and interpolates between the four nearest when it is finer.
//
// Sample (i, j) of the grid stands for the picture point
// (originX + i × step, originY + j × step), in the picture's pixels (x from
// the left, y from the top, pixel centres on whole numbers). Beyond the
// picture the colour is white and alpha 0.
#pragma once

#include "Grid.h"
#include "imaging/Pixels32.h"

struct TPlacement {
    double originX = 0.0;
    double originY = 0.0;
    double step = 1.0;  // picture pixels per grid sample

    double pictureX(double gridX) const { return originX + gridX * step; }
    double pictureY(double gridY) const { return originY + gridY * step; }
    double gridX(double pictureX) const { return (pictureX - originX) / step; }
    double gridY(double pictureY) const { return (pictureY - originY) / step; }
};

// Colour planes from 0 to 255.
struct TSampledPicture {
    TField red, green, blue, alpha;

    int32_t width() const { return alpha.width(); }
    int32_t height() const { return alpha.height(); }
    // Rec. 601 luminance, the weights of the drawing tracer's darkness.
    float luminance(size_t i) const { return 0.299f * red[i] + 0.587f * green[i] + 0.114f * blue[i]; }
};

TSampledPicture SamplePicture(const TPixels32View& picture, const TPlacement& placement, int32_t width,
                              int32_t height);
