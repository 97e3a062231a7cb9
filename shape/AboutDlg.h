// About box (template 131): version, the maker's contact data and a button
// that opens the download link. Stays open after the link is opened.
#pragma once

#include "ControlMap.h"

#include <QDialog>

class IPrompts;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    CAboutDlg(IPrompts& prompts, QWidget* parent = nullptr);

    QWidget* Control(int id) const { return controls_.Find(id); }

private:
    void OnInitDialog();
    void OnDownload();

    IPrompts& prompts_;
    TControlMap controls_;
};
