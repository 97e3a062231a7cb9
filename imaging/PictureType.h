// Picture type codes: from a path's ending, which decides how a picture is
// saved, and from a file's first bytes, which decide how it is decoded.
// What each type is (name, endings, MIME types, read or written) is in the
// table of PictureFormats.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

enum : int32_t {
    kPictureUnknown = 0,
    // Read.
    kPictureBmp = 1,
    kPicturePng = 2,
    kPictureJpeg = 3,
    kPictureWebp = 4,
    kPictureHeic = 5,
    kPictureAvif = 6,
    kPictureTiff = 7,
    kPictureGif = 8,
    // Known by their signature and named when refused, not read.
    kPictureJpeg2000 = 20,
    kPictureJpegXl = 21,
    kPicturePsd = 22,
    kPictureIcon = 23,
    kPictureSvg = 24,
    kPicturePdf = 25,
    kPicturePnm = 26,
    kPictureExr = 27,
    kPictureXcf = 28,
    kPictureCameraRaw = 29,
};

// The type of the format in PictureFormats.h whose endings include the
// path's ending, letter case ignored ("photo.JPG" is 3, "scan.tif" 7); 0
// when none does and for an empty path. Only the ending counts: a dot is
// not required ("xbmp" is 1).
int32_t PictureTypeOf(const std::filesystem::path& path);

// The type by the file's signature (its first bytes); 0 for anything else.
int32_t PictureTypeOfContent(const uint8_t* data, size_t size);
