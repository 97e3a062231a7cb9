// plivet trace DIR [--seed N] [--wshp] [--verbose]
#include "Commands.h"

#include "ExitStatus.h"
#include "OptionValues.h"

#include "authoring/TracedShapeCompile.h"
#include "imaging/Translate.h"
#include "outline/BatchRun.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kUsage[] =
    "usage: plivet trace DIR [--seed N] [--wshp] [-v]\n"
    "\n"
    "Traces every BMP drawing below the folder DIR and writes its outline as a\n"
    ".wpoly file beside it, named after the drawing in small letters. Stops at\n"
    "the first drawing that fails and says why; otherwise prints how many files\n"
    "were written.\n"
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
    "  --seed N   seed the start columns with N, N + 1, ... instead of the clock,\n"
    "             so a run can be repeated exactly\n"
    "  --wshp     also compile each outline into a .wshp shape beside it; a\n"
    "             shape that fails its checks stops the run and is named\n"
    "  -v, --verbose  print the tracer's debug lines on standard error (as\n"
    "             does PLIVET_DEBUG=1)\n";

struct TTraceArguments {
    std::string seed;
    const CLI::Option* seedOption = nullptr;
    bool wshp = false;
};

// A drawing that breaks a rule is refused; anything else is a file that
// could not be read or written.
int StatusOf(const TBatchMessage& message)
{
    return message.box == TMessageBox::Prompt ? kExitRefused : kExitUnreadable;
}

int RunTrace(TCommandRun& run, const TTraceArguments& arguments)
{
    if (const std::optional<int> status = CheckOperands(run, {"DIR"}))
        return *status;
    const std::string& folder = run.operands[0];
    std::optional<uint32_t> seed;
    if (Given(*arguments.seedOption) && !(seed = ParseWholeNumber(arguments.seed, 10, UINT32_MAX)))
        return BadValue(run.console, *arguments.seedOption, arguments.seed);
    std::error_code error;
    if (std::filesystem::is_regular_file(folder, error))
        return run.console.Usage(
            Format(Tr("%s is a file; give the folder that holds the drawings (plivet trace FOLDER)"), folder.c_str()));
    if (!std::filesystem::is_directory(folder, error))
        return run.console.FailOn(kExitUnreadable, folder, Tr("no such folder"));

    std::vector<TBatchMessage> messages;
    TBatchEnvironment environment;
    environment.show = [&](const TBatchMessage& message) { messages.push_back(message); };
    if (seed)
        environment.seeds = CountingSeeds(*seed);
    if (arguments.wshp) {
        environment.afterWrite = [](const TTracedDrawing& traced) { return CompileTracedOutline(traced); };
        environment.makesShapes = true;
    }

    TOutlineDoc doc;
    TDirScanner scanner;
    if (!GenerateWpolyFiles(folder, doc, scanner, environment)) {
        // The run stops at its first failure and says why in its last message.
        for (const TBatchMessage& message : messages)
            run.console.Fail(StatusOf(message), message.text);
        return messages.empty() ? kExitFailed : StatusOf(messages.back());
    }
    // The count of a complete run is its result.
    if (!run.console.quiet()) {
        for (const TBatchMessage& message : messages)
            std::printf("%s\n", message.text.c_str());
    }
    return std::fflush(stdout) == 0 ? kExitOk : kExitUnwritable;
}

}  // namespace

void AddTraceCommand(TCommandLine& line)
{
    auto arguments = std::make_shared<TTraceArguments>();
    CLI::App& app = line.Add({"trace", N_("trace the drawings below a folder into .wpoly outline files"), kUsage},
                             [arguments](TCommandRun& run) { return RunTrace(run, *arguments); });
    arguments->seedOption = AddValue(app, "--seed", arguments->seed, N_("a number from 0 to 4294967295"));
    app.add_flag("--wshp", arguments->wshp);
}
