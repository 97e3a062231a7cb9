/*
 * Words the library's user texts by putting paths, reasons and format names into translated
 * patterns. For a picture that does not open, PictureNotRead makes a whole status, its detail in
 * English and its message translated, while PictureLoadMessage words a status that already exists.
 */
#include "ImagingMessages.h"

#include "PictureFormats.h"
#include "Translate.h"

#include <vector>

const char* PictureTooLargeMessage()
{
    return Tr("Picture too large: width and height at most 20000, at most 250 million pixels.");
}

std::string DrawingLoadMessage(std::string_view path)
{
    // A string_view need not end in a NUL, which %s relies on, so the path is copied into a string
    // that lives until Format returns.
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

namespace {

// "BMP, PNG, JPEG, WebP, HEIC, AVIF, TIFF or GIF".
std::string ReadFormatList()
{
    std::vector<std::string_view> names;
    for (const TPictureFormat& format : PictureFormats())
        if (format.read)
            names.push_back(format.name);
    // The last name is left to the translated pattern: A, B, C gives the head "A, B" and then "A,
    // B or C". names.back() needs at least one format marked as read.
    std::string head;
    for (size_t i = 0; i + 1 < names.size(); ++i)
        head += (i == 0 ? "" : ", ") + std::string(names[i]);
    return Format(Tr("%s or %s"), head.c_str(), std::string(names.back()).c_str());
}

}  // namespace

TStatus PictureNotRead(int32_t contentType)
{
    const TPictureFormat* format = PictureFormatOf(contentType);
    if (format)
        return TStatus::Failure(TFault::kBadContent, std::string(format->kind) + ": not supported",
                                Format(Tr("%s: not supported"), PictureKindText(contentType).c_str()));
    const std::string list = ReadFormatList();
    return TStatus::Failure(TFault::kBadContent, "not a picture of a format that is read (" + list + ")",
                            Format(Tr("not a picture that can be opened (%s)"), list.c_str()));
}

std::string PictureLoadMessage(int32_t contentType, const TStatus& status)
{
    const std::string kind = PictureKindText(contentType);
    // Only a bad depth has its own wording; every other fault falls through to the general one.
    if (status.fault == TFault::kBadDepth)
        return Format(Tr("%s of a kind that is not supported (%s)"), kind.c_str(), status.detail.c_str());
    return Format(Tr("%s that cannot be read (%s)"), kind.c_str(), status.detail.c_str());
}
