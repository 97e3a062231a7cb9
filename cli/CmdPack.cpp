// plivet pack SHAPE.json OUT.wshp
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ArgumentParser.h"
#include "AtomicFile.h"
#include "PackCommand.h"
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
constexpr std::streamoff kMaxJsonBytes = std::streamoff(1) << 26;

bool ReadText(const char* path, std::string& text, std::string& reason)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        reason = "cannot read";
        return false;
    }
    if (size > kMaxJsonBytes) {
        reason = "file too large";
        return false;
    }
    in.seekg(0, std::ios::beg);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        reason = "read error";
        return false;
    }
    return true;
}

int Fail(const char* path, const std::string& reason)
{
    std::fprintf(stderr, "plivet pack: %s: %s\n", path, reason.c_str());
    return 1;
}

}  // namespace

int RunPack(int argc, char** argv)
{
    const char* paths[2] = {nullptr, nullptr};
    TArgumentParser parser("pack", kUsage);
    parser.Positional("SHAPE.json", paths[0]);
    parser.Positional("OUT.wshp", paths[1]);
    if (const std::optional<int> status = parser.Parse(argc, argv))
        return *status;

    std::string text;
    std::string reason;
    if (!ReadText(paths[0], text, reason))
        return Fail(paths[0], reason);
    TShapeContent content;
    if (!ShapeContentFromJson(text, content, reason))
        return Fail(paths[0], reason);
    std::vector<uint8_t> bytes;
    TFileStatus status = EncodeShape(content, bytes);
    if (!status)
        return Fail(paths[0], status.reason);
    status = WriteFileAtomically(paths[1], bytes);
    if (!status)
        return Fail(paths[1], status.reason);
    return 0;
}
