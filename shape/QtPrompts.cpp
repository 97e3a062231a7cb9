#include "QtPrompts.h"

#include "AboutDlg.h"
#include "BmpOptionDlg.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>

std::optional<QString> TQtPrompts::AskOpenFile(QWidget* owner, const QString& filter)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> TQtPrompts::AskSaveFile(QWidget* owner, const QString& filter,
                                               const QString& defaultSuffix, const QString& initialName)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(defaultSuffix);
    // A name typed without extension takes the one of the chosen filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
        static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
        const QRegularExpressionMatch match = pattern.match(chosen);
        if (match.hasMatch())
            dialog.setDefaultSuffix(match.captured(1));
    });
    // The studio never asked before replacing a file; saving replaces atomically.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> TQtPrompts::AskFolder(QWidget* owner, const QString& title)
{
    const QString folder = QFileDialog::getExistingDirectory(owner, title);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<int> TQtPrompts::AskBmpOption(QWidget* owner, int preset)
{
    CBmpOptionDlg dialog(owner);
    dialog.selection = preset;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selection;
}

void TQtPrompts::ShowMessage(QWidget* owner, const QString& caption, const QString& text)
{
    // The texts carry Windows line ends; a Qt label wants plain ones.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, caption, shown, QMessageBox::Ok, owner);
    box.exec();
}

void TQtPrompts::OpenLink(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}

void TQtPrompts::ShowAbout(QWidget* owner)
{
    CAboutDlg dialog(*this, owner);
    dialog.exec();
}
