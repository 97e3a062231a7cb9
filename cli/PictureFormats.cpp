/*
 * Translates between picture types and the names users type for them, over one table that gives
 * each written type a single ending. Reading a name accepts more spellings than the table holds,
 * while the way back gives the table's ending alone.
 */
#include "PictureFormats.h"

#include "OptionValues.h"

#include "imaging/PictureType.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

struct TFormat {
    int32_t type;
    const char* ending;
};

constexpr TFormat kWritten[] = {{kPictureBmp, "bmp"}, {kPicturePng, "png"}, {kPictureJpeg, "jpg"}};

}  // namespace

int32_t TypeOfFormatName(const std::string& name)
{
    std::string folded = name;
    // tolower needs a value that fits unsigned char, so the lambda's parameter type keeps negative
    // chars out.
    std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Whole names only: PictureTypeOf alone would take "xpng" for PNG.
    for (const char* alias : {"bmp", "png", "jpg", "jpeg", "jpe"}) {
        if (folded == alias)
            return PictureTypeOf("." + folded);
    }
    return kPictureUnknown;
}

const char* EndingOfType(int32_t type)
{
    for (const TFormat& f : kWritten) {
        if (f.type == type)
            return f.ending;
    }
    // Not null: IsWritableType reads the first character and takes an empty text as the sign of a
    // type outside the table.
    return "";
}

bool IsWritableType(int32_t type)
{
    return *EndingOfType(type) != '\0';
}

std::string FormatNamesText(const char* prefix)
{
    std::vector<std::string> names;
    for (const TFormat& f : kWritten)
        names.push_back(prefix + std::string(f.ending));
    return ChoiceText(names);
}
