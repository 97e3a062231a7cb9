// Picture type codes: from a path's ending, which decides how a picture is
// saved, and from a file's first bytes, which decide how it is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

enum : int32_t {
    kPictureUnknown = 0,
    kPictureBmp = 1,
    kPicturePng = 2,
    kPictureJpeg = 3,
    kPictureWebp = 4,
};

// 1 for a path ending in "bmp", 2 "png", 3 "jpg", "jpeg" or "jpe", 4
// "webp", letter case ignored; 0 otherwise and for an empty path. Only the ending counts: a
// dot is not required.
int32_t PictureTypeOf(const std::filesystem::path& path);

// The type by the file's signature: "BM" for BMP, the eight PNG bytes, or
// FF D8 FF for JPEG; 0 for anything else.
int32_t PictureTypeOfContent(const uint8_t* data, size_t size);
