#include "ShapeApp.h"

#include "shapefiles/LibraryFolder.h"
#include "QtPrompts.h"
#include "Settings.h"
#include "ShapeDlg.h"

CShapeApp::CShapeApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

int CShapeApp::InitInstance()
{
    setOrganizationName(QString::fromUtf8(settings::kOrganisation));
    setApplicationName(QStringLiteral("shape"));
    setApplicationVersion(QString::fromLatin1(settings::kVersion));

    TQtPrompts prompts;
    CShapeDlg dialog(prompts, StudioLibraryFolder(), UserLibraryFolder());
    dialog.exec();
    return 0;
}
