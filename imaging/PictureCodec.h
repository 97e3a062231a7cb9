// Decoding pictures by type code, from memory or from a file. Files are
// read whole into memory and handed to the decoder of their format (the
// BMP reader, PngCodec.h, JpegCodec.h, WebpCodec.h, HeifCodec.h,
// TiffCodec.h, GifCodec.h); the picture then comes out as it is meant to be
// seen: converted to sRGB from an embedded colour profile (ColourProfile.h)
// and turned upright by its orientation (Orient.h; EXIF, or for PNG also
// its text chunks and XMP).
#pragma once

#include "DecodedPicture.h"
#include "Status.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

// Encoded files above this are refused before they are read.
inline constexpr uint64_t kMaxEncodedFileBytes = uint64_t{1} << 30;

// `type` is one of the read formats of PictureFormats.h; other codes fail
// (kBadContent). Details name no path.
TStatus DecodePicture(int32_t type, const uint8_t* data, size_t size, TDecodedPicture& picture);
TStatus DecodePictureFile(int32_t type, const std::filesystem::path& path, TDecodedPicture& picture);
