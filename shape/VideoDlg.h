// Video dialog (template 147). Kept as built: no command of the studio opens
// it. Only "Open..." does something: it records a chosen .yuv path.
#pragma once

#include "ControlMap.h"

#include <QDialog>
#include <QString>

class IPrompts;
class QLineEdit;

class CVideoDlg : public QDialog {
    Q_OBJECT
public:
    CVideoDlg(IPrompts& prompts, QWidget* parent = nullptr);

    // The .yuv file chosen with "Open..."; never read.
    QString path;

    QWidget* Control(int id) const { return controls_.Find(id); }

private:
    void OnOpen();

    IPrompts& prompts_;
    TControlMap controls_;
    QLineEdit* pathEdit_ = nullptr;
    QLineEdit* listEdit_ = nullptr;
};
