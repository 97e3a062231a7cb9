// plivet compile IN.wpoly OUT.wshp [--report]
#include "CompileCommand.h"

#include "ArgumentParser.h"

#include "authoring/ShapeCompiler.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr char kUsage[] =
    "usage: plivet compile IN.wpoly OUT.wshp [--report]\n"
    "\n"
    "Compiles a traced outline and its centre into a shape: the outline, and\n"
    "assist polylines nested from the outline down to a tiny ring around the\n"
    "centre. The shape is written only when it passes every hard check (simple\n"
    "nested levels, no crossing spokes, spokes inside the outline, P0 starting\n"
    "on the ray to the right of the centre and running right, up, left).\n"
    "\n"
    "  --report  print the check report (hard checks and soft scores)\n";

}  // namespace

int RunCompile(int argc, char** argv)
{
    const char* paths[2] = {nullptr, nullptr};
    bool report = false;
    TArgumentParser parser("compile", kUsage);
    parser.Positional("IN.wpoly", paths[0]);
    parser.Positional("OUT.wshp", paths[1]);
    parser.Flag("--report", report);
    if (const std::optional<int> status = parser.Parse(argc, argv))
        return *status;
    TCompileOptions options;
    options.checks.softScores = report;
    const TCompileResult result = CompileWpolyFile(paths[0], paths[1], options);
    if (report && (result.status || result.report.levelCount > 0))
        std::fputs(FormatCheckReport(result.report).c_str(), stdout);
    if (!result.status) {
        std::fprintf(stderr, "plivet compile: %s: %s\n", paths[0], result.status.detail.c_str());
        return 1;
    }
    if (!report)
        std::printf("%s: %d levels, %zu bytes\n", paths[1], result.report.levelCount, result.bytes.size());
    return 0;
}
