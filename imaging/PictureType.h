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

// 1 for a path ending in "bmp", 2 "png", 3 "jpg", letter case ignored; 0
// otherwise and for an empty path. Only the last three characters count: a
// dot is not required and "jpeg" is not recognised.
int32_t PictureTypeOf(const std::filesystem::path& path);
