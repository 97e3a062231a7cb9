#include "TracewrightApp.h"

#include "QtPrompts.h"
#include "Resources.h"
#include "TracewrightDlg.h"
#include "TracewrightTexts.h"

CTracewrightApp::CTracewrightApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

int CTracewrightApp::InitInstance()
{
    setApplicationName(QString::fromUtf8(texts::kProgramName));
    setApplicationVersion(QString::fromUtf8(texts::kVersion));
    setDesktopFileName(QStringLiteral("tracewright"));
    setWindowIcon(ProgramIcon());

    TQtTracewrightPrompts prompts;
    CTracewrightDlg dialog(prompts);
    dialog.exec();
    return 0;
}
