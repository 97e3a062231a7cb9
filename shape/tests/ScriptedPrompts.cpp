#include "ScriptedPrompts.h"

std::optional<TScriptedPrompts::TAnswer> TScriptedPrompts::Next(EAsk ask)
{
    if (answers.empty() || answers.front().ask != ask) {
        ++unexpected;
        return std::nullopt;
    }
    TAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> TScriptedPrompts::AskOpenFile(QWidget*, const QString& filter)
{
    questions.push_back({EAsk::kOpenFile, filter, {}, {}, -1});
    const std::optional<TAnswer> answer = Next(EAsk::kOpenFile);
    return answer ? answer->text : std::nullopt;
}

std::optional<QString> TScriptedPrompts::AskSaveFile(QWidget*, const QString& filter, const QString& defaultSuffix,
                                                     const QString& initialName)
{
    questions.push_back({EAsk::kSaveFile, filter, defaultSuffix, initialName, -1});
    const std::optional<TAnswer> answer = Next(EAsk::kSaveFile);
    return answer ? answer->text : std::nullopt;
}

std::optional<QString> TScriptedPrompts::AskFolder(QWidget*, const QString& title)
{
    questions.push_back({EAsk::kFolder, title, {}, {}, -1});
    const std::optional<TAnswer> answer = Next(EAsk::kFolder);
    return answer ? answer->text : std::nullopt;
}

std::optional<int> TScriptedPrompts::AskBmpOption(QWidget*, int preset)
{
    questions.push_back({EAsk::kBmpOption, {}, {}, {}, preset});
    const std::optional<TAnswer> answer = Next(EAsk::kBmpOption);
    return answer ? answer->option : std::nullopt;
}

void TScriptedPrompts::ShowMessage(QWidget*, const QString& caption, const QString& text)
{
    messages.push_back({caption, text});
}

void TScriptedPrompts::OpenLink(const QString& url)
{
    links.push_back(url);
}

void TScriptedPrompts::ShowAbout(QWidget*)
{
    ++aboutShown;
}
