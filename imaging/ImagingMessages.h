// The user texts of the imaging library, exactly as the programs show them.
#pragma once

#include "Status.h"

#include <cstdint>
#include <string>
#include <string_view>

// The studio's texts for BMP files beyond 24 and 32 bits and outside 15 to
// 5000 pixels a side; pictures are no longer refused for either.
inline constexpr std::string_view kBmpDepthMessage =
    "图片位深度必须为32位或24位.\r\nImage bit depth must be 32 or 24.";

inline constexpr std::string_view kBmpSizeMessage =
    "图片的宽和高范围为[15, 5000].\r\n Image width and height in the range [15, 5000].";

// A picture beyond the picture size budget (see PictureBudget.h).
inline constexpr std::string_view kPictureTooLargeMessage =
    "图片太大: 宽和高不能超过20000, 像素总数不能超过2.5亿.\r\n"
    "Picture too large: width and height at most 20000, at most 250 million pixels.";

// A drawing that is not a 600 by 600 BMP of 24 or 32 bits; %s is the path.
std::string DrawingLoadMessage(std::string_view path);

// Saving before there is a deformation result.
inline constexpr std::string_view kNoResultMessage =
    "必须先生成变形图像.\r\nPlease generate deformed image first.";

// A save that did not write its file; `reason` is an English phrase.
std::string SaveFailedMessage(std::string_view path, std::string_view reason);

// The refusal of a file whose first bytes (PictureTypeOfContent) are not a
// picture that is read: a format known but not read is named ("a JPEG 2000
// picture: not supported"), anything else listed against the formats read.
// kBadContent, with a message in the user's language.
TStatus PictureNotRead(int32_t contentType);

// The message for a picture of `contentType` that could not be loaded with
// `status`: what it is and why, in the user's language, never the path.
std::string PictureLoadMessage(int32_t contentType, const TStatus& status);
