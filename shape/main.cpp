// shape: the deformation studio. Takes no arguments of its own besides
// --help and --version, which answer without opening a window.
#include "ShapeApp.h"

#include "imaging/Translate.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kUsage[] =
    "usage: shape [--help | --version]\n"
    "\n"
    "Opens the Plivet studio: open a picture (BMP, PNG or JPEG), choose a shape\n"
    "from the library, turn the picture and choose how its detail is laid out,\n"
    "then Apply to warp it into the shape and Save the result as BMP, PNG or\n"
    "JPEG. The shapes are read from the folder Plivet beside the program or,\n"
    "once installed, from share/plivet/Plivet.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

}  // namespace

int main(int argc, char** argv)
{
    // Set before the application object exists, so that its construction already runs under the
    // chosen language.
    UseLanguage(LanguageOfEnvironment());
    // An option counts only when it stands alone: for "--help --version" argc is 3, both checks
    // fail and the studio opens. The short form -h is accepted too.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("shape %s\n", PLIVET_VERSION_STRING);
        return 0;
    }
    // Built only when neither option has answered. What InitInstance returns becomes the exit code
    // of the process.
    CShapeApp app(argc, argv);
    return app.InitInstance();
}
