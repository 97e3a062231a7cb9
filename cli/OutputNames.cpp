/*
 * Works out the name of the file that one picture and one shape are written to. A folder is turned
 * into a pattern by FolderPattern, OutputFieldsFor gathers the values for the input, and
 * FillPattern puts them in place of the braces, so folders and patterns follow the same rules.
 */
#include "OutputNames.h"

#include "Streams.h"
#include "WrittenFormats.h"

#include "imaging/PictureType.h"

#include <filesystem>

bool IsPattern(const std::string& output)
{
    return output.find('{') != std::string::npos;
}

bool IsFolder(const std::string& output)
{
    // The error code overload reports a failed lookup as false instead of throwing.
    std::error_code error;
    return output.ends_with('/') || std::filesystem::is_directory(output, error);
}

std::string FolderPattern(const std::string& folder, bool severalShapes)
{
    const std::string name = severalShapes ? "{stem}-{shape}.{ext}" : "{stem}.{ext}";
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

TOutputFields OutputFieldsFor(const std::string& input, const std::string& shape, int32_t format)
{
    TOutputFields fields;
    fields.shape = shape;
    if (IsStream(input)) {
        fields.stem = "stdin";
    } else {
        const std::filesystem::path path(input);
        fields.stem = path.stem().string();
        // Kept as the picture spells it: "IMG_1.JPG" gives "IMG_1-heart.JPG".
        if (format == kPictureUnknown && WrittenTypeOfName(input) != kPictureUnknown)
            fields.ext = path.extension().string().substr(1);
    }
    if (fields.ext.empty())
        fields.ext = EndingOfType(format == kPictureUnknown ? kPicturePng : format);
    return fields;
}

bool FillPattern(const std::string& pattern, const TOutputFields& fields, std::string& out, std::string& unknown)
{
    out.clear();
    size_t i = 0;
    while (i < pattern.size()) {
        const size_t open = pattern.find('{', i);
        // With no '{' left, open is npos and the length reaches past the end, so substr copies the
        // whole tail.
        out += pattern.substr(i, open - i);
        if (open == std::string::npos)
            break;
        const size_t close = pattern.find('}', open);
        // An unclosed brace takes the rest of the pattern: "a{stem" fails with "{stem" as the
        // unknown field.
        const std::string field = pattern.substr(open, close == std::string::npos ? close : close - open + 1);
        if (field == "{stem}") {
            out += fields.stem;
        } else if (field == "{ext}") {
            out += fields.ext;
        } else if (field == "{shape}") {
            out += fields.shape;
        } else {
            unknown = field;
            return false;
        }
        // Moves on in the pattern, not in the filled text, so braces in a file name stay as they
        // are.
        i = open + field.size();
    }
    return true;
}
