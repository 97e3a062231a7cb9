#include "PictureBudget.h"

#include "ImagingMessages.h"
#include "Translate.h"

#include <string>

bool FitsPictureBudget(uint64_t width, uint64_t height)
{
    return width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels;
}

TStatus PictureTooLarge(uint64_t width, uint64_t height)
{
    return TStatus::Failure(TFault::kTooLarge,
                            Format(Tr("picture of %llu by %llu pixels is larger than 20000 a side or 250 million pixels"),
                                   static_cast<unsigned long long>(width), static_cast<unsigned long long>(height)),
                            PictureTooLargeMessage());
}
