// Every question Tracewright asks and every box it shows goes through this
// interface: the program uses the Qt implementation (QtPrompts.h), tests a
// scripted one that answers from a queue and records what was shown.
// Called on the window's thread only. Nothing throws; a cancelled question
// gives an empty optional.
#pragma once

#include <QString>

#include <optional>

class QWidget;

class ITracewrightPrompts {
public:
    virtual ~ITracewrightPrompts() = default;

    // A folder of the file system, under a browser titled `title`.
    virtual std::optional<QString> AskFolder(QWidget* owner, const QString& title) = 0;

    // A modal box with an OK button and no icon, owned by `owner`.
    virtual void ShowMessage(QWidget* owner, const QString& caption, const QString& text) = 0;

    // The About box, modal.
    virtual void ShowAbout(QWidget* owner) = 0;

    // Starts the studio (`shape`) on its own; false when it cannot be started.
    virtual bool StartStudio() = 0;
};
