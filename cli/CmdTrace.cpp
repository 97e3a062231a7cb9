// plivet trace DIR [--seed N] [--wshp]
#include "TraceCommand.h"

#include "ArgumentParser.h"
#include "BatchRun.h"
#include "TracedShapeCompile.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kUsage[] =
    "usage: plivet trace DIR [--seed N] [--wshp]\n"
    "\n"
    "Traces every BMP drawing below DIR (600 by 600 pixels, 24 or 32 bits: one\n"
    "closed grey or black outline on white and one pure red centre dot inside\n"
    "it) and writes its outline as a .wpoly file beside it, named after the\n"
    "drawing in small letters. Stops at the first drawing that fails and names\n"
    "it; otherwise prints how many files were written.\n"
    "\n"
    "  --seed N  seed the start columns with N, N + 1, ... instead of the clock,\n"
    "            so a run can be repeated exactly\n"
    "  --wshp    also compile each outline into a .wshp shape beside it; a\n"
    "            shape that fails its checks stops the run and is named\n";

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
    if (arguments.wshp)
        environment.afterWrite = [](const TTracedDrawing& traced, std::string& reason) {
            return CompileTracedOutline(traced, reason);
        };

    TOutlineDoc doc;
    TDirScanner scanner;
    const bool complete = GenerateWpolyFiles(arguments.folder, doc, scanner, environment);
    // The count of a complete run is the result; anything else is why it stopped.
    for (const std::string& text : messages)
        std::fprintf(complete ? stdout : stderr, "%s\n", text.c_str());
    return complete ? 0 : 1;
}
