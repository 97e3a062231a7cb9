// The process-wide background colour: what lies under a deformation result
// when it is shown or saved without alpha. One value for every document.
//
// The value is a TBgra32 read as a 32-bit little-endian word, 0xAARRGGBB:
// opaque white is 0xFFFFFFFF. The studio sets 0x00RRGGBB from its colour
// trackbars (alpha byte 0, which the blend carries into the alpha byte of a
// composed picture). Every construction of a TPictureDoc resets it to opaque
// white, so set it after making documents.
#pragma once

#include "Pixels32.h"

#include <cstdint>

inline constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

uint32_t BackgroundColour();
void SetBackgroundColour(uint32_t value);

// The same value as a pixel.
TBgra32 BackgroundPixel();
