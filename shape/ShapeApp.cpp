/*
 * Sets up the application's identity and language, then shows the main window and runs the event
 * loop.
 */
#include "ShapeApp.h"

#include "desktop/ProgramLanguage.h"
#include "shapefiles/LibraryFolder.h"
#include "QtPrompts.h"
#include "Settings.h"
#include "ShapeDlg.h"

#include <QSettings>

CShapeApp::CShapeApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

int CShapeApp::InitInstance(const QString& picture)
{
    // The names must be set before the QSettings below is made: its default constructor takes its
    // storage place from them.
    setOrganizationName(QString::fromUtf8(settings::kOrganisation));
    setApplicationName(QStringLiteral("shape"));
    setApplicationVersion(QString::fromLatin1(settings::kVersion));
    UseProgramLanguage(LanguageOfEnvironment(), QStringLiteral("shape"));

    // Declared before the dialog that refers to it, so it is destroyed after it.
    TQtPrompts prompts;
    QSettings settings;
    CShapeDlg dialog(prompts, StudioLibraryFolder(), UserLibraryFolder(), &settings);
    dialog.show();
    if (!picture.isEmpty())
        dialog.OpenPicture(picture);
    return exec();
}
