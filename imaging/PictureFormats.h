// The picture formats the product knows: for each, its name as users know
// it, its file endings, its MIME types and whether it is read and written.
// Open and Save filters, the desktop entries' MimeType, PictureTypeOf and
// the refusals that name a format are all made from this one table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct TPictureFormat {
    int32_t type;                              // code of PictureType.h
    std::string_view name;                     // "JPEG", "WebP", "JPEG 2000"
    std::span<const std::string_view> endings;  // small letters, no dot; the first is the one Save adds
    std::span<const std::string_view> mimeTypes;  // the first is the format's own
    bool read;
    bool written;
    // How a refusal names a file of this format, in English for Tr(): "a
    // JPEG 2000 picture" (see PictureKindText).
    const char* kind;
};

// Every format, the read ones first (BMP, PNG, JPEG, WebP, HEIC, AVIF,
// TIFF, GIF), then those only recognised.
std::span<const TPictureFormat> PictureFormats();

// The row of a type code; null for kPictureUnknown and codes not in the table.
const TPictureFormat* PictureFormatOf(int32_t type);

// A format with this type code is written by TPictureDoc::Save.
bool IsWrittenPictureType(int32_t type);

// The kind of a type in the user's language ("a JPEG 2000 picture"); "a
// file" for an unknown type.
std::string PictureKindText(int32_t type);
