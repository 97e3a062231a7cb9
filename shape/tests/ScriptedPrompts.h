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
    enum class EAsk { kOpenFile, kSaveFile, kFolder, kBmpOption, kChoice };

    struct TAnswer {
        EAsk ask;
        bool confirmed = false;  // false cancels
        QString text;            // a path
        int option = 0;          // a BMP option, or the index of a choice
        QString typeSuffix;      // a save dialog's chosen type
    };

    struct TQuestion {
        EAsk ask;
        QString filter;
        QString defaultSuffix;
        QString initialName;
        int preset = -1;
        QStringList choices;
    };

    struct TMessage {
        QString caption;
        QString text;
    };

    void AnswerOpen(const QString& path) { answers.push_back({EAsk::kOpenFile, true, path, 0, {}}); }
    // typeSuffix: the type chosen in the dialog; none leaves the first, preselected one.
    void AnswerSave(const QString& path, const QString& typeSuffix = {})
    {
        answers.push_back({EAsk::kSaveFile, true, path, 0, typeSuffix});
    }
    void AnswerFolder(const QString& path) { answers.push_back({EAsk::kFolder, true, path, 0, {}}); }
    void AnswerBmpOption(int option) { answers.push_back({EAsk::kBmpOption, true, {}, option, {}}); }
    void AnswerChoice(int index) { answers.push_back({EAsk::kChoice, true, {}, index, {}}); }
    void Cancel(EAsk ask) { answers.push_back({ask, false, {}, 0, {}}); }

    std::optional<QString> AskOpenFile(QWidget* owner, const QString& filter, const QString& folder) override;
    std::optional<TSaveAnswer> AskSaveFile(QWidget* owner, const QString& filter, const QString& defaultSuffix,
                                           const QString& initialName) override;
    std::optional<QString> AskFolder(QWidget* owner, const QString& title) override;
    // A cancelled or unexpected choice answers with the last one.
    int AskChoice(QWidget* owner, const QString& caption, const QString& text, const QStringList& choices) override;
    std::optional<int> AskBmpOption(QWidget* owner, int preset) override;
    void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override;
    // Records the link; answers `linksOpen`.
    bool OpenLink(const QString& url) override;
    void ShowAbout(QWidget* owner, const QString& userLibrary) override;

    std::deque<TAnswer> answers;
    std::vector<TQuestion> questions;
    std::vector<TMessage> messages;
    QStringList links;
    bool linksOpen = true;
    int aboutShown = 0;
    QString aboutLibrary;
    int unexpected = 0;  // questions asked with no matching answer queued

private:
    // The next answer when it is for this question; otherwise a cancel.
    TAnswer Next(EAsk ask);
    std::optional<QString> PathOf(EAsk ask);
};
