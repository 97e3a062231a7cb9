// About box (template 100): the program icon, the version line and an OK
// button that closes it.
#pragma once

#include <QDialog>

#include <map>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QWidget* Control(int id) const;

private:
    std::map<int, QWidget*> controls_;
};
