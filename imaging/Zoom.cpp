/*
 * Checks a zoom request and hands both blocks to the bicubic resampler as byte views; a refused
 * request returns without any report.
 */
#include "Zoom.h"

#include "Resample.h"

void Zoom(const TZoomRequest& request)
{
    if (!request.source || !request.destination)
        return;
    if (request.sourceWidth < 1 || request.sourceHeight < 1 ||
        request.destinationWidth < 1 || request.destinationHeight < 1)
        return;
    // Tested before the views are built, because their strides are four times the width: 100
    // pixels make rows of 400 bytes.
    if (request.sourceWidth > kMaxResampleSide || request.sourceHeight > kMaxResampleSide ||
        request.destinationWidth > kMaxResampleSide || request.destinationHeight > kMaxResampleSide)
        return;
    // The resampler only reads through the source view.
    const TPixels32View source{
        reinterpret_cast<uint8_t*>(const_cast<TBgra32*>(request.source)),
        request.sourceWidth * 4, request.sourceWidth, request.sourceHeight};
    const TPixels32View destination{
        reinterpret_cast<uint8_t*>(request.destination),
        request.destinationWidth * 4, request.destinationWidth, request.destinationHeight};
    ResampleBicubic(destination, source);
}
