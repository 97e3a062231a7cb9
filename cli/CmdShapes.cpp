// plivet shapes [--library DIR]
#include "ShapesCommand.h"

#include "ArgumentParser.h"
#include "ShapeChoice.h"

#include <cstdio>
#include <optional>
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
    TArgumentParser parser("shapes", kUsage);
    parser.Option("--library", "a folder", library);
    if (const std::optional<int> status = parser.Parse(argc, argv))
        return *status;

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
    for (const TShapeEntry& s : shapes)
        std::printf("%s\t%s\n", s.name.c_str(), s.path.c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
