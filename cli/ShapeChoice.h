// Finding the shape a command names: a .wshp file path, or the name of a
// shape in the library folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "imaging/Status.h"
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

// The name a choice gives its shape, known before any file is read: the
// file's name without its ending, or the choice itself.
std::string ShapeNameOfChoice(const std::string& choice);

// The shapes `choices` name, in order: each a .wshp file (a name with that
// ending or a '/') or the name of a library shape, the user's winning over a
// shipped one of the same name. The library is read once, and only when
// some choice is a name. On failure `failed` is the choice (or the library's
// folders) to name in the message, and the status says why.
TStatus ChooseShapes(const std::vector<std::string>& choices, const std::string& library,
                     std::vector<TShapeEntry>& shapes, std::string& failed);
