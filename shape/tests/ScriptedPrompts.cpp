/*
 * Each Ask method records its arguments in `questions` before it takes a reply through Next, so a
 * question is on record even when it ends cancelled or unexpected. PathOf turns the reply to an
 * open or folder question into a path or nullopt. Messages, links and the About box take nothing
 * from the queue.
 */
#include "ScriptedPrompts.h"

TScriptedPrompts::TAnswer TScriptedPrompts::Next(EAsk ask)
{
    // An answer of another kind stays at the front: with a save answer queued, an open question
    // counts as unexpected, and a later save question still gets its path.
    if (answers.empty() || answers.front().ask != ask) {
        ++unexpected;
        return TAnswer{ask, false, {}, 0, {}};
    }
    TAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> TScriptedPrompts::PathOf(EAsk ask)
{
    const TAnswer answer = Next(ask);
    if (!answer.confirmed)
        return std::nullopt;
    return answer.text;
}

std::optional<QString> TScriptedPrompts::AskOpenFile(QWidget*, const QString& filter, const QString& folder)
{
    questions.push_back({EAsk::kOpenFile, filter, {}, folder, -1, {}});
    return PathOf(EAsk::kOpenFile);
}

std::optional<TSaveAnswer> TScriptedPrompts::AskSaveFile(QWidget*, const QString& filter,
                                                         const QString& defaultSuffix, const QString& initialName)
{
    questions.push_back({EAsk::kSaveFile, filter, defaultSuffix, initialName, -1, {}});
    const TAnswer answer = Next(EAsk::kSaveFile);
    if (!answer.confirmed)
        return std::nullopt;
    // A test that names no type gets the suffix the window offered, as if the user had left the
    // type list alone.
    return TSaveAnswer{answer.text, answer.typeSuffix.isEmpty() ? defaultSuffix : answer.typeSuffix};
}

std::optional<QString> TScriptedPrompts::AskFolder(QWidget*, const QString& title)
{
    questions.push_back({EAsk::kFolder, title, {}, {}, -1, {}});
    return PathOf(EAsk::kFolder);
}

int TScriptedPrompts::AskChoice(QWidget*, const QString& caption, const QString& text, const QStringList& choices)
{
    questions.push_back({EAsk::kChoice, caption, {}, text, -1, choices});
    const TAnswer answer = Next(EAsk::kChoice);
    // With three choices a cancel returns index 2.
    if (!answer.confirmed)
        return static_cast<int>(choices.size()) - 1;
    return answer.option;
}

std::optional<int> TScriptedPrompts::AskBmpOption(QWidget*, int preset)
{
    questions.push_back({EAsk::kBmpOption, {}, {}, {}, preset, {}});
    const TAnswer answer = Next(EAsk::kBmpOption);
    if (!answer.confirmed)
        return std::nullopt;
    return answer.option;
}

void TScriptedPrompts::ShowMessage(QWidget*, const QString& caption, const QString& text)
{
    messages.push_back({caption, text});
}

bool TScriptedPrompts::OpenLink(const QString& url)
{
    links.push_back(url);
    return linksOpen;
}

void TScriptedPrompts::ShowAbout(QWidget*, const QString& userLibrary)
{
    ++aboutShown;
    aboutLibrary = userLibrary;
}
