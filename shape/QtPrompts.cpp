/*
 * Answers the studio's questions with modal Qt dialogs and turns their outcome into plain values,
 * an empty optional standing for a cancelled one. The file dialogs are set up by MakeOpenDialog
 * and MakeSaveDialog and run by the Ask methods. The save path also reports the chosen file type,
 * which ChosenTypeSuffix works out from the selected filter.
 */
#include "QtPrompts.h"

#include "AboutDlg.h"
#include "BmpOptionDlg.h"
#include "PictureFilters.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

std::unique_ptr<QFileDialog> TQtPrompts::MakeOpenDialog(QWidget* owner, const QString& filter, const QString& folder)
{
    auto dialog = std::make_unique<QFileDialog>(owner);
    // With no folder given, the dialog keeps its own starting directory.
    if (!folder.isEmpty())
        dialog->setDirectory(folder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The patterns spell every letter case out; the names are what a user reads.
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setNameFilters(filter.split(QStringLiteral(";;")));
    return dialog;
}

std::optional<QString> TQtPrompts::AskOpenFile(QWidget* owner, const QString& filter, const QString& folder)
{
    const std::unique_ptr<QFileDialog> dialog = MakeOpenDialog(owner, filter, folder);
    // The list is tested too, since front() on an empty one is undefined.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().front();
}

std::unique_ptr<QFileDialog> TQtPrompts::MakeSaveDialog(QWidget* owner, const QString& filter,
                                                        const QString& defaultSuffix, const QString& initialName)
{
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setNameFilters(filter.split(QStringLiteral(";;")));
    // Covers the filter selected at the start; the connection below follows later changes.
    dialog->setDefaultSuffix(defaultSuffix);
    // A name typed without extension takes the one of the chosen filter.
    QFileDialog* shown = dialog.get();
    // The dialog is both sender and context, so the connection ends with it and the captured
    // pointer can't outlive it.
    QObject::connect(shown, &QFileDialog::filterSelected, shown, [shown] {
        const QString suffix = ChosenTypeSuffix(*shown);
        // A filter without a usable ending leaves the former suffix in force.
        if (!suffix.isEmpty())
            shown->setDefaultSuffix(suffix);
    });
    // An existing file is replaced only after the dialog asked (Qt's own question).
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->selectFile(initialName);
    return dialog;
}

std::optional<TSaveAnswer> TQtPrompts::AskSaveFile(QWidget* owner, const QString& filter,
                                                   const QString& defaultSuffix, const QString& initialName)
{
    const std::unique_ptr<QFileDialog> dialog = MakeSaveDialog(owner, filter, defaultSuffix, initialName);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    // The chosen type is read while the dialog still exists; it travels beside the path, which is
    // handed on as the dialog gave it.
    return TSaveAnswer{dialog->selectedFiles().front(), ChosenTypeSuffix(*dialog)};
}

// With the details hidden, the dialog may report "PNG" for the filter "PNG (*.[pP][nN][gG])". The
// full filter is looked up to get at its pattern, giving "png". Requiring " (" after the name
// keeps a short name from matching a longer one that starts alike.
QString TQtPrompts::ChosenTypeSuffix(const QFileDialog& dialog)
{
    const QString shown = dialog.selectedNameFilter();
    for (const QString& filter : dialog.nameFilters()) {
        if (filter == shown || filter.startsWith(shown + QStringLiteral(" (")))
            return SuffixOfFilter(filter);
    }
    return SuffixOfFilter(shown);
}

std::optional<QString> TQtPrompts::AskFolder(QWidget* owner, const QString& title)
{
    const QString folder = QFileDialog::getExistingDirectory(owner, title);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

int TQtPrompts::AskChoice(QWidget* owner, const QString& caption, const QString& text, const QStringList& choices)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::Question, caption, shown, QMessageBox::NoButton, owner);
    std::vector<QPushButton*> buttons;
    for (const QString& choice : choices)
        buttons.push_back(box.addButton(choice, QMessageBox::ActionRole));
    // Without choices there is no button to press, and back() below would be undefined.
    if (buttons.empty())
        return -1;
    // Enter gives the first choice and Escape the last, so the caller should put the harmless
    // answer last.
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.back());
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return static_cast<int>(i);
    }
    // If no listed button was clicked, the answer counts as the last choice.
    return static_cast<int>(buttons.size()) - 1;
}

std::optional<int> TQtPrompts::AskBmpOption(QWidget* owner, int preset)
{
    CBmpOptionDlg dialog(owner);
    dialog.selection = preset;
    // A cancelled dialog gives no value, not the preset.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selection;
}

void TQtPrompts::ShowMessage(QWidget* owner, const QString& caption, const QString& text)
{
    // The texts carry Windows line ends; a Qt label wants plain ones.
    QString shown = text;
    // QMessageBox copies the text, so the converted string is passed and the caller's stays
    // untouched.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, caption, shown, QMessageBox::Ok, owner);
    // Paths and reasons in a message can be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

bool TQtPrompts::OpenLink(const QString& url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

void TQtPrompts::ShowAbout(QWidget* owner, const QString& userLibrary)
{
    CAboutDlg dialog(*this, userLibrary, owner);
    dialog.exec();
}
