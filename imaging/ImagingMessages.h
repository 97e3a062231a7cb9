// The user texts of the imaging library, in the chosen language (Translate.h).
#pragma once

#include "Status.h"

#include <cstdint>
#include <string>
#include <string_view>

// A picture beyond the picture size budget (see PictureBudget.h).
const char* PictureTooLargeMessage();

// A drawing that is not a 600 by 600 BMP of 24 or 32 bits, naming its path.
std::string DrawingLoadMessage(std::string_view path);

// Saving before there is a deformation result.
const char* NoResultMessage();

// A save that did not write its file; `reason` says why.
std::string SaveFailedMessage(std::string_view path, std::string_view reason);

// The refusal of a file whose first bytes (PictureTypeOfContent) are not a
// picture that is read: a format known but not read is named ("a JPEG 2000
// picture: not supported"), anything else listed against the formats read.
// kBadContent, with a message in the user's language.
TStatus PictureNotRead(int32_t contentType);

// The message for a picture of `contentType` that could not be loaded with
// `status`: what it is and why, in the user's language, never the path.
std::string PictureLoadMessage(int32_t contentType, const TStatus& status);
