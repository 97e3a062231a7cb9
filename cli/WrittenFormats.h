// The picture types `plivet deform` writes, by the names users give them:
// --format and the endings of output names (over imaging/PictureFormats.h).
#pragma once

#include <cstdint>
#include <string>

// The written type an ending names ("png", "JPG", "jpeg", "webp"; without
// the dot, letter case ignored); kPictureUnknown for any other text.
int32_t WrittenTypeOfEnding(const std::string& ending);

// The type a file name's ending asks for; kPictureUnknown without one.
int32_t WrittenTypeOfName(const std::string& name);

// The usual ending of a type, without the dot: "jpg" for JPEG.
std::string EndingOfType(int32_t type);

// "bmp, png, jpg or webp": the names --format takes, each after `prefix`
// (".bmp, .png, .jpg or .webp" for endings).
std::string WrittenFormatsText(const char* prefix = "");
