#include "PictureType.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

char FoldAsciiCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending)
{
    if (text.size() < ending.size())
        return false;
    const std::string_view tail = text.substr(text.size() - ending.size());
    for (size_t i = 0; i < ending.size(); ++i)
        if (FoldAsciiCase(tail[i]) != ending[i])
            return false;
    return true;
}

}  // namespace

int32_t PictureTypeOf(const std::filesystem::path& path)
{
    static constexpr std::array<std::pair<std::string_view, int32_t>, 6> kEndings{{
        {"bmp", kPictureBmp},
        {"png", kPicturePng},
        {"jpg", kPictureJpeg},
        {"jpeg", kPictureJpeg},
        {"jpe", kPictureJpeg},
        {"webp", kPictureWebp},
    }};
    const std::string_view text = path.native();
    for (const auto& [ending, type] : kEndings)
        if (EndsWithIgnoringCase(text, ending))
            return type;
    return kPictureUnknown;
}

int32_t PictureTypeOfContent(const uint8_t* data, size_t size)
{
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr uint8_t kJpeg[3] = {0xFF, 0xD8, 0xFF};
    if (!data)
        return kPictureUnknown;
    if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0)
        return kPicturePng;
    if (size >= sizeof kJpeg && std::memcmp(data, kJpeg, sizeof kJpeg) == 0)
        return kPictureJpeg;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return kPictureBmp;
    return kPictureUnknown;
}
