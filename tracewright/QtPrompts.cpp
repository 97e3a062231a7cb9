#include "QtPrompts.h"

#include "AboutDlg.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QMessageBox>

std::optional<QString> TQtTracewrightPrompts::AskFolder(QWidget* owner, const QString& title)
{
    const QString folder = QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

void TQtTracewrightPrompts::ShowMessage(QWidget* owner, const QString& caption, const QString& text)
{
    // Texts made for Windows may carry its line ends; a Qt label wants plain ones.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, caption, shown, QMessageBox::Ok, owner);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

bool TQtTracewrightPrompts::StartStudio()
{
    // The studio installed beside this program, else the one on the PATH.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/shape");
    return QProcess::startDetached(QFileInfo(beside).isExecutable() ? beside : QStringLiteral("shape"), {});
}

void TQtTracewrightPrompts::ShowAbout(QWidget* owner)
{
    CAboutDlg about(owner);
    about.exec();
}
