// plivet pack SHAPE.json OUT.wshp
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "RegularFile.h"
#include "ReplacingFile.h"
#include "ShapeCommands.h"
#include "ShapeJson.h"
#include "ShapeWriter.h"

namespace {

constexpr char kUsage[] =
    "usage: plivet pack SHAPE.json OUT.wshp\n"
    "\n"
    "Writes a shape file from JSON in the form 'plivet info --json' prints:\n"
    "  {\"centre\":[x,y],\"outline\":[[x,y],...],\"assist\":[[[x,y],...],...]}\n"
    "Centre and outline are kept as given; each assist polyline is stored\n"
    "closed, its points within 1/10000, with points inserted on the straight\n"
    "line between two points too far apart for one stored step.\n";

// JSON files larger than this are refused before they are read.
constexpr uint64_t kMaxJsonBytes = uint64_t(1) << 26;

int Fail(const char* path, const std::string& reason)
{
    std::fprintf(stderr, "plivet pack: %s: %s\n", path, reason.c_str());
    return 1;
}

}  // namespace

int RunPack(int argc, char** argv)
{
    const char* paths[2] = {nullptr, nullptr};
    int given = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argv[i][0] == '-' || given == 2) {
            std::fprintf(stderr, "plivet pack: unexpected argument '%s' (try 'plivet pack --help')\n", argv[i]);
            return 2;
        }
        paths[given++] = argv[i];
    }
    if (given != 2) {
        std::fprintf(stderr, "plivet pack: expected SHAPE.json and OUT.wshp (try 'plivet pack --help')\n");
        return 2;
    }

    std::vector<uint8_t> text;
    TStatus status = ReadRegularFile(paths[0], kMaxJsonBytes, text);
    TShapeContent content;
    if (status)
        status = ShapeContentFromJson(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), content);
    std::vector<uint8_t> bytes;
    if (status)
        status = EncodeShape(content, bytes);
    if (!status)
        return Fail(paths[0], status.detail);
    status = ReplaceFile(paths[1], bytes);
    if (!status)
        return Fail(paths[1], status.detail);
    return 0;
}
