// Picture type codes taken from a path's extension.
#pragma once

#include <cstdint>
#include <filesystem>

enum : int32_t {
    kPictureUnknown = 0,
    kPictureBmp = 1,
    kPicturePng = 2,
    kPictureJpeg = 3,
};

// 1 for a path ending in "bmp", 2 "png", 3 "jpg", "jpeg" or "jpe", letter
// case ignored; 0 otherwise and for an empty path. Only the ending counts: a
// dot is not required.
int32_t PictureTypeOf(const std::filesystem::path& path);
