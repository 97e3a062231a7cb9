// What a picture decoder hands back.
#pragma once

#include "PixelBlock.h"

#include <cstdint>
#include <vector>

struct TDecodedPicture {
    // TBgra32 in the raster convention of Pixels32.h (row 0 at the bottom).
    // Pictures without alpha come with alpha 255.
    TPixelBlock pixels;
    // The file carries transparency (an alpha channel or a tRNS chunk): such
    // a picture counts as 32 bits per pixel, any other as 24.
    bool hasAlpha = false;
    // The file's EXIF block as TIFF bytes (from "II" or "MM" on), empty when
    // there is none. DecodePicture (PictureCodec.h) turns the picture upright
    // by it.
    std::vector<uint8_t> exif;
    // An orientation (1 to 8, ExifOrientation.h) the file states outside an
    // EXIF block, as TIFF's own tag or XMP's tiff:Orientation; 0 for none.
    // DecodePicture takes it where the EXIF block states none.
    int32_t orientation = 0;
    // The embedded ICC colour profile, empty when there is none.
    // DecodePicture converts the pixels from it to sRGB.
    std::vector<uint8_t> iccProfile;
};
