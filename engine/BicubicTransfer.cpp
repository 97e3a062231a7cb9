/*
 * Produces one output pixel from one source position: the destination is settled first, then
 * sixteen source pixels around the truncated position are weighted by the kernel and summed by
 * InterpolatePixel. Every test that drops a sample comes before the first write, so a dropped one
 * leaves output and mask alone.
 */
#include <algorithm>
#include <cstddef>

#include "BicubicPixel.h"
#include "CubicKernel.h"
#include "DeformEngine.h"
#include "FloatToInt.h"

void TDeformEngine::TransferBicubic(float srcX, float srcY, float dstX, float dstY)
{
    if (!source || !output || width <= 0 || height <= 0 || bytesPerPixel < 0 || bytesPerPixel > 4)
        return;
    // A dstX of -1.2 gives -0.7 and truncates to column 0, so only positions at or below -1.5 are
    // dropped on this side.
    int32_t xd = TruncToInt32(dstX + 0.5f);
    int32_t yd = TruncToInt32(dstY + 0.5f);
    xd = std::min(xd, width - 1);
    yd = std::min(yd, height - 1);
    if (xd < 0 || yd < 0)
        return;

    int32_t xi = TruncToInt32(srcX);
    int32_t yi = TruncToInt32(srcY);
    // The fraction is taken before the clamp: at width 100, srcX 100.25 reads around column 99
    // with fraction 0.25.
    const float fx = srcX - static_cast<float>(xi);
    const float fy = srcY - static_cast<float>(yi);
    xi = std::min(xi, width - 1);
    yi = std::min(yi, height - 1);
    if (xi < 0 || yi < 0)
        return;

    int32_t cols[4];
    int32_t rows[4];
    NeighbourOffsets(xi, width - 1, cols);
    NeighbourOffsets(yi, height - 1, rows);
    double wx[4];
    double wy[4];
    KernelWeights(fx, wx);
    KernelWeights(fy, wy);

    const uint8_t* pixel[4][4];  // [column][row]
    const auto* src = reinterpret_cast<const uint8_t*>(source);
    for (int j = 0; j < 4; ++j) {
        const ptrdiff_t rowStart = ptrdiff_t(yi + rows[j]) * width;
        for (int i = 0; i < 4; ++i)
            pixel[i][j] = src + (rowStart + xi + cols[i]) * 4;
    }
    const TBgra32 sample = InterpolatePixel(pixel, wx, wy);
    const uint8_t value[4] = {sample.b, sample.g, sample.r, sample.a};

    uint8_t* dst = reinterpret_cast<uint8_t*>(output) +
                   (ptrdiff_t(height - 1 - yd) * width + xd) * ptrdiff_t(bytesPerPixel);
    // The mask takes the raster row, already flipped, not yd.
    if (mappedByTransfer_)
        mappedByTransfer_->Set(xd, height - 1 - yd);
    dst[0] = value[0];
    dst[1] = value[1];
    dst[2] = value[2];
    if (bytesPerPixel == 4)
        dst[3] = value[3];
}
