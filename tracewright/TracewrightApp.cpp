/*
 * Sets the program up and keeps the window and its prompts on the stack until exec() returns.
 */
#include "TracewrightApp.h"

#include "QtPrompts.h"
#include "Resources.h"
#include "TracewrightDlg.h"
#include "TracewrightTexts.h"
#include "desktop/ProgramLanguage.h"

CTracewrightApp::CTracewrightApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

int CTracewrightApp::InitInstance(const QString& folder)
{
    setApplicationName(QString::fromUtf8(texts::kProgramName));
    setApplicationVersion(QString::fromUtf8(texts::kVersion));
    setDesktopFileName(QStringLiteral("tracewright"));
    setWindowIcon(ProgramIcon());
    // Comes before the dialog is built, because its constructor fetches the translated texts.
    UseProgramLanguage(LanguageOfEnvironment(), QStringLiteral("tracewright"));

    // Declared before the dialog, which keeps a reference to it and so must be destroyed first.
    TQtTracewrightPrompts prompts;
    CTracewrightDlg dialog(prompts);
    if (!folder.isEmpty())
        dialog.SetResourceDir(folder);
    dialog.show();
    return exec();
}
