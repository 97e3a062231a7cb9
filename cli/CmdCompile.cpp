// plivet compile IN.wpoly OUT.wshp [--report]
#include "Commands.h"

#include "ExitStatus.h"
#include "OptionValues.h"
#include "ProgressLine.h"
#include "SameFile.h"

#include "authoring/ShapeCompiler.h"
#include "imaging/ReplacingFile.h"
#include "imaging/Translate.h"
#include "shapefiles/WpolyReader.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* kUsage = N_(
    "usage: plivet compile IN.wpoly OUT.wshp [--report]\n"
    "\n"
    "Compiles a traced outline and its centre into a shape: the outline, and\n"
    "assist polylines nested from the outline down to a tiny ring around the\n"
    "centre. The shape is written only when it passes every hard check (simple\n"
    "nested levels, no crossing spokes, spokes inside the outline, P0 starting\n"
    "on the ray to the right of the centre and running right, up, left).\n"
    "Prints one line on the shape made, unless -q is given.\n"
    "\n"
    "  --report  print the check report (hard checks and soft scores)\n");

// The progress line is gone before anything is printed.
TCompileResult CompileShowingSteps(TConsole& console, const std::string& input, const TWpoly& wpoly, bool report)
{
    // Lives until this function returns, after the result is built. The step callback holds
    // references to it and to `input`, so it must not be called once CompileWpoly has ended.
    TProgressLine progress(console);
    TCompileOptions options;
    options.checks.softScores = report;
    options.onStep = [&](const char* step) { progress.Step(Format(Tr("%s: %s"), input.c_str(), step)); };
    return CompileWpoly(wpoly, options);
}

int RunCompile(TCommandRun& run, bool report)
{
    // Comes first because the two operands are indexed right after it.
    if (const std::optional<int> status = CheckOperands(run, {"IN.wpoly", "OUT.wshp"}))
        return *status;
    const std::string& input = run.operands[0];
    const std::string& output = run.operands[1];
    // Checked before any reading, since ReplaceFile would otherwise put the compiled shape where
    // the outline was.
    if (IsSameFile(input, output))
        return run.console.FailOn(kExitUsage, output, Tr("it is the input; give another name for the shape"));

    TWpoly wpoly;
    if (const TStatus read = ReadWpolyFile(input, wpoly); !read)
        return run.console.FailOn(ReadFailureStatus(read), input, read.detail);
    const TCompileResult result = CompileShowingSteps(run.console, input, wpoly, report);
    // A refused outline still gets its report if at least one level was made, so this has to come
    // before the refusal returns.
    if (report && (result.status || result.report.levelCount > 0))
        std::fputs(FormatCheckReport(result.report).c_str(), stdout);
    if (!result.status)
        return run.console.FailOn(kExitRefused, input, result.status.detail);
    if (const TStatus written = ReplaceFile(output, result.bytes); !written)
        return run.console.FailOn(WriteFailureStatus(written), output, written.detail);
    // The report takes the place of this line, while the notes below depend only on quiet.
    if (!report && !run.console.quiet())
        std::printf(Tr("%s: %d levels, %zu bytes\n"), output.c_str(), result.report.levelCount, result.bytes.size());
    if (!run.console.quiet())
        for (const std::string& note : result.notes)
            std::printf("  %s\n", note.c_str());
    // Buffered output may fail only at the flush. The shape has been written by then, so this
    // status speaks of the printed text alone.
    return std::fflush(stdout) == 0 ? kExitOk : kExitUnwritable;
}

}  // namespace

void AddCompileCommand(TCommandLine& line)
{
    // Shared because the flag is bound here but read later: the callback's copy keeps the bool
    // alive after this function returns, and `*report` is read when the command runs, not when it
    // is registered.
    auto report = std::make_shared<bool>(false);
    CLI::App& app = line.Add({"compile", N_("compile a .wpoly outline into a checked .wshp shape"), kUsage},
                             [report](TCommandRun& run) { return RunCompile(run, *report); });
    app.add_flag("--report", *report);
}
