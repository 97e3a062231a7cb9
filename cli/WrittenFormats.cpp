/*
 * Looks up picture types in the list from PictureFormats, in both directions between endings and
 * types. Only formats marked as written are accepted from a name or listed in messages;
 * EndingOfType does not look at that mark.
 */
#include "WrittenFormats.h"

#include "OptionValues.h"

#include "imaging/PictureFormats.h"
#include "imaging/PictureType.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

int32_t WrittenTypeOfEnding(const std::string& ending)
{
    std::string folded = ending;
    std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const TPictureFormat& format : PictureFormats()) {
        if (format.written && std::find(format.endings.begin(), format.endings.end(), folded) != format.endings.end())
            return format.type;
    }
    return kPictureUnknown;
}

int32_t WrittenTypeOfName(const std::string& name)
{
    const std::string ending = std::filesystem::path(name).extension().string();
    // "photo." has the ending ".", with nothing after the dot, so it counts as no ending.
    return ending.size() > 1 ? WrittenTypeOfEnding(ending.substr(1)) : kPictureUnknown;
}

std::string EndingOfType(int32_t type)
{
    const TPictureFormat* format = PictureFormatOf(type);
    return format && !format->endings.empty() ? std::string(format->endings.front()) : std::string();
}

std::string WrittenFormatsText(const char* prefix)
{
    std::vector<std::string> names;
    for (const TPictureFormat& format : PictureFormats()) {
        // front() needs at least one ending, so each written format must have one.
        if (format.written)
            names.push_back(prefix + std::string(format.endings.front()));
    }
    return ChoiceText(names);
}
