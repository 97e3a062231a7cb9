// The user texts of the imaging library, exactly as the programs show them.
#pragma once

#include <string>
#include <string_view>

// A BMP whose bits per pixel are neither 24 nor 32.
inline constexpr std::string_view kBmpDepthMessage =
    "图片位深度必须为32位或24位.\r\nImage bit depth must be 32 or 24.";

// A BMP whose width or height lies outside [15, 5000].
inline constexpr std::string_view kBmpSizeMessage =
    "图片的宽和高范围为[15, 5000].\r\n Image width and height in the range [15, 5000].";

// A PNG or JPEG beyond the picture size budget (see PictureBudget.h).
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
