// JPEG decoding and encoding over libjpeg(-turbo), from and to bytes in memory.
//
// Colour, greyscale, CMYK and YCCK files are decoded; CMYK and YCCK are
// converted to sRGB through their embedded CMYK profile, or plainly without
// one (inverted Adobe CMYK understood). A file that ends before its picture
// does is refused (one that lacks only its end marker has every pixel and
// loads), as is one beyond the budget of PictureBudget.h (checked from its
// header) or one that needs more decoder memory than a fixed cap. The EXIF
// block (APP1) and the ICC profile (APP2, joined by libjpeg-turbo) are
// handed back as they are; a CMYK file's profile is used up here, as its
// pixels leave as RGB. libjpeg's errors are
// caught inside the codec and come back as a status.
#pragma once

#include "DecodedPicture.h"
#include "Status.h"
#include "Pixels32.h"

#include <cstddef>
#include <cstdint>
#include <vector>

TStatus DecodeJpeg(const uint8_t* data, size_t size, TDecodedPicture& picture);

// Baseline colour JPEG at `quality` (1 to 100; 75 is the library's default
// and gives the bytes it always gave); alpha is dropped. `pixels` holds
// width × height pixels in the raster convention of Pixels32.h.
TStatus EncodeJpeg(const TBgra32* pixels, int32_t width, int32_t height, std::vector<uint8_t>& encoded,
                   int32_t quality = 75);
// The same for the picture laid over `background` as TPictureDoc::Compose
// does, a row at a time, without a composed copy of the whole picture.
TStatus EncodeJpegOver(const TBgra32* pixels, TBgra32 background, int32_t width, int32_t height,
                       std::vector<uint8_t>& encoded, int32_t quality = 75);
