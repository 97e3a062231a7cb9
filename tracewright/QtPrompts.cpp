#include "QtPrompts.h"

#include "AboutDlg.h"

#include <QFileDialog>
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
    box.exec();
}

void TQtTracewrightPrompts::ShowAbout(QWidget* owner)
{
    CAboutDlg about(owner);
    about.exec();
}
