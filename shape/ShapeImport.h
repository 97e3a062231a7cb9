// Importing a user's shape into the user's own library: a drawing (.bmp,
// traced and compiled as the outline tool does with its .wshp box), an
// outline (.wpoly, compiled) or a finished shape (.wshp, checked and
// copied). The shape lands as <name>.wshp in the library folder, made when
// missing; the file appears whole or not at all. Nothing here shows
// anything: a failure comes back with the text the window shows.
#pragma once

#include <filesystem>
#include <string>

struct TShapeImport {
    bool ok = false;
    std::filesystem::path shape;  // the file written, when ok
    std::string message;          // why not, Chinese first then English, when !ok
};

// Where ImportShape puts the shape made from `source`.
std::filesystem::path ImportedShapePath(const std::filesystem::path& source, const std::filesystem::path& library);

TShapeImport ImportShape(const std::filesystem::path& source, const std::filesystem::path& library);
