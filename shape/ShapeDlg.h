// The studio's main window (template 102): the picture commands, the
// settings the engine reads, the live preview and the shape picker.
//
// The window holds by value, for its whole life, the engine, the directory
// scanner, the three picture documents, the four picture views and the
// picker. Every command runs on the window's thread except the warp of
// Apply, which runs on a worker (TApplyRun) while the window keeps painting
// with the commands that could touch the engine or the main document
// disabled. Questions and messages go through IPrompts.
//
// Painting: the window draws its pictures itself onto a surface (see
// WindowSurface.h). Every change that alters what the window shows asks for
// a paint (RequestPaint); timer 1 then runs the paint sequence (OnPaint)
// within 50 ms and shows the surface, and stops while nothing changes, so
// an idle window costs nothing. The controls are drawn on top by Qt.
//
// Libraries: the shipped shape library, then the user's own, whose folder
// also receives imported shapes.
//
// The window is an ordinary top-level window, shown with show(). Escape
// never closes it (it closes the picker, menus and dialogs); every way of
// leaving a result that was not saved asks first (ConfirmLeaveResult). The
// user's choices are read from the settings given at start and written back
// when the window closes.
#pragma once

#include "AnchorLayout.h"
#include "ApplyRun.h"
#include "ControlMap.h"
#include "engine/DeformEngine.h"
#include "dirscan/DirScanner.h"
#include "imaging/PictureDoc.h"
#include "PictureView.h"
#include "ShpSelectDlg.h"
#include "WindowSurface.h"

#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <filesystem>
#include <map>
#include <vector>

class IPrompts;
class QAction;
class QLabel;
class QMenuBar;
class QSettings;
class TRecentPictures;
class TStudioClient;

class CShapeDlg : public QDialog {
    Q_OBJECT
public:
    // The timers of the window.
    static constexpr int kRepaintTimer = 1;
    static constexpr int kStartupTimer = 3;

    // The fixed client rectangle in which a press starts dragging the views,
    // and the one Open clears: the picture area and its right half at the
    // start-up size. They do not follow the layout.
    static constexpr TRect kDragRect{10, 60, 820, 620};
    static constexpr TRect kOpenClearRect{420, 60, 820, 620};

    // The smallest client area in which no control overlaps another.
    static constexpr QSize kMinimumClientSize{640, 600};

    // libraryFolder: the shipped .wshp files; userLibraryFolder: the user's
    // own, loaded after them. settings: where the user's choices are kept
    // between runs; none keeps nothing.
    CShapeDlg(IPrompts& prompts, std::filesystem::path libraryFolder, std::filesystem::path userLibraryFolder,
              QSettings* settings = nullptr, QWidget* parent = nullptr);
    ~CShapeDlg() override;

    QWidget* Control(int id) const { return controls_.Find(id); }
    QAction* MenuAction(int id) const;
    QMenuBar* Menu() const { return menu_; }
    TStudioClient* Client() const { return client_; }

    // Menu commands and the commands of the window's buttons.
    void OnCommand(int id);
    // Opens a picture from anywhere (Open, a drop, the command line, Recent
    // pictures), asking first about a result not saved. True when it is the
    // picture shown now; a picture that cannot be opened is named in a message.
    bool OpenPicture(const QString& path);
    // Asks Save / Discard / Cancel when a result (or an Apply still running)
    // would be lost; true when the window may go on and drop it.
    bool ConfirmLeaveResult();
    TRecentPictures* RecentPictures() const { return recent_; }
    void OnTimer(int id);
    // The paint sequence: views, swatch, live preview, shape mark.
    void OnPaint();

    // The areas the window paints itself, on the current client size.
    TRect ShapeMarkArea() const;
    TRect SwatchArea() const;
    TRect PreviewArea() const;
    TRect PictureArea() const;

    // State, for the picker and for tests.
    TDeformEngine& Engine() { return engine_; }
    TPictureDoc& MainDocument() { return mainDoc_; }
    TPictureDoc& WorkingDocument() { return workDoc_; }
    TPictureView& SourceView() { return sourceView_; }
    TPictureView& ResultView() { return resultView_; }
    TPictureView& PreviewView() { return previewView_; }
    TPictureView& BuiltinView() { return builtinView_; }
    CShpSelectDlg& Picker() { return picker_; }
    const TWindowSurface& Surface() const { return surface_; }
    uint32_t SwatchColour() const { return swatchColour_; }
    bool PreviewPending() const { return previewPending_; }
    bool BuiltinShown() const { return builtinShown_; }
    bool StartupDone() const { return startupDone_; }
    // A result that Save has not written since it was made or recoloured.
    bool ResultUnsaved() const { return resultUnsaved_; }
    // Paint sequences run so far, and whether one is waiting.
    int PaintCount() const { return paintCount_; }
    bool PaintScheduled() const { return repaintTimer_.isActive(); }
    // The run an Apply makes; tests put failing ones in.
    void SetApplyWork(TApplyRun::TWork work) { applyRun_.SetWork(std::move(work)); }
    // An Apply is running on the worker thread.
    bool ApplyRunning() const { return applyRun_.Active(); }

