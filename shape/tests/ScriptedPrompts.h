// Prompts for tests: answers come from a queue, in order, and every
// question, message and link is recorded. A question whose answer is not
// next in the queue is recorded as unexpected and cancelled.
#pragma once

#include "Prompts.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

class TScriptedPrompts : public IPrompts {
public:
    enum class EAsk { kOpenFile, kSaveFile, kFolder, kBmpOption };

    struct TAnswer {
        EAsk ask;
        std::optional<QString> text;  // a path; none cancels
        std::optional<int> option;    // a BMP option; none cancels
    };

    struct TQuestion {
        EAsk ask;
        QString filter;
        QString defaultSuffix;
        QString initialName;
        int preset = -1;
    };

    struct TMessage {
        QString caption;
        QString text;
    };

    void AnswerOpen(const QString& path) { answers.push_back({EAsk::kOpenFile, path, {}}); }
    void AnswerSave(const QString& path) { answers.push_back({EAsk::kSaveFile, path, {}}); }
    void AnswerFolder(const QString& path) { answers.push_back({EAsk::kFolder, path, {}}); }
    void AnswerBmpOption(int option) { answers.push_back({EAsk::kBmpOption, {}, option}); }
    void Cancel(EAsk ask) { answers.push_back({ask, {}, {}}); }

    std::optional<QString> AskOpenFile(QWidget* owner, const QString& filter) override;
    std::optional<QString> AskSaveFile(QWidget* owner, const QString& filter, const QString& defaultSuffix,
                                       const QString& initialName) override;
    std::optional<QString> AskFolder(QWidget* owner, const QString& title) override;
    std::optional<int> AskBmpOption(QWidget* owner, int preset) override;
    void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override;
    void OpenLink(const QString& url) override;
    void ShowAbout(QWidget* owner) override;

    std::deque<TAnswer> answers;
    std::vector<TQuestion> questions;
    std::vector<TMessage> messages;
    QStringList links;
    int aboutShown = 0;
    int unexpected = 0;  // questions asked with no matching answer queued

private:
    std::optional<TAnswer> Next(EAsk ask);
};
