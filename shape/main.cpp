// shape: the deformation studio. `shape [FILE]` opens the studio with the
// picture FILE; --help and --version answer without opening a window.
#include "ShapeApp.h"

#include "imaging/ProductNotice.h"
#include "imaging/Translate.h"

#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

const char* Usage()
{
    return Tr("usage: shape [FILE] [--help | --version]\n"
              "\n"
              "Opens the Plivet studio, with the picture FILE when one is given: open a\n"
              "picture (BMP, PNG or JPEG), choose a shape from the library, turn the\n"
              "picture and choose how its detail is laid out, then Apply to warp it into\n"
              "the shape and Save the result as BMP, PNG or JPEG. The shapes are read\n"
              "from the folder Plivet beside the program or, once installed, from\n"
              "share/plivet/Plivet, and from your own library\n"
              "($XDG_DATA_HOME/plivet/Plivet).\n"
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
        std::fputs(VersionNotice("shape").c_str(), stdout);
        return 0;
    }
    // The picture: the first argument Qt did not take for itself.
    CShapeApp app(argc, argv);
    const QString picture = argc >= 2 ? QFile::decodeName(argv[1]) : QString();
    return app.InitInstance(picture);
}
