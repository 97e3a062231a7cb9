#include "ShapeChoice.h"

#include "dirscan/DirScanner.h"
#include "shapefiles/LibraryFolder.h"
#include "shapefiles/ShapeLibraryLoader.h"

std::filesystem::path LibraryFolderOr(const std::string& folder)
{
    if (folder.empty())
        return StudioLibraryFolder();
    // Absolute, so the listed paths and messages name files wherever they are read.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return error ? std::filesystem::path(folder) : absolute;
}

std::vector<std::filesystem::path> LibraryFoldersOr(const std::string& folder)
{
    if (!folder.empty())
        return {LibraryFolderOr(folder)};
    std::vector<std::filesystem::path> folders{StudioLibraryFolder()};
    if (std::filesystem::path user = UserLibraryFolder(); !user.empty())
        folders.push_back(std::move(user));
    return folders;
}

std::string FolderListText(const std::vector<std::filesystem::path>& folders)
{
    std::string text;
    for (const std::filesystem::path& folder : folders)
        text += (text.empty() ? "" : " and ") + folder.string();
    return text;
}

bool LoadLibraryFor(const std::filesystem::path& folder, std::vector<TShapeEntry>& shapes,
                    std::vector<std::string>& skipped, std::string& reason)
{
    return LoadLibrariesFor({folder}, shapes, skipped, reason);
}

bool LoadLibrariesFor(const std::vector<std::filesystem::path>& folders, std::vector<TShapeEntry>& shapes,
                      std::vector<std::string>& skipped, std::string& reason)
{
    TDirScanner scanner;
    const TLibraryLoad load = LoadShapeLibraries(scanner, folders, shapes);
    for (const TSkippedShape& s : load.skipped)
        skipped.push_back(s.path.string() + ": " + s.reason);
    switch (load.outcome) {
    case ELibraryLoad::kFolderMissing:
        reason = "no shape library folder";
        return false;
    case ELibraryLoad::kNoShapeFiles:
        reason = "the library folder holds no .wshp files";
        return false;
    case ELibraryLoad::kLoaded:
        break;
    }
    if (shapes.empty()) {
        reason = "no .wshp file of the library could be read";
        return false;
    }
    return true;
}
