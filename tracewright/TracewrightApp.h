// The Tracewright application: names the program, chooses its language,
// shows the main window (an ordinary top-level window) and ends when it closes.
#pragma once

#include <QApplication>

class CTracewrightApp : public QApplication {
    Q_OBJECT
public:
    CTracewrightApp(int& argc, char** argv);

    // Runs the main window, with `folder` as the folder of drawings when it
    // is not empty; returns the process's exit status.
    int InitInstance(const QString& folder);
};
