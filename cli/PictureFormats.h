// The picture types `plivet deform` writes, by the names users give them
// (--format and the endings of output names).
#pragma once

#include <cstdint>
#include <string>

// The type --format names ("png", "jpg", "jpeg", "bmp"; letter case
// ignored); kPictureUnknown for any other text.
int32_t TypeOfFormatName(const std::string& name);

// The usual ending of a type, without the dot: "jpg" for JPEG.
const char* EndingOfType(int32_t type);

bool IsWritableType(int32_t type);

// "bmp, png or jpg": the names --format takes, for messages; each name after
// `prefix` (".bmp, .png or .jpg" for endings).
std::string FormatNamesText(const char* prefix = "");
