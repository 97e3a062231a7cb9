// Tracewright's main window (template 102): the resource directory, the
// button that chooses it and the button that starts the batch run.
//
// The run (outline/BatchRun.h) goes on a worker thread so the window keeps
// painting; each of its messages is carried to this window's thread and
// shown there, and the run waits until the box is closed. While a run goes
// the window shows a busy cursor, its controls are disabled and it cannot be
// closed or start a second run. The outline document and the scanner are
// used only by the run while it goes.
#pragma once

#include "outline/BatchRun.h"
#include "WindowRelay.h"

#include <QDialog>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

class ITracewrightPrompts;
class QAction;
class QMenu;

class CTracewrightDlg : public QDialog {
    Q_OBJECT
public:
    explicit CTracewrightDlg(ITracewrightPrompts& prompts, QWidget* parent = nullptr);
    ~CTracewrightDlg() override;

    QWidget* Control(int id) const;
    QMenu* WindowMenu() const { return windowMenu_; }
    const std::filesystem::path& ResourceDir() const { return resourceDir_; }
    bool IsRunning() const { return running_; }

    // Fixed seeds make a run repeatable; by default each run seeds from the clock.
    void SetSeedSource(TSeedSource seeds) { seeds_ = std::move(seeds); }

    // Button 1014: the folder browser; cancel keeps the previous folder.
    void ChooseResourceDir();
    // The folder of drawings, as the browser or the command line gives it.
    void SetResourceDir(const QString& folder);
    // Button 1016: starts the batch run and returns at once (runFinished follows).
    void GenerateWpolyFiles();
    void ShowAbout();

signals:
    void runFinished(bool complete);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void CreateWindowMenu();
    void UpdateControls();
    TBatchEnvironment RunEnvironment(bool alsoWshp);
    void ShowBatchMessage(const TBatchMessage& message);
    void ShowProgress(size_t index, size_t count, const QString& drawing);
    void OnRunFinished(bool complete);
    void ShowRunReport(bool complete);
    void AddShapesToLibrary();
    template <typename T>
    T* AddControl(int id, T* control);

    ITracewrightPrompts& prompts_;
    std::map<int, QWidget*> controls_;
    QAction* aboutAction_ = nullptr;
    QMenu* windowMenu_ = nullptr;

    std::filesystem::path resourceDir_;  // empty until the first choice
    TOutlineDoc doc_;
    TDirScanner scanner_;
    TSeedSource seeds_;

    bool running_ = false;
    std::atomic<bool> cancelRequested_{false};
    TBatchReport report_;                    // written by the run, read when it ended
    std::vector<std::filesystem::path> shapesWritten_;  // likewise
    // What was changed to make a shape (masked notch tips), by shape: likewise.
    std::map<std::filesystem::path, std::vector<std::string>> shapeNotes_;
    std::thread worker_;
    TWindowRelay relay_;
};
