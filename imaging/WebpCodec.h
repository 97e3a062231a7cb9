// WebP decoding and encoding over libwebp, from and to bytes in memory.
//
// Lossy and lossless files, with or without alpha, are decoded; of an
// animation, the first frame as it is shown. The EXIF and ICC chunks are
// handed back as they are, and the orientation of an XMP chunk. A picture beyond the budget of PictureBudget.h
// is refused from its header, before any picture-sized allocation.
#pragma once

#include "DecodedPicture.h"
#include "Pixels32.h"
#include "Status.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The format's own limit on either side.
inline constexpr int32_t kMaxWebpSide = 16383;

TStatus DecodeWebp(const uint8_t* data, size_t size, TDecodedPicture& picture);

// Alpha kept. Lossy at `quality` (1 to 100), or lossless, where every pixel
// comes back exactly, colour under full transparency included. `pixels`
// holds width × height pixels in the raster convention of Pixels32.h.
TStatus EncodeWebp(const TBgra32* pixels, int32_t width, int32_t height, int32_t quality, bool lossless,
                   std::vector<uint8_t>& encoded);
