// plivet info SHAPE.wshp [--json]
#include "Commands.h"

#include "ExitStatus.h"
#include "OptionValues.h"
#include "Streams.h"

#include "imaging/Translate.h"
#include "shapefiles/AssistReader.h"
#include "shapefiles/OutlineReader.h"
#include "shapefiles/ShapeLayout.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = N_(
    "usage: plivet info SHAPE.wshp [--json]\n"
    "\n"
    "Prints what a shape file holds: the number of outline points n, the\n"
    "centre, and the points of each of the m stored polylines. SHAPE.wshp may\n"
    "be - for standard input.\n"
    "\n"
    "  --json  print {\"centre\":[x,y],\"outline\":[[x,y],...],\"assist\":[[[x,y],...],...]}\n"
    "          with the centre and outline as the outline reader returns them and\n"
    "          each stored polyline's decoded points in file order, then\n"
    "          \"holes\":[[[x,y],...],...] for a shape with holes; every number\n"
    "          reads back to the same 32-bit float (null where it is not finite)\n");

struct TShapeInfo {
    TShapeEntry entry;
    std::vector<std::vector<TPointF>> rings;
};

// Nine significant digits read back to the same 32-bit float.
void AppendNumber(std::string& out, float v)
{
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char text[32];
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

// A JSON array of `items`, each written by appendItem(out, item).
template <typename T, typename F>
void AppendArray(std::string& out, const std::vector<T>& items, F appendItem)
{
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        appendItem(out, items[i]);
    }
    out += ']';
}

void AppendPoints(std::string& out, const std::vector<TPointF>& points) { AppendArray(out, points, AppendPoint); }

void AppendRings(std::string& out, const std::vector<std::vector<TPointF>>& rings)
{
    AppendArray(out, rings, AppendPoints);
}

std::string JsonText(const TShapeInfo& info)
{
    std::string out = "{\"centre\":";
    AppendPoint(out, {info.entry.centreX, info.entry.centreY});
    out += ",\"outline\":";
    AppendPoints(out, info.entry.outline);
    out += ",\"assist\":";
    AppendRings(out, info.rings);
    if (!info.entry.holes.empty()) {
        out += ",\"holes\":";
        AppendRings(out, info.entry.holes);
    }
    out += "}\n";
    return out;
}

std::string SummaryText(const std::string& label, const TShapeInfo& info)
{
    std::string out = label + "\n";
    out += Format(Tr("  outline points (n): %zu\n  centre: %.9g, %.9g\n  stored polylines (m): %zu\n"),
                  info.entry.outline.size(), double(info.entry.centreX), double(info.entry.centreY),
                  info.rings.size());
    for (size_t i = 0; i < info.rings.size(); ++i)
        out += Format(Tr("    polyline %zu: %zu points\n"), i + 1, info.rings[i].size());
    if (!info.entry.holes.empty()) {
        out += Format(Tr("  holes: %zu\n"), info.entry.holes.size());
        for (size_t i = 0; i < info.entry.holes.size(); ++i)
            out += Format(Tr("    hole %zu: %zu points\n"), i + 1, info.entry.holes[i].size());
    }
    return out;
}

TStatus ReadShapeInfo(const std::vector<uint8_t>& bytes, TShapeInfo& info)
{
    TStatus status = ReadShapeOutline(bytes, info.entry);
    if (status)
        status = ReadAssistPoints(bytes, info.rings);
    return status;
}

int RunInfo(TCommandRun& run, bool json)
{
    if (const std::optional<int> status = CheckOperands(run, {"SHAPE.wshp"}))
        return *status;
    const std::string& path = run.operands[0];
    const std::string label = InputLabel(path);
    std::vector<uint8_t> bytes;
    TStatus status = ReadInput(path, kMaxShapeFileBytes, bytes);
    if (!status)
        return run.console.FailOn(ReadFailureStatus(status), label, status.detail);
    TShapeInfo info;
    if (status = ReadShapeInfo(bytes, info); !status)
        return run.console.FailOn(ReadFailureStatus(status), label, status.detail);
    const std::string text = json ? JsonText(info) : SummaryText(label, info);
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
        return run.console.FailOn(kExitUnwritable, OutputLabel("-"), Tr("cannot write it"));
    return kExitOk;
}

}  // namespace

void AddInfoCommand(TCommandLine& line)
{
    auto json = std::make_shared<bool>(false);
    CLI::App& app = line.Add({"info", N_("print what a .wshp shape file holds"), kUsage},
                             [json](TCommandRun& run) { return RunInfo(run, *json); });
    app.add_flag("--json", *json);
}
