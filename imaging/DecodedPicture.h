// What a PNG or JPEG decoder hands back.
#pragma once

#include "PixelBlock.h"

struct TDecodedPicture {
    // TBgra32 in the raster convention of Pixels32.h (row 0 at the bottom).
    // Pictures without alpha come with alpha 255.
    TPixelBlock pixels;
    // The file carries transparency (an alpha channel or a tRNS chunk): such
    // a picture counts as 32 bits per pixel, any other as 24.
    bool hasAlpha = false;
};
