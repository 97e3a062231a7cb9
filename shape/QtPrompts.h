// The prompts of the running program: Qt file dialogs, message boxes and the
// desktop's handler for links.
#pragma once

#include "Prompts.h"

class TQtPrompts : public IPrompts {
public:
    std::optional<QString> AskOpenFile(QWidget* owner, const QString& filter) override;
    std::optional<QString> AskSaveFile(QWidget* owner, const QString& filter,
                                       const QString& defaultSuffix, const QString& initialName) override;
    std::optional<QString> AskFolder(QWidget* owner, const QString& title) override;
    std::optional<int> AskBmpOption(QWidget* owner, int preset) override;
    void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override;
    void OpenLink(const QString& url) override;
    void ShowAbout(QWidget* owner) override;
};
