#include "PictureType.h"

#include <array>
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
    // A JPEG is as often called .jpeg or .jpe as .jpg.
    static constexpr std::array<std::pair<std::string_view, int32_t>, 5> kEndings{{
        {"bmp", kPictureBmp},
        {"png", kPicturePng},
        {"jpg", kPictureJpeg},
        {"jpeg", kPictureJpeg},
        {"jpe", kPictureJpeg},
    }};
    const std::string_view text = path.native();
    for (const auto& [ending, type] : kEndings)
        if (EndsWithIgnoringCase(text, ending))
            return type;
    return kPictureUnknown;
}
