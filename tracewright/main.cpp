// Tracewright: turns the 600 by 600 BMP drawings below a folder into .wpoly
// outline files. `Tracewright [FOLDER]` starts with that folder of drawings;
// --help and --version answer without opening a window.
#include "TracewrightApp.h"

#include "imaging/ProductNotice.h"
#include "imaging/Translate.h"

#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

const char* Usage()
{
    return Tr("usage: Tracewright [FOLDER] [--help | --version]\n"
              "\n"
              "Opens the outline tool, with FOLDER as the resource folder when one is\n"
              "given: choose the resource folder, then start the run.\n"
              "Every BMP drawing below it (600 by 600 pixels, one closed grey or black\n"
              "outline on white and one pure red centre dot inside it) becomes a .wpoly\n"
              "outline file beside it. 'plivet trace' does the same on the command line.\n"
              "\n"
              "  --help     print this text and exit\n"
              "  --version  print the version and exit\n");
}

}  // namespace

int main(int argc, char** argv)
{
    UseLanguage(LanguageOfEnvironment());
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs(VersionNotice("Tracewright").c_str(), stdout);
        return 0;
    }
    // The folder: the first argument Qt did not take for itself.
    CTracewrightApp app(argc, argv);
    return app.InitInstance(argc >= 2 ? QFile::decodeName(argv[1]) : QString());
}
