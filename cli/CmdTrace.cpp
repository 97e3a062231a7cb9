// plivet trace DIR [--seed N] [--wshp] [--verbose]
#include "Commands.h"

#include "ExitStatus.h"
#include "OptionValues.h"
#include "ProgressLine.h"

#include "authoring/TracedShapeCompile.h"
#include "imaging/Translate.h"
#include "outline/BatchRun.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Implements the trace command: the operand and seed are checked first, then a batch environment
// is filled with callbacks and handed to the batch run. While it runs, the callbacks draw the
// progress line, collect messages and, with --wshp, compile each outline and collect its notes.
// Text for the user is held back until the run is over and the progress line is gone. The way the
// batch stopped then decides the exit status.
constexpr const char* kUsage = N_(
    "usage: plivet trace DIR [--seed N] [--wshp] [-v]\n"
    "\n"
    "Traces every BMP drawing below the folder DIR and writes its outline as a\n"
    ".wpoly file beside it, named after the drawing in small letters. Stops at\n"
    "the first drawing that fails and says why; otherwise prints how many files\n"
    "were written (not with -q).\n"
    "\n"
    "A drawing must hold:\n"
    "  - a BMP file of 24 or 32 bits per pixel, 600 by 600 pixels;\n"
    "  - a pure white ground;\n"
    "  - exactly one closed curve in black or grey, up to 8 pixels wide\n"
    "    (anti-aliased edges are fine), that does not touch itself and stays\n"
    "    inside the picture;\n"
    "  - one pure red dot (about 5 pixels wide) inside the curve, not touching\n"
    "    it; it marks the shape's centre.\n"
    "No other colours and no other marks.\n"
    "\n"
    "  --seed N       seed the start columns with N, N + 1, ... instead of the\n"
    "                 clock, so a run can be repeated exactly\n"
    "  --wshp         also compile each outline into a .wshp shape beside it; a\n"
    "                 shape that fails its checks stops the run and is named\n"
    "  -v, --verbose  print the tracer's debug lines on standard error (as\n"
    "                 does PLIVET_DEBUG=1)\n");

struct TTraceArguments {
    // Kept as text so that a value that does not parse can be quoted back in the complaint.
    std::string seed;
    // Tells a seed that was given from none. RunTrace dereferences it unchecked, so it must be set
    // before the command runs.
    const CLI::Option* seedOption = nullptr;
    bool wshp = false;
};

// The switch has no default, so a value without a case of its own falls through to the general
// failure status.
int StatusOf(TBatchStop stop)
{
    switch (stop) {
    case TBatchStop::kNone: return kExitOk;
    case TBatchStop::kNoFolder:
    case TBatchStop::kNoDrawings:
    case TBatchStop::kUnreadable: return kExitUnreadable;
    case TBatchStop::kRefused: return kExitRefused;
    case TBatchStop::kUnwritable: return kExitUnwritable;
    }
    return kExitFailed;
}

// "heart.bmp: drawing 3 of 20, about 40 s left"
std::string DrawingLine(const std::filesystem::path& drawing, size_t index, size_t count,
                        std::chrono::steady_clock::time_point start)
{
    std::string line = Format(Tr("%s: drawing %zu of %zu"), drawing.filename().c_str(), index + 1, count);
    // The first drawing has nothing finished to measure by, and an index of 0 would divide by
    // zero.
    if (index > 0) {
        const auto spent = std::chrono::steady_clock::now() - start;
        // The average time per finished drawing, times those left including the current one. At
        // index 2 of 20 with 10 s spent, this gives 10 * 18 / 2 = 90 s; the cast drops fractions
        // of a second.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(spent * double(count - index) / double(index));
        line = Format(Tr("%s, about %s left"), line.c_str(), DurationText(left).c_str());
    }
    return line;
}

// The run with its progress line, gone when this returns.
bool TraceShowingProgress(TConsole& console, const std::string& folder, TBatchEnvironment& environment)
{
    TProgressLine progress(console);
    const auto start = std::chrono::steady_clock::now();
    // The callback refers to locals of this function, so the environment must not be used for
    // another run after the return.
    environment.starting = [&](size_t index, size_t count, const std::filesystem::path& drawing) {
        // The text is built once, as the drawing starts, so the estimate stays the same until the
        // next drawing.
        progress.Show([line = DrawingLine(drawing, index, count, start)] { return line; });
    };
    TOutlineDoc doc;
    TDirScanner scanner;
    return GenerateWpolyFiles(folder, doc, scanner, environment);
}

