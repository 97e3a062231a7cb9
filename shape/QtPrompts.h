// The prompts of the running program: Qt file dialogs, message boxes and the
// desktop's handler for links.
#pragma once

#include "Prompts.h"

#include <memory>

class QFileDialog;

class TQtPrompts : public IPrompts {
public:
    std::optional<QString> AskOpenFile(QWidget* owner, const QString& filter, const QString& folder) override;
    std::optional<TSaveAnswer> AskSaveFile(QWidget* owner, const QString& filter, const QString& defaultSuffix,
                                           const QString& initialName) override;
    std::optional<QString> AskFolder(QWidget* owner, const QString& title) override;
    int AskChoice(QWidget* owner, const QString& caption, const QString& text, const QStringList& choices) override;
    std::optional<int> AskBmpOption(QWidget* owner, int preset) override;
    void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override;
    bool OpenLink(const QString& url) override;
    void ShowAbout(QWidget* owner, const QString& userLibrary) override;

    // The ending of the file type chosen in a save dialog ("png"). The dialog
    // shows the types without their patterns, and says the chosen one so.
    static QString ChosenTypeSuffix(const QFileDialog& dialog);

    // The dialogs as AskOpenFile and AskSaveFile set them up, before they run.
    static std::unique_ptr<QFileDialog> MakeOpenDialog(QWidget* owner, const QString& filter, const QString& folder);
    static std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* owner, const QString& filter,
                                                       const QString& defaultSuffix, const QString& initialName);
};
