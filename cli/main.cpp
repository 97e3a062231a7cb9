// plivet: the command-line front end over the core libraries.
#include "Commands.h"
#include "imaging/Translate.h"
#include "outline/DebugLines.h"
#include "CompileCommand.h"
#include "DeformCommand.h"
#include "InfoCommand.h"
#include "MakeShapeCommand.h"
#include "PackCommand.h"
#include "ShapesCommand.h"
#include "TraceCommand.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// Both the dispatch in main and the help text walk this table, so a new row is enough to make a
// command known to both.
const TCommand kCommands[] = {
    // {"name", "summary", RunName},  one line per command, in the order of --help
    {"info", "print what a .wshp shape file holds", RunInfo},
    {"pack", "write a .wshp shape file from JSON", RunPack},
    {"deform", "warp a picture into a shape and save it", RunDeform},
    {"shapes", "list the shapes of the library", RunShapes},
    {"trace", "trace the drawings below a folder into .wpoly outline files", RunTrace},
    {"compile", "compile a .wpoly outline into a checked .wshp shape", RunCompile},
    {"make-shape", "make a shape from a picture, an SVG file or a text", RunMakeShape},
};

void PrintUsage(FILE* out)
{
    std::fprintf(out, "usage: plivet COMMAND [ARGS]\n\ncommands:\n");
    // The name column is 10 wide, which "make-shape" just fills; a longer name would push its
    // summary out of line.
    for (const TCommand& c : kCommands)
        std::fprintf(out, "  %-10.*s %.*s\n", int(c.name.size()), c.name.data(),
                     int(c.summary.size()), c.summary.data());
    std::fprintf(out, "\n'plivet COMMAND --help' describes one command; 'plivet --version' prints\n"
                      "the version. --verbose, with any command, prints its debug lines (timings,\n"
                      "tracing attempts) on standard error, as PLIVET_DEBUG=1 does.\n");
}

// --verbose anywhere turns on the debug lines (timings, tracer attempts) of
// every command; it is taken out before the command reads its arguments.
int TakeVerbose(int argc, char** argv)
{
    // Arguments that stay are moved down in place: "plivet --verbose info a.wshp" goes from 4
    // entries to 3. kept never passes i, so no argument is overwritten before it is read.
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0)
            EnableDebugLines();
        else
            argv[kept++] = argv[i];
    }
    // argv still has to end in a null after the last kept argument.
    argv[kept] = nullptr;
    return kept;
}

}  // namespace

int main(int argc, char** argv)
{
    UseLanguage(LanguageOfEnvironment());
    // Done before argv[1] is looked at, or "plivet --verbose info" would take the option for the
    // command.
    argc = TakeVerbose(argc, argv);
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        // Help that was asked for is a success on standard output; a call without a command is a
        // mistake, so it goes to standard error with status 2.
        PrintUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("plivet %s\n", PLIVET_VERSION_STRING);
        return 0;
    }
    for (const TCommand& c : kCommands) {
        // The command gets only what follows its name, so its argv[0] is already its first
        // argument.
        if (c.name == argv[1])
            return c.run(argc - 2, argv + 2);
    }
    std::fprintf(stderr, "plivet: unknown command '%s' (try 'plivet --help')\n", argv[1]);
    return 2;
}
