// HEIC and AVIF decoding over libheif (with Debian's libde265, dav1d and
// aom decoders), from bytes in memory.
//
// The primary picture is decoded to 8-bit RGB(A), high bit depths brought
// down to 8, and turned as the file's own transformations (rotation and
// mirroring) say: those, not its EXIF orientation, decide how it stands,
// so no EXIF block is handed back. An ICC profile is handed back; colour
// primaries stated without one (nclx) other than sRGB's are handed back as
// a profile made for them. A picture beyond the budget of PictureBudget.h
// is refused from its header, before it is decoded.
#pragma once

#include "DecodedPicture.h"
#include "Status.h"

#include <cstddef>
#include <cstdint>

TStatus DecodeHeif(const uint8_t* data, size_t size, TDecodedPicture& picture);
