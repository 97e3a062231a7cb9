// Finding the shape a command names: a .wshp file path, or the name of a
// shape in the library folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shapefiles/Polyline.h"

// The shipped library beside the program (or installed), unless `folder` is given.
std::filesystem::path LibraryFolderOr(const std::string& folder);

// The folders a command reads when no library is given: the shipped library,
// then the user's own (LibraryFolder.h); just `folder` when one is given.
std::vector<std::filesystem::path> LibraryFoldersOr(const std::string& folder);

// The folders for a message: "A" or "A and B".
std::string FolderListText(const std::vector<std::filesystem::path>& folders);

// Loads the library below `folder` into `shapes` in its sorted order.
// False with a one-line reason when the folder is missing or holds no shape;
// files that cannot be read are left out and named in `skipped`.
bool LoadLibraryFor(const std::filesystem::path& folder, std::vector<TShapeEntry>& shapes,
                    std::vector<std::string>& skipped, std::string& reason);

// The same over several folders, one after the other (LoadShapeLibraries):
// a later folder's shape of the same name comes after, so it wins a search
// from the end.
bool LoadLibrariesFor(const std::vector<std::filesystem::path>& folders, std::vector<TShapeEntry>& shapes,
                      std::vector<std::string>& skipped, std::string& reason);
