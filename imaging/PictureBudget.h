// The largest picture the programs take in, whatever its format. Checked
// from the file's header, before any picture-sized allocation.
#pragma once

#include "Status.h"

#include <cstdint>

inline constexpr uint32_t kMaxPictureSide = 20000;
inline constexpr uint64_t kMaxPicturePixels = 250'000'000;

// True when neither side exceeds kMaxPictureSide and the area stays within
// kMaxPicturePixels. Sides of 0 fit (the decoders refuse them on their own).
bool FitsPictureBudget(uint64_t width, uint64_t height);

// The failure for a picture of that size: PictureTooLargeMessage() for the user.
TStatus PictureTooLarge(uint64_t width, uint64_t height);
