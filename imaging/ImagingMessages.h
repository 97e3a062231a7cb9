// The user texts of the imaging library, in the chosen language (Translate.h).
#pragma once

#include <string>
#include <string_view>

// A BMP whose bits per pixel are neither 24 nor 32.
const char* BmpDepthMessage();

// A BMP whose width or height lies outside [15, 5000].
const char* BmpSizeMessage();

// A PNG or JPEG beyond the picture size budget (see PictureBudget.h).
const char* PictureTooLargeMessage();

// A drawing that is not a 600 by 600 BMP of 24 or 32 bits, naming its path.
std::string DrawingLoadMessage(std::string_view path);

// Saving before there is a deformation result.
const char* NoResultMessage();

// A save that did not write its file; `reason` says why.
std::string SaveFailedMessage(std::string_view path, std::string_view reason);
