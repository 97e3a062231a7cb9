#include "ImagingMessages.h"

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
