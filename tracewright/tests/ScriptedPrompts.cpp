#include "ScriptedPrompts.h"

std::optional<QString> TScriptedTracewrightPrompts::AskFolder(QWidget*, const QString& title)
{
    folderTitles << title;
    if (folders.empty()) {
        ++unexpected;
        return std::nullopt;
    }
    // Copied out as a plain QString: GCC 12 at -O3 misreads an optional copy as uninitialised.
    const bool answered = folders.front().has_value();
    const QString folder = answered ? *folders.front() : QString();
    folders.pop_front();
    if (!answered)
        return std::nullopt;
    return folder;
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
