// Every question the studio asks the user and every message or link it shows
// goes through this interface: the program uses the Qt implementation
// (QtPrompts.h), tests a scripted one that answers from a queue. Nothing
// here throws; a cancelled question gives an empty optional.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The caption of the studio's message boxes ("提示" in Chinese).
inline QString PromptCaption()
{
    return QCoreApplication::translate("IPrompts", "Note");
}

// What a save dialog gave: the name, and the ending of the file type chosen
// in it ("png").
struct TSaveAnswer {
    QString path;
    QString typeSuffix;
};

class IPrompts {
public:
    virtual ~IPrompts() = default;

    // A file to open; filter in Qt's form "Name (*.a *.b)"; the dialog starts
    // in `folder` (empty: where the dialog likes).
    virtual std::optional<QString> AskOpenFile(QWidget* owner, const QString& filter, const QString& folder) = 0;

    // A file to save; filters separated by ";;", the first one selected.
    // defaultSuffix is appended when the chosen name has none.
    virtual std::optional<TSaveAnswer> AskSaveFile(QWidget* owner, const QString& filter,
                                                   const QString& defaultSuffix, const QString& initialName) = 0;

    virtual std::optional<QString> AskFolder(QWidget* owner, const QString& title) = 0;

    // The BMP layout of a saved picture (0, 1 or 2) with `preset` checked first.
    virtual std::optional<int> AskBmpOption(QWidget* owner, int preset) = 0;

    // A modal question with one button per choice, in order; the last choice
    // is also what Escape or the close box give. The index of the choice.
    virtual int AskChoice(QWidget* owner, const QString& caption, const QString& text,
                          const QStringList& choices) = 0;

    // A modal box with an OK button owned by `owner`.
    virtual void ShowMessage(QWidget* owner, const QString& caption, const QString& text) = 0;

    // Opens a link or a folder (a file: URL) with the desktop's handler;
    // false when the desktop has none for it.
    virtual bool OpenLink(const QString& url) = 0;

    // The About box, modal; it names the user's shape library folder.
    virtual void ShowAbout(QWidget* owner, const QString& userLibrary) = 0;
};