int RunTrace(TCommandRun& run, const TTraceArguments& arguments)
{
    // Must come before the operand is read below: it ensures there is exactly one.
    if (const std::optional<int> status = CheckOperands(run, {"DIR"}))
        return *status;
    const std::string& folder = run.operands[0];
    std::optional<uint32_t> seed;
    // Parsed only when given. An empty optional means no seed, so 0 remains a usable seed.
    if (Given(*arguments.seedOption) && !(seed = ParseWholeNumber(arguments.seed, 10, UINT32_MAX)))
        return BadValue(run.console, *arguments.seedOption, arguments.seed);
    // With an error code these queries return false instead of throwing, so a path that cannot be
    // examined ends up as "no such folder".
    std::error_code error;
    if (std::filesystem::is_regular_file(folder, error))
        return run.console.Usage(
            Format(Tr("%s is a file; give the folder that holds the drawings (plivet trace FOLDER)"), folder.c_str()));
    if (!std::filesystem::is_directory(folder, error))
        return run.console.FailOn(kExitUnreadable, folder, Tr("no such folder"));

    std::vector<TBatchMessage> messages;
    TBatchEnvironment environment;
    // Collected rather than printed, because a failed run shows only the last message and a
    // complete one shows them all.
    environment.show = [&](const TBatchMessage& message) { messages.push_back(message); };
    if (seed)
        environment.seeds = CountingSeeds(*seed);
    // What was changed to make a shape (masked notch tips), by shape.
    std::vector<std::string> notes;
    if (arguments.wshp) {
        // Holds a reference to the notes, which therefore have to outlive the run.
        environment.afterWrite = [&notes](const TTracedDrawing& traced) {
            std::vector<std::string> said;
            const TStatus compiled = CompileTracedOutline(traced, &said);
            // Copied before the status is returned, so the notes of a shape that fails to compile
            // are shown too.
            for (const std::string& note : said)
                notes.push_back(Format(Tr("%s: %s"), WshpPathFor(traced.wpoly).string().c_str(), note.c_str()));
            return compiled;
        };
        environment.makesShapes = true;
    }
    const bool traced = TraceShowingProgress(run.console, folder, environment);
    const auto printNotes = [&] {
        if (!run.console.quiet())
            for (const std::string& note : notes)
                std::printf("%s\n", note.c_str());
    };
    if (!traced) {
        printNotes();
        // The run stops at its first failure and says why in its last message.
        if (messages.empty())
            return run.console.FailOn(kExitFailed, folder, Tr("the tracing stopped"));
        const TBatchMessage& why = messages.back();
        // This stop gets its own wording, with the folder named as the thing that failed.
        if (why.stop == TBatchStop::kNoDrawings)
            return run.console.FailOn(StatusOf(why.stop), folder, Tr("no .bmp files below it"));
        return run.console.Fail(StatusOf(why.stop), why.text);
    }
    // The count of a complete run is its result.
    if (!run.console.quiet()) {
        for (const TBatchMessage& message : messages)
            std::printf("%s\n", message.text.c_str());
    }
    printNotes();
    // Output may still sit in the buffer, so a full disk can first show here; a failed flush turns
    // a finished run into an unwritable one.
    return std::fflush(stdout) == 0 ? kExitOk : kExitUnwritable;
}

}  // namespace

void AddTraceCommand(TCommandLine& line)
{
    // Shared because the options write into this object and the body reads it, both after this
    // function has returned. The body's copy of the pointer keeps it alive.
    auto arguments = std::make_shared<TTraceArguments>();
    CLI::App& app = line.Add({"trace", N_("trace the drawings below a folder into .wpoly outline files"), kUsage},
                             [arguments](TCommandRun& run) { return RunTrace(run, *arguments); });
    // Set after the body was made, yet seen by it, since both use the same object.
    arguments->seedOption = AddValue(app, "--seed", arguments->seed, N_("a number from 0 to 4294967295"));
    app.add_flag("--wshp", arguments->wshp);
}
