#include "ScriptedPrompts.h"

std::optional<QString> TScriptedTracewrightPrompts::AskFolder(QWidget*, const QString& title)
{
    folderTitles << title;
    if (folders.empty()) {
        ++unexpected;
        return std::nullopt;
    }
    std::optional<QString> answer = folders.front();
    folders.pop_front();
    return answer;
}

void TScriptedTracewrightPrompts::ShowMessage(QWidget*, const QString& caption, const QString& text)
{
    messages.push_back({caption, text});
    if (whileShown)
        whileShown(messages.back());
}

void TScriptedTracewrightPrompts::ShowAbout(QWidget*)
{
    ++aboutShown;
}
