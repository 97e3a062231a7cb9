// Tracewright: turns the 600 by 600 BMP drawings below a folder into .wpoly
// outline files. Takes no arguments of its own besides --help and
// --version, which answer without opening a window.
#include "TracewrightApp.h"

#include "imaging/Translate.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kUsage[] =
    "usage: Tracewright [--help | --version]\n"
    "\n"
    "Opens the outline tool: choose the resource folder, then start the run.\n"
    "Every BMP drawing below it (600 by 600 pixels, one closed grey or black\n"
    "outline on white and one pure red centre dot inside it) becomes a .wpoly\n"
    "outline file beside it. 'plivet trace' does the same on the command line.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

}  // namespace

int main(int argc, char** argv)
{
    UseLanguage(LanguageOfEnvironment());
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Tracewright %s\n", PLIVET_VERSION_STRING);
        return 0;
    }
    CTracewrightApp app(argc, argv);
    return app.InitInstance();
}
