/*
 * Turns folders of .wshp files into shape entries, one per readable file. LoadShapeLibraries calls
 * LoadShapeLibrary for each folder with the same scanner; that call scans, sorts by name and
 * passes each path to ReadShapeEntry. A file that cannot be read goes to the skipped list with its
 * reason and the load carries on. The caller's list is touched only once the outcome is kLoaded.
 */
#include "ShapeLibraryLoader.h"

#include "dirscan/DirScanner.h"
#include "OutlineReader.h"

#include <algorithm>
#include <cctype>
#include <system_error>

std::string ShapeNameOf(const std::filesystem::path& path)
{
    const std::string fileName = path.filename().string();
    const std::string::size_type dot = fileName.rfind('.');
    // A name that starts with its only dot gives an empty string: ".wshp" has its last dot at
    // position 0.
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

bool HasShapeEnding(const std::filesystem::path& path)
{
    const std::string ending = path.extension().string();
    // The length test must come first: it leaves exactly four characters after the dot, so
    // std::equal cannot run past "wshp". The cast matters because std::tolower is undefined for
    // negative char values.
    return ending.size() == 5 && ending[0] == '.' &&
           std::equal(ending.begin() + 1, ending.end(), "wshp",
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

TStatus ReadShapeEntry(const std::filesystem::path& path, TShapeEntry& entry)
{
    TStatus status = ReadShapeOutlineFile(path, entry);
    if (!status)
        return status;
    // Set only after a successful read, so a failed one leaves path, name and folder alone.
    entry.path = path;
    entry.name = ShapeNameOf(path);
    entry.folder = path.parent_path().string();
    return status;
}

TLibraryLoad LoadShapeLibrary(TDirScanner& scanner, const std::filesystem::path& folder,
                              std::vector<TShapeEntry>& shapes)
{
    TLibraryLoad load;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        load.outcome = ELibraryLoad::kFolderMissing;
        return load;
    }

    scanner.Scan({"wshp"}, TDirScanner::kDefaultFlags, folder);
    scanner.SortByName();
    if (scanner.files().empty()) {
        load.outcome = ELibraryLoad::kNoShapeFiles;
        return load;
    }

    load.outcome = ELibraryLoad::kLoaded;
    shapes.clear();
    for (const TDirNode* file : scanner.files()) {
        TShapeEntry entry;
        const TStatus status = ReadShapeEntry(file->path, entry);
        if (!status) {
            load.skipped.push_back({file->path, status.detail});
            continue;
        }
        shapes.push_back(std::move(entry));
    }
    return load;
}

TLibraryLoad LoadShapeLibraries(TDirScanner& scanner, const std::vector<std::filesystem::path>& folders,
                                std::vector<TShapeEntry>& shapes)
{
    TLibraryLoad all;
    std::vector<TShapeEntry> gathered;
    bool anyFolder = false;
    bool anyLoaded = false;
    for (const std::filesystem::path& folder : folders) {
        // Each folder needs its own list because LoadShapeLibrary clears the one it fills; passing
        // `gathered` would drop the earlier folders' shapes.
        std::vector<TShapeEntry> some;
        TLibraryLoad load = LoadShapeLibrary(scanner, folder, some);
        anyFolder = anyFolder || load.outcome != ELibraryLoad::kFolderMissing;
        anyLoaded = anyLoaded || load.outcome == ELibraryLoad::kLoaded;
        for (TSkippedShape& skipped : load.skipped)
            all.skipped.push_back(std::move(skipped));
        for (TShapeEntry& entry : some)
            gathered.push_back(std::move(entry));
    }
    if (anyLoaded) {
        all.outcome = ELibraryLoad::kLoaded;
        shapes = std::move(gathered);
    } else {
        all.outcome = anyFolder ? ELibraryLoad::kNoShapeFiles : ELibraryLoad::kFolderMissing;
    }
    return all;
}
