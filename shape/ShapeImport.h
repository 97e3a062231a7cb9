// Importing a user's shape into the user's own library: a drawing (.bmp,
// traced and compiled as the outline tool does with its .wshp box), an
// outline (.wpoly, compiled) or a finished shape (.wshp, checked and
// copied), or a shape made in the studio from a picture or a text. The shape
// lands as <name>.wshp in the library folder, made when missing; the file
// appears whole or not at all. Nothing here shows anything: a failure comes
// back with the text the window shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TShapeImport {
    bool ok = false;
    std::filesystem::path shape;  // the file written, when ok
    std::string message;          // why not, in the user's language, when !ok
};

// Where the shape called `name` lives in the library.
std::filesystem::path LibraryShapePath(const std::string& name, const std::filesystem::path& library);

// Where ImportShape puts the shape made from `source`.
std::filesystem::path ImportedShapePath(const std::filesystem::path& source, const std::filesystem::path& library);

TShapeImport ImportShape(const std::filesystem::path& source, const std::filesystem::path& library);

// Puts the .wshp bytes of a shape called `name` into the library, checked
// as an imported shape is.
TShapeImport AddShapeToLibrary(const std::string& name, const std::vector<uint8_t>& bytes,
                               const std::filesystem::path& library);
