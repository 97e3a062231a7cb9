// plivet info SHAPE.wshp [--json]
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ArgumentParser.h"
#include "shapefiles/AssistReader.h"
#include "InfoCommand.h"
#include "shapefiles/OutlineReader.h"
#include "imaging/RegularFile.h"
#include "imaging/Translate.h"
#include "shapefiles/ShapeLayout.h"

namespace {

constexpr char kUsage[] =
    "usage: plivet info SHAPE.wshp [--json]\n"
    "\n"
    "Prints what a shape file holds: the number of outline points n, the\n"
    "centre, and the points of each of the m stored polylines.\n"
    "\n"
    "  --json  print {\"centre\":[x,y],\"outline\":[[x,y],...],\"assist\":[[[x,y],...],...]}\n"
    "          with the centre and outline as the outline reader returns them and\n"
    "          each stored polyline's decoded points in file order, then\n"
    "          \"holes\":[[[x,y],...],...] for a shape with holes; every number\n"
    "          reads back to the same 32-bit float (null where it is not finite)\n";

// Filled by two readers from the same bytes: `entry` by the outline reader, `rings` by the assist
// reader.
struct TShapeInfo {
    TShapeEntry entry;
    std::vector<std::vector<TPointF>> rings;
};

// Nine significant digits read back to the same 32-bit float.
void AppendNumber(std::string& out, float v)
{
    // JSON has no number for infinity or NaN, and printf's text for them would make the output
    // unparsable.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char text[32];
    // 0.1f comes out as 0.100000001 and 2.0f as 2. The longest results, such as -1.17549435e-38,
    // have 15 characters, so the buffer has room to spare.
    std::snprintf(text, sizeof text, "%.9g", double(v));
    out += text;
}

void AppendPoint(std::string& out, const TPointF& p)
{
    out += '[';
    AppendNumber(out, p.x);
    out += ',';
    AppendNumber(out, p.y);
    out += ']';
}

void AppendPoints(std::string& out, const std::vector<TPointF>& points)
{
    out += '[';
    for (size_t i = 0; i < points.size(); ++i) {
        // A comma goes before each point but the first, so no points give [] and two give
        // [[x,y],[x,y]].
        if (i > 0)
            out += ',';
        AppendPoint(out, points[i]);
    }
    out += ']';
}

void AppendRings(std::string& out, const std::vector<std::vector<TPointF>>& rings)
{
    out += '[';
    for (size_t i = 0; i < rings.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendPoints(out, rings[i]);
    }
    out += ']';
}

std::string JsonText(const TShapeInfo& info)
{
    std::string out = "{\"centre\":";
    AppendPoint(out, {info.entry.centreX, info.entry.centreY});
    out += ",\"outline\":";
    AppendPoints(out, info.entry.outline);
    out += ",\"assist\":";
    AppendRings(out, info.rings);
    // The key is left out when there are no holes, so a program reading the JSON must not count on
    // it.
    if (!info.entry.holes.empty()) {
        out += ",\"holes\":";
        AppendRings(out, info.entry.holes);
    }
    out += "}\n";
    return out;
}

std::string SummaryText(const std::string& path, const TShapeInfo& info)
{
    std::string out = path + "\n";
    // Large enough for the longest text put in it: 131 characters, with two 20-digit counts and
    // two 15-character numbers. The path has no such bound, so it goes straight into the string.
    char line[160];
    std::snprintf(line, sizeof line, "  outline points (n): %zu\n  centre: %.9g, %.9g\n  stored polylines (m): %zu\n",
                  info.entry.outline.size(), double(info.entry.centreX), double(info.entry.centreY),
                  info.rings.size());
    out += line;
    for (size_t i = 0; i < info.rings.size(); ++i) {
        std::snprintf(line, sizeof line, "    polyline %zu: %zu points\n", i + 1, info.rings[i].size());
        out += line;
    }
    if (!info.entry.holes.empty()) {
        out += Format(Tr("  holes: %zu\n"), info.entry.holes.size());
        for (size_t i = 0; i < info.entry.holes.size(); ++i)
            out += Format(Tr("    hole %zu: %zu points\n"), i + 1, info.entry.holes[i].size());
    }
    return out;
}

TStatus ReadShapeInfo(const std::string& path, TShapeInfo& info)
{
    std::vector<uint8_t> bytes;
    // Each step runs only if the one before it succeeded, so the status returned is that of the
    // first failure. `info` may be partly filled in that case and should not be used.
    TStatus status = ReadRegularFile(path, kMaxShapeFileBytes, bytes);
    if (status)
        status = ReadShapeOutline(bytes, info.entry);
    if (status)
        status = ReadAssistPoints(bytes, info.rings);
    return status;
}

}  // namespace

int RunInfo(int argc, char** argv)
{
    // Must start as null, which is how the parser tells that the place was not filled; after a
    // successful Parse it points into argv.
    const char* path = nullptr;
    bool json = false;
    TArgumentParser parser("info", kUsage);
    parser.Positional("SHAPE.wshp", path);
    parser.Flag("--json", json);
    if (const std::optional<int> status = parser.Parse(argc, argv))
        return *status;

    TShapeInfo info;
    const TStatus status = ReadShapeInfo(path, info);
    if (!status) {
        std::fprintf(stderr, "plivet info: %s: %s\n", path, status.detail.c_str());
        return 1;
    }
    const std::string text = json ? JsonText(info) : SummaryText(path, info);
    // fputs may do no more than fill the buffer, so a full disk can show up first at the flush.
    // Without the flush the command could end with 0 although its output was lost.
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "plivet info: %s: cannot write the output\n", path);
        return 1;
    }
    return 0;
}
