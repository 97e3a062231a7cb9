// plivet pack SHAPE.json OUT.wshp
#include "Commands.h"

#include "ExitStatus.h"
#include "OptionValues.h"
#include "SameFile.h"
#include "Streams.h"

#include "imaging/Translate.h"
#include "shapefiles/ShapeJson.h"
#include "shapefiles/ShapeWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage = N_(
    "usage: plivet pack SHAPE.json OUT.wshp\n"
    "\n"
    "Writes a shape file from JSON in the form 'plivet info --json' prints:\n"
    "  {\"centre\":[x,y],\"outline\":[[x,y],...],\"assist\":[[[x,y],...],...]}\n"
    "with \"holes\":[[[x,y],...],...] added for a shape with holes (rings in\n"
    "the outline's space, kept as given, where the picture does not show).\n"
    "Centre and outline are kept as given; each assist polyline is stored\n"
    "closed, its points within 1/10000, with points inserted on the straight\n"
    "line between two points too far apart for one stored step. Either file\n"
    "may be - for standard input or output.\n");

// JSON files larger than this are refused before they are read.
constexpr uint64_t kMaxJsonBytes = uint64_t(1) << 26;

int RunPack(TCommandRun& run)
{
    if (const std::optional<int> status = CheckOperands(run, {"SHAPE.json", "OUT.wshp"}))
        return *status;
    const std::string& input = run.operands[0];
    const std::string& output = run.operands[1];
    if (IsSameFile(input, output))
        return run.console.FailOn(kExitUsage, output, Tr("it is the input; give another name for the shape"));

    std::vector<uint8_t> text;
    TStatus status = ReadInput(input, kMaxJsonBytes, text);
    TShapeContent content;
    if (status)
        status = ShapeContentFromJson(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), content);
    if (!status)
        return run.console.FailOn(ReadFailureStatus(status), InputLabel(input), status.detail);
    std::vector<uint8_t> bytes;
    if (status = EncodeShape(content, bytes); !status)
        return run.console.FailOn(kExitRefused, InputLabel(input), status.detail);
    if (status = WriteOutput(output, bytes); !status)
        return run.console.FailOn(WriteFailureStatus(status), OutputLabel(output), status.detail);
    return kExitOk;
}

}  // namespace

void AddPackCommand(TCommandLine& line)
{
    line.Add({"pack", N_("write a .wshp shape file from JSON"), kUsage}, RunPack);
}