    // Closing (close box, Exit) with a result not saved asks first: save,
    // discard or stay.
    void reject() override;
    // Closing during an Apply stops the run and waits for it before the
    // window goes.
    void done(int result) override;

    // A shape chosen in the picker.
    void OnShapeChosen(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void RestoreChoices();
    void KeepChoices();
    // The shape the settings named, or the first one.
    int RememberedShape() const;
    void CreateMenu();
    void OnInitDialog();
    void InitControls();
    void ConnectControls();
    void InstallLayout();
    void Relayout();
    TSize ClientSize() const;
    void MoveControl(int32_t id, const TRect& place);

    void OnDeferredStartup();
    void LoadLibrary();
    // Reads both libraries again and makes the shape in `file` current.
    void ReloadLibraryAt(const std::filesystem::path& file);
    void MakeCurrent(int index);

    // Commands.
    void OnApply();
    void OnApplyEnded();
    // Asks a running Apply to stop, waits for it and drops its partial result.
    void StopApply();
    void UpdateApplyProgress();
    void PlaceApplyProgress();
    // Enabled and disabled state of the commands and settings, in one place.
    void UpdateControlStates();
    void OnOpen();
    // The built-in picture becomes the main document, so the preview and
    // Apply work before any picture is opened.
    void AdoptBuiltinPicture();
    void ShowOpenedPicture();
    // OpenPicture once the user agreed to leave the result.
    bool LoadPicture(const QString& path);
    void OnSave();
    // True when the result was written.
    bool SaveResult();
    void OnImportShape();
    // Opens the New shape dialog; a shape it adds becomes current.
    void OnNewShape();
    void OnDisplayBoth();
    void OnDisplaySource();
    void OnDisplayResult();
    void OnOrientation(int horizontal);
    void OnTrackbar(int id);
    void OnFullSizeClicked();
    void OnDownload();
    void OnTogglePicker();
    void OnAbout();
    // Something the window shows changed: paint within one tick.
    void RequestPaint();
    void SetPreviewPending();

    // Painting and views.
    void PlaceSourceView();
    void PlaceResultView();
    void PlacePreviewView();
    void PlaceBuiltinView();
    void LeaveBuiltinPicture();
    void RunLivePreview();
    void DrawShapeMark();
    void FillArea(const TRect& area, QRgb colour);
    QRgb SwatchRgb() const;
    bool IsChecked(int id) const;
    void SetText(int id, const QString& text);

    // Mouse.
    bool OnLeftPress(QPoint at);
    void OnMouseMove(QPoint at);
    void OnLeftRelease();

    IPrompts& prompts_;
    QSettings* settings_ = nullptr;
    QString rememberedShape_;
    QString openFolder_;
    QString saveFolder_;
    TRecentPictures* recent_ = nullptr;
    // Save was chosen while an Apply ran: save when it ends, then close.
    bool closeAfterApply_ = false;
    std::filesystem::path libraryFolder_;
    std::filesystem::path userLibraryFolder_;
    QIcon icon_;
    TDirScanner scanner_;
    TDeformEngine engine_;
    TPictureDoc mainDoc_;
    TViewShared viewShared_;
    TPictureView sourceView_{viewShared_};
    TPictureView resultView_{viewShared_};
    TPictureDoc workDoc_;
    // Where Open loads first, so a picture that fails leaves the main
    // document as it was.
    TPictureDoc trialDoc_;
    TPictureView previewView_{viewShared_};
    CShpSelectDlg picker_;
    QMenuBar* menu_ = nullptr;
    std::map<int, QAction*> menuActions_;
    TControlMap controls_;
    QLabel* featherLabel_ = nullptr;
    std::vector<QPixmap> buttonBitmaps_;
    uint32_t swatchColour_ = 0xFFFFFF;  // 0x00BBGGRR
    bool startupDone_ = false;
    std::vector<TAnchorRule> layout_;
    TStudioAreas areas_;
    TPictureDoc builtinDoc_;
    TPictureView builtinView_{viewShared_};
    bool builtinShown_ = true;
    bool previewPending_ = false;
    bool firstPaintDone_ = false;
    bool loading_ = false;         // the deferred start-up is reading the library
    bool viewsNeedRender_ = false;  // a relayout came during an Apply
    bool paintPending_ = false;
    int paintCount_ = 0;
    bool resultUnsaved_ = false;

    TWindowSurface surface_;
    TStudioClient* client_ = nullptr;
    QTimer startupTimer_;
    QTimer repaintTimer_;
    // Last member: destroyed first, so a run still going ends before the
    // engine and the documents it uses.
    TApplyRun applyRun_;
};
