// plivet shapes [--library DIR]
#include "PictureCommands.h"
#include "ShapeChoice.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kUsage[] =
    "usage: plivet shapes [--library DIR]\n"
    "\n"
    "Lists the shapes of the library in the studio's order: name and path,\n"
    "one a line. Files that cannot be read are named on standard error.\n"
    "\n"
    "  --library DIR  the library folder (default: the shipped library, then\n"
    "                 the user's own in $XDG_DATA_HOME/plivet/Plivet)\n";

}  // namespace

int RunShapes(int argc, char** argv)
{
    std::string library;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc) {
            library = argv[++i];
        } else {
            std::fprintf(stderr, "plivet shapes: unexpected argument '%s' (try 'plivet shapes --help')\n", argv[i]);
            return 2;
        }
    }

    const std::vector<std::filesystem::path> folders = LibraryFoldersOr(library);
    std::vector<TShapeEntry> shapes;
    std::vector<std::string> skipped;
    std::string reason;
    const bool loaded = LoadLibrariesFor(folders, shapes, skipped, reason);
    for (const std::string& s : skipped)
        std::fprintf(stderr, "plivet shapes: skipped %s\n", s.c_str());
    if (!loaded) {
        std::fprintf(stderr, "plivet shapes: %s: %s\n", FolderListText(folders).c_str(), reason.c_str());
        return 1;
    }
    for (const TShapeEntry& s : shapes) {
        const std::filesystem::path file = std::filesystem::path(s.folder) / (s.name + ".wshp");
        std::printf("%s\t%s\n", s.name.c_str(), file.c_str());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
