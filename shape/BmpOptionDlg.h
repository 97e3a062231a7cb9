// BMP options (template 143): how a picture saved as BMP is laid out.
// 0 = 24 bits, 1 = 32 bits with the fourth byte not meaningful,
// 2 = 32 bits with alpha.
#pragma once

#include "ControlMap.h"

#include <QDialog>

class CBmpOptionDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBmpOptionDlg(QWidget* parent = nullptr);

    // Set before exec(): the radio of this selection is checked when the
    // dialog opens; read after OK.
    int selection = 0;

    QWidget* Control(int id) const { return controls_.Find(id); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnOK();

    TControlMap controls_;
};
