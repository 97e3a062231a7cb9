// File → New shape from picture...: a shape for the user's library made from
// a picture, an SVG file or a text in an installed font (MakeShape.h).
//
// The dialog shows the input with the outline found in it, its holes and
// the centre, and what the cleaning did or why no shape can be made. The
// user drags the centre, names the shape and presses Make: the shape is
// compiled stage by stage under a progress bar and written into the user's
// library by the same code as Import shape (ShapeImport.h); the dialog is
// then accepted and AddedShape() names the file. A refusal is shown in the
// dialog, which stays open for another centre or input.
//
// Threads: finding the outline and compiling run on Qt's thread pool. The
// runs get their own copies of what they read, so Cancel, Escape and the
// close box close the dialog at once: a compile told to stop ends at its
// next stage, and whatever a run still gives after that is thrown away.
#pragma once

#include "ControlMap.h"
#include "authoring/MakeShape.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QImage>

#include <filesystem>
#include <functional>
#include <memory>

class IPrompts;
class TFoundShapeView;

// What finding the outline gave, ready to show.
struct TShownShape {
    std::shared_ptr<const TFoundShape> found;  // without its picture, which `picture` shows
    QImage picture;                            // rows top-down, at most a screenful
    QSizeF inputSize;                          // the picture's size in input pixels
};

class CNewShapeDlg : public QDialog {
    Q_OBJECT
public:
    // The compile step; CompileFoundShape unless a test puts another in.
    using TCompileWork = std::function<TCompileResult(const TFoundShape&, TVec2 centre, const TMakeProgress&)>;

    // userLibrary: where the shape goes; pictureFolder: where the file
    // dialog starts (empty: where it likes).
    CNewShapeDlg(IPrompts& prompts, std::filesystem::path userLibrary, QString pictureFolder,
                 QWidget* parent = nullptr);
    ~CNewShapeDlg() override;

    QWidget* Control(int id) const { return controls_.Find(id); }
    TFoundShapeView* View() const { return view_; }
    // What the dialog says under the picture: what was found and done, or why not.
    QString Notes() const;

    // The commands of the dialog's buttons.
    void OnChoosePicture();
    void OnShowText();
    void OnMake();

    // The outline of a file or a text is being looked for, or a shape
    // compiled, and the dialog waits for the outcome.
    bool Finding() const { return findPending_; }
    bool Compiling() const { return compilePending_; }

    // The shape written into the user's library, once the dialog was accepted.
    const std::filesystem::path& AddedShape() const { return added_; }

    void SetCompileWork(TCompileWork work) { compileWork_ = std::move(work); }

    // Cancel, Escape and the close box: any run is told to stop and left behind.
    void reject() override;

private:
    void CreateControls();
    void FillFonts();
    void OnFamilyChosen();
    void ConnectControls();
    // Enabled and shown state of every control, in one place.
    void UpdateControlStates();

    void Find(const TShapeSource& source, const QString& what, const QString& name);
    void OnFound();
    void OnCompileStage(int stage);
    void OnCompiled();
    void OnCentreMoved();
    void StopRuns();
    // Why `name` cannot name a shape; empty when it can.
    QString NameProblem(const QString& name) const;
    void ShowNotes(const QString& text);

    IPrompts& prompts_;
    std::filesystem::path userLibrary_;
    QString pictureFolder_;
    TControlMap controls_;
    TFoundShapeView* view_ = nullptr;
    TCompileWork compileWork_;

    QString what_;                             // the input, as the notes name it
    std::shared_ptr<const TFoundShape> found_;  // the outline shown, when there is one
    QString foundNotes_;                       // what finding it said
    std::filesystem::path added_;
    bool findPending_ = false;
    bool compilePending_ = false;
    QFutureWatcher<TShownShape> finding_;
    QFutureWatcher<TCompileResult> compiling_;
};
