// GIF decoding over giflib, from bytes in memory: the first frame, laid on
// its logical screen as a viewer shows it before any animation (the screen
// outside the frame and the frame's transparent colour are transparent),
// with an ICC profile given in an ICCRGBG1 extension. The screen and the
// frame are checked against the budget of PictureBudget.h before any
// picture-sized allocation; a frame that ends early is refused.
#pragma once

#include "DecodedPicture.h"
#include "Status.h"

#include <cstddef>
#include <cstdint>

TStatus DecodeGif(const uint8_t* data, size_t size, TDecodedPicture& picture);
