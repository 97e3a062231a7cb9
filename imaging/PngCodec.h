// PNG decoding and encoding over libpng, from and to bytes in memory.
//
// Every PNG the standard allows is decoded: palette, grey, grey with alpha,
// RGB, RGBA, 1 to 16 bits per channel (16 bits are scaled to 8), tRNS
// transparency and Adam7 interlacing. The EXIF block (eXIf, or else a
// "Raw profile type exif" text as ImageMagick writes it), the orientation of
// an XMP text and the ICC profile (iCCP) are handed back; gamma and
// chromaticity chunks are ignored.
// libpng's errors are caught inside the codec and come back as a status; a
// picture beyond the budget of PictureBudget.h is refused from its header.
#pragma once

#include "DecodedPicture.h"
#include "Status.h"
#include "Pixels32.h"

#include <cstddef>
#include <cstdint>
#include <vector>

TStatus DecodePng(const uint8_t* data, size_t size, TDecodedPicture& picture);

// 8-bit RGBA, alpha kept, adaptive row filters at zlib `level` (0 to 9; 3,
// the default, keeps most of the compression of 6 at a fraction of the
// time). `pixels` holds width × height pixels in the raster convention of
// Pixels32.h.
TStatus EncodePng(const TBgra32* pixels, int32_t width, int32_t height, std::vector<uint8_t>& encoded,
                  int32_t level = 3);
