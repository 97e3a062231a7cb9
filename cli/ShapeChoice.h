// Finding the shape a command names: a .wshp file path, or the name of a
// shape in the library folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Polyline.h"

// The shipped library beside the program (or installed), unless `folder` is given.
std::filesystem::path LibraryFolderOr(const std::string& folder);

// Loads the library below `folder` into `shapes` in its sorted order.
// False with a one-line reason when the folder is missing or holds no shape;
// files that cannot be read are left out and named in `skipped`.
bool LoadLibraryFor(const std::filesystem::path& folder, std::vector<TShapeEntry>& shapes,
                    std::vector<std::string>& skipped, std::string& reason);
