// The studio application: chooses the language, shows the main window (an
// ordinary top-level window, not a modal one) with the user's settings and
// the picture given on the command line, and runs until it closes.
#pragma once

#include <QApplication>

class CShapeApp : public QApplication {
    Q_OBJECT
public:
    CShapeApp(int& argc, char** argv);

    // Runs the main window, opening `picture` when it is not empty; returns
    // the process's exit status.
    int InitInstance(const QString& picture);
};
