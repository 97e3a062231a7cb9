// plivet pack SHAPE.json OUT.wshp
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AtomicFile.h"
#include "ShapeCommands.h"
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

using Json = nlohmann::json;
using TPoint = TShapeContent::TPoint;

std::optional<TPoint> PointFrom(const Json& value)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return std::nullopt;
    return TPoint{value[0].get<double>(), value[1].get<double>()};
}

// Reads `list` as an array of [x, y]; `what` names it in the reason.
bool PointsFrom(const Json& list, const std::string& what, std::vector<TPoint>& points, std::string& reason)
{
    if (!list.is_array()) {
        reason = what + " is not an array of [x, y] points";
        return false;
    }
    points.clear();
    points.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const std::optional<TPoint> p = PointFrom(list[i]);
        if (!p) {
            reason = what + " point " + std::to_string(i + 1) + " is not a pair of numbers [x, y]";
            return false;
        }
        points.push_back(*p);
    }
    return true;
}

bool ContentFrom(const Json& doc, TShapeContent& content, std::string& reason)
{
    if (!doc.is_object()) {
        reason = "the JSON is not an object with \"centre\", \"outline\" and \"assist\"";
        return false;
    }
    for (const char* key : {"centre", "outline", "assist"}) {
        if (!doc.contains(key)) {
            reason = std::string("missing \"") + key + "\"";
            return false;
        }
    }
    const std::optional<TPoint> centre = PointFrom(doc["centre"]);
    if (!centre) {
        reason = "\"centre\" is not a pair of numbers [x, y]";
        return false;
    }
    content.centreX = centre->x;
    content.centreY = centre->y;
    if (!PointsFrom(doc["outline"], "\"outline\"", content.outline, reason))
        return false;
    const Json& assist = doc["assist"];
    if (!assist.is_array()) {
        reason = "\"assist\" is not an array of polylines";
        return false;
    }
    content.assist.resize(assist.size());
    for (size_t i = 0; i < assist.size(); ++i) {
        if (!PointsFrom(assist[i], "\"assist\" polyline " + std::to_string(i + 1), content.assist[i], reason))
            return false;
    }
    return true;
}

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

    std::string text;
    std::string reason;
    if (!ReadText(paths[0], text, reason))
        return Fail(paths[0], reason);
    const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded())
        return Fail(paths[0], "malformed JSON");
    TShapeContent content;
    if (!ContentFrom(doc, content, reason))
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
