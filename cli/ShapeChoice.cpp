/*
 * Resolves the shapes a command line names, either straight from a file or by a search through the
 * library folders. ChooseShapes sorts each choice with NamesAFile, loads the folders once through
 * LoadLibrariesFor at the first plain name, and appends one entry per choice. The order of the
 * folders matters: the user's folder is listed last, and the search runs backwards to let it win.
 */
#include "ShapeChoice.h"

#include "dirscan/DirScanner.h"
#include "imaging/Translate.h"
#include "shapefiles/LibraryFolder.h"
#include "shapefiles/ShapeLibraryLoader.h"

#include <algorithm>

namespace {

// A '/' alone is enough, so "./heart" is read as a file even without the ending, and a library
// shape whose name holds a '/' cannot be chosen by name.
bool NamesAFile(const std::string& shape)
{
    return HasShapeEnding(shape) || shape.find('/') != std::string::npos;
}

}  // namespace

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
    // An empty path means there is no user folder to add, so the list then holds the shipped one
    // alone.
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
    // Gathered before the outcome is looked at, so the caller gets the skipped files even when the
    // load fails.
    for (const TSkippedShape& s : load.skipped)
        skipped.push_back(s.path.string() + ": " + s.reason);
    switch (load.outcome) {
    case ELibraryLoad::kFolderMissing:
        reason = Tr("no shape library folder");
        return false;
    case ELibraryLoad::kNoShapeFiles:
        reason = Tr("the library folder holds no .wshp files");
        return false;
    case ELibraryLoad::kLoaded:
        break;
    }
    // Files were found, yet none gave a shape; without this check the caller would go on with an
    // empty library.
    if (shapes.empty()) {
        reason = Tr("no .wshp file of the library could be read");
        return false;
    }
    return true;
}

std::string ShapeNameOfChoice(const std::string& choice)
{
    return NamesAFile(choice) ? ShapeNameOf(choice) : choice;
}

TStatus ChooseShapes(const std::vector<std::string>& choices, const std::string& library,
                     std::vector<TShapeEntry>& shapes, std::string& failed)
{
    std::vector<TShapeEntry> found;
    bool libraryRead = false;
    const std::vector<std::filesystem::path> folders = LibraryFoldersOr(library);
    for (const std::string& choice : choices) {
        if (NamesAFile(choice)) {
            TShapeEntry entry;
            // A failure returns at once and the entries of earlier choices stay in `shapes`, so
            // the caller must not take its content as complete.
            if (TStatus status = ReadShapeEntry(std::filesystem::absolute(choice), entry); !status) {
                failed = choice;
                return status;
            }
            shapes.push_back(std::move(entry));
            continue;
        }
        // File choices never reach this point, so a missing library does not stop a command that
        // names only files.
        if (!libraryRead) {
            std::vector<std::string> skipped;
            std::string reason;
            if (!LoadLibrariesFor(folders, found, skipped, reason)) {
                failed = FolderListText(folders);
                return TStatus::Failure(TFault::kMissing, reason);
            }
            libraryRead = true;
        }
        // Searched from the end: the user's shape wins over a shipped one of the same name.
        const auto named = std::find_if(found.rbegin(), found.rend(), [&](const TShapeEntry& s) { return s.name == choice; });
        if (named == found.rend()) {
            failed = choice;
            return TStatus::Failure(TFault::kMissing, Format(Tr("no shape of that name in %s (see 'plivet shapes')"),
                                                             FolderListText(folders).c_str()));
        }
        // Copied rather than moved, because a later choice may name the same shape again.
        shapes.push_back(*named);
    }
    return TStatus::Success();
}
