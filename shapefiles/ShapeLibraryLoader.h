// Loading the shape library: every .wshp file below a folder becomes one
// entry of the engine's shape list, in name order (alpha, Beta, Gamma).
//
// A file whose outline cannot be read is skipped and named in `skipped`
// with its reason, so the list never holds a half-read entry. Nothing here
// shows anything: the window words the outcome.
#pragma once

#include "Polyline.h"
#include "imaging/Status.h"
#include "imaging/Translate.h"

#include <filesystem>
#include <string>
#include <vector>

class TDirScanner;

enum class ELibraryLoad {
    kFolderMissing,  // silent; the list is unchanged
    kNoShapeFiles,   // the list is unchanged; the window shows a message
    kLoaded,         // the list was replaced (it may be empty if every file failed)
};

struct TSkippedShape {
    std::filesystem::path path;
    std::string reason;
};

struct TLibraryLoad {
    ELibraryLoad outcome = ELibraryLoad::kFolderMissing;
    std::vector<TSkippedShape> skipped;
};

TLibraryLoad LoadShapeLibrary(TDirScanner& scanner, const std::filesystem::path& folder,
                              std::vector<TShapeEntry>& shapes);

// Loads several library folders one after the other into `shapes` (the
// shipped library, then the user's): each folder's shapes in name order.
// kLoaded when any folder gave shapes; otherwise kNoShapeFiles when some
// folder exists, kFolderMissing when none does (the list is then unchanged).
TLibraryLoad LoadShapeLibraries(TDirScanner& scanner, const std::vector<std::filesystem::path>& folders,
                                std::vector<TShapeEntry>& shapes);

// The entry name of a library file: the file name up to its last dot
// ("x.y.wshp" gives "x.y"), or the whole file name when it has no dot.
std::string ShapeNameOf(const std::filesystem::path& path);

// The entry of one shape file: its outline read, its path kept as given and
// its name and folder derived from that path.
TStatus ReadShapeEntry(const std::filesystem::path& path, TShapeEntry& entry);

// True when the path ends in ".wshp" in any mix of capitals.
bool HasShapeEnding(const std::filesystem::path& path);

// The studio's message for a library folder without .wshp files (shown through Tr()).
inline constexpr const char* kNoShapeFilesMessage = N_(".wshp file not found.");
