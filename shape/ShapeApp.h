// The studio application: sets the organisation (the framework's profile
// key, never written to), runs the main window modally and ends with it.
#pragma once

#include <QApplication>

class CShapeApp : public QApplication {
    Q_OBJECT
public:
    CShapeApp(int& argc, char** argv);

    // Runs the main window; returns the process's exit status.
    int InitInstance();
};
