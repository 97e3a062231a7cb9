// About box (template 131): the version, the licence, where the user's own
// shape library is, and a button that opens that folder (made first when it
// does not exist yet). Stays open after the folder is opened.
#pragma once

#include "ControlMap.h"

#include <QDialog>

class IPrompts;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    CAboutDlg(IPrompts& prompts, QString userLibrary, QWidget* parent = nullptr);

    QWidget* Control(int id) const { return controls_.Find(id); }

private:
    void OnOpenLibrary();

    IPrompts& prompts_;
    QString userLibrary_;
    TControlMap controls_;
};

// Opens the user's library folder through `prompts`, making it first so the
// file manager has something to show; where no program opens folders, a
// message owned by `owner` shows the path to copy. False when it cannot be made.
bool OpenUserLibrary(IPrompts& prompts, QWidget* owner, const QString& folder);
