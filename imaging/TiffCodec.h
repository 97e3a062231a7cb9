// TIFF decoding over libtiff, from bytes in memory: the first page, in any
// layout libtiff's RGBA interface reads (strips or tiles, 1 to 16 bits,
// palette, grey, RGB, CMYK, YCbCr, with or without alpha), turned upright
// by its orientation tag, with its ICC profile. A picture beyond the budget
// of PictureBudget.h is refused from its header; a page that libtiff
// cannot read whole is refused, not shown in part. libtiff's messages are
// caught per file and come back in the status.
#pragma once

#include "DecodedPicture.h"
#include "Status.h"

#include <cstddef>
#include <cstdint>

TStatus DecodeTiff(const uint8_t* data, size_t size, TDecodedPicture& picture);
