// plivet trace DIR [--seed N] [--wshp] [--verbose]
#include "TraceCommand.h"

#include "ArgumentParser.h"
#include "outline/BatchRun.h"
#include "authoring/TracedShapeCompile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kUsage[] =
    "usage: plivet trace DIR [--seed N] [--wshp] [--verbose]\n"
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
    "  --verbose  print the tracer's debug lines on standard error (as does\n"
    "             PLIVET_DEBUG=1)\n";

struct TTraceArguments {
    const char* folder = nullptr;
    std::optional<uint32_t> seed;
    bool wshp = false;
};

// 0 when the arguments are good, the exit status otherwise (after any output).
int ParseArguments(int argc, char** argv, TTraceArguments& arguments)
{
    TArgumentParser parser("trace", kUsage);
    parser.Positional("DIR", arguments.folder);
    parser.Option("--seed", "a number from 0 to 4294967295", [&arguments](const char* text) {
        arguments.seed = ParseWholeNumber(text, 10, UINT32_MAX);
        return arguments.seed.has_value();
    });
    parser.Flag("--wshp", arguments.wshp);
    if (const std::optional<int> status = parser.Parse(argc, argv))
        return *status == 0 ? -1 : *status;
    std::error_code error;
    if (std::filesystem::is_regular_file(arguments.folder, error)) {
        std::fprintf(stderr,
                     "plivet trace: %s is a file; give the folder that holds the drawings "
                     "(plivet trace FOLDER)\n",
                     arguments.folder);
        return 2;
    }
    return 0;
}

}  // namespace

int RunTrace(int argc, char** argv)
{
    TTraceArguments arguments;
    if (const int status = ParseArguments(argc, argv, arguments))
        return status < 0 ? 0 : status;

    std::vector<std::string> messages;
    TBatchEnvironment environment;
    environment.show = [&](const TBatchMessage& message) { messages.push_back(message.text); };
    if (arguments.seed)
        environment.seeds = CountingSeeds(*arguments.seed);
    if (arguments.wshp) {
        environment.afterWrite = [](const TTracedDrawing& traced) { return CompileTracedOutline(traced); };
        environment.makesShapes = true;
    }

    TOutlineDoc doc;
    TDirScanner scanner;
    const bool complete = GenerateWpolyFiles(arguments.folder, doc, scanner, environment);
    // The count of a complete run is the result; anything else is why it stopped.
    for (const std::string& text : messages)
        std::fprintf(complete ? stdout : stderr, "%s\n", text.c_str());
    return complete ? 0 : 1;
}
