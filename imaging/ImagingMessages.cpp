#include "ImagingMessages.h"

#include "Translate.h"

const char* BmpDepthMessage()
{
    return Tr("Image bit depth must be 32 or 24.");
}

const char* BmpSizeMessage()
{
    return Tr("Image width and height in the range [15, 5000].");
}

const char* PictureTooLargeMessage()
{
    return Tr("Picture too large: width and height at most 20000, at most 250 million pixels.");
}

std::string DrawingLoadMessage(std::string_view path)
{
    return Format(Tr("Cannot load the picture %s: check that it is a BMP of 24 or 32 bits, 600 by 600 pixels."),
                  std::string(path).c_str());
}

const char* NoResultMessage()
{
    return Tr("Please generate deformed image first.");
}

std::string SaveFailedMessage(std::string_view path, std::string_view reason)
{
    return Format(Tr("Could not save the picture %s: %s."), std::string(path).c_str(), std::string(reason).c_str());
}
