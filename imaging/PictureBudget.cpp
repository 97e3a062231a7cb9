/*
 * Tests a picture's size against fixed limits and builds the refusal.
 */
#include "PictureBudget.h"

#include "ImagingMessages.h"

#include <string>

bool FitsPictureBudget(uint64_t width, uint64_t height)
{
    // The side tests come first, so the product is at most 400,000,000 and cannot wrap; 20000 by
    // 12500 just fits.
    return width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels;
}

TStatus PictureTooLarge(uint64_t width, uint64_t height)
{
    return TStatus::Failure(TFault::kTooLarge, "picture of " + std::to_string(width) + " by " + std::to_string(height) +
                                     " pixels is larger than 20000 a side or 250 million pixels",
                                 PictureTooLargeMessage());
}
