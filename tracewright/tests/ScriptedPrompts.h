// Prompts for tests: folder answers come from a queue, in order, and every
// question, message and About box is recorded. A folder question with no
// answer queued is counted as unexpected and cancelled.
#pragma once

#include "Prompts.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class TScriptedTracewrightPrompts : public ITracewrightPrompts {
public:
    struct TMessage {
        QString caption;
        QString text;
    };

    void AnswerFolder(const QString& path) { folders.push_back(path); }
    void CancelFolder() { folders.push_back(std::nullopt); }

    std::optional<QString> AskFolder(QWidget* owner, const QString& title) override;
    void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override;
    void ShowAbout(QWidget* owner) override;
    bool StartStudio() override { return ++studioStarted > 0; }

    std::deque<std::optional<QString>> folders;
    QStringList folderTitles;
    std::vector<TMessage> messages;
    int aboutShown = 0;
    int studioStarted = 0;
    int unexpected = 0;
    // Runs while the box would be open, on the window's thread.
    std::function<void(const TMessage&)> whileShown;
};
