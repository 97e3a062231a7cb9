// The Tracewright application: names the program, runs the main window
// modally and ends when it closes.
#pragma once

#include <QApplication>

class CTracewrightApp : public QApplication {
    Q_OBJECT
public:
    CTracewrightApp(int& argc, char** argv);

    // Runs the main window; returns the process's exit status.
    int InitInstance();
};
