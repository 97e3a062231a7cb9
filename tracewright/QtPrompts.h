// The prompts of the running program: Qt's folder browser, message boxes and
// the About box.
#pragma once

#include "Prompts.h"

class TQtTracewrightPrompts : public ITracewrightPrompts {
public:
    std::optional<QString> AskFolder(QWidget* owner, const QString& title) override;
    void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override;
    void ShowAbout(QWidget* owner) override;
    bool StartStudio() override;
};
