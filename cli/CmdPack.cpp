// plivet pack SHAPE.json OUT.wshp
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ArgumentParser.h"
#include "PackCommand.h"
#include "imaging/RegularFile.h"
#include "imaging/ReplacingFile.h"
#include "shapefiles/ShapeJson.h"
#include "shapefiles/ShapeWriter.h"

namespace {

constexpr char kUsage[] =
    "usage: plivet pack SHAPE.json OUT.wshp\n"
    "\n"
    "Writes a shape file from JSON in the form 'plivet info --json' prints:\n"
    "  {\"centre\":[x,y],\"outline\":[[x,y],...],\"assist\":[[[x,y],...],...]}\n"
    "with \"holes\":[[[x,y],...],...] added for a shape with holes (rings in\n"
    "the outline's space, kept as given, where the picture does not show).\n"
    "Centre and outline are kept as given; each assist polyline is stored\n"
    "closed, its points within 1/10000, with points inserted on the straight\n"
    "line between two points too far apart for one stored step.\n";

// JSON files larger than this are refused before they are read.
constexpr uint64_t kMaxJsonBytes = uint64_t(1) << 26;

// Returns the exit status as well as printing, so a caller can end with "return Fail(...)".
int Fail(const char* path, const std::string& reason)
{
    std::fprintf(stderr, "plivet pack: %s: %s\n", path, reason.c_str());
    return 1;
}

}  // namespace

int RunPack(int argc, char** argv)
{
    // Both stay null until the parser has filled them, so they are used only after Parse has let
    // the run go on.
    const char* paths[2] = {nullptr, nullptr};
    TArgumentParser parser("pack", kUsage);
    parser.Positional("SHAPE.json", paths[0]);
    parser.Positional("OUT.wshp", paths[1]);
    if (const std::optional<int> status = parser.Parse(argc, argv))
        return *status;

    std::vector<uint8_t> text;
    // The limit is 2^26, or 67,108,864 bytes. From here each step runs only if the one before
    // succeeded, so status keeps the first failure.
    TStatus status = ReadRegularFile(paths[0], kMaxJsonBytes, text);
    TShapeContent content;
    // The view carries its own length, so the bytes need no terminating zero, but they must
    // outlive the call.
    if (status)
        status = ShapeContentFromJson(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), content);
    std::vector<uint8_t> bytes;
    if (status)
        status = EncodeShape(content, bytes);
    // Reading, parsing and encoding failures all end here and are blamed on the input file, since
    // the output has not been touched yet.
    if (!status)
        return Fail(paths[0], status.detail);
    // Called only with the complete encoded shape, so a bad input never reaches the output path.
    status = ReplaceFile(paths[1], bytes);
    if (!status)
        return Fail(paths[1], status.detail);
    return 0;
}
