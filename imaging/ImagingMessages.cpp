#include "ImagingMessages.h"

#include "PictureFormats.h"
#include "Translate.h"

#include <vector>

std::string DrawingLoadMessage(std::string_view path)
{
    std::string text = "加载图片";
    text += path;
    text += "失败，请检查图片格式，位深度，尺寸是否符合要求";
    return text;
}

std::string SaveFailedMessage(std::string_view path, std::string_view reason)
{
    std::string text = "保存图片";
    text += path;
    text += "失败.\r\nCould not save the picture: ";
    text += reason;
    text += ".";
    return text;
}

namespace {

// "BMP, PNG, JPEG, WebP, HEIC, AVIF, TIFF or GIF".
std::string ReadFormatList()
{
    std::vector<std::string_view> names;
    for (const TPictureFormat& format : PictureFormats())
        if (format.read)
            names.push_back(format.name);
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
    if (status.fault == TFault::kBadDepth)
        return Format(Tr("%s of a kind that is not supported (%s)"), kind.c_str(), status.detail.c_str());
    return Format(Tr("%s that cannot be read (%s)"), kind.c_str(), status.detail.c_str());
}
