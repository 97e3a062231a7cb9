/*
 * Builds the main window, runs the batch that turns a folder's drawings into outline files on a
 * worker thread, and lists what came of it. Pressing the generate button clears the last run's
 * results, locks the controls and starts the worker, which reaches back through the callbacks made
 * in RunEnvironment. Progress and the end of the run are posted to the window's thread, while
 * message boxes go through relay_. The worker fills report_, shapesWritten_ and shapeNotes_
 * without a lock, so the window must leave them alone until OnRunFinished has joined it. The flag
 * running_ belongs to the window's thread and decides what the user may do.
 */
#include "TracewrightDlg.h"

#include "ControlIds.h"
#include "DialogUnits.h"
#include "Prompts.h"
#include "Resources.h"
#include "authoring/TracedShapeCompile.h"
#include "shapefiles/LibraryFolder.h"
#include "TracewrightTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

enum class EKind { kRightLabel, kLabel, kReadOnlyEdit, kButton, kCheckBox };

// One row of the control table. The text stays in its source language here, because
// QT_TRANSLATE_NOOP merely marks it for translation; MakeControl looks up the translation.
struct TControlTemplate {
    int id;  // 0: a label without ID
    EKind kind;
    const char* text;
    int row, column, rowSpan, columnSpan;  // place in the window's grid
};

// Template 102's controls in its tab order, kept in their arrangement by a
// grid that grows with the window and with the texts of either language:
// the folder row on top, the rules beside the button that starts the run,
// and below them what a run shows.
const TControlTemplate kControls[] = {
    {0, EKind::kRightLabel, QT_TRANSLATE_NOOP("CTracewrightDlg", "Resource folder:"), 0, 0, 1, 1},
    {IDC_RESOURCE_DIR, EKind::kReadOnlyEdit, "", 0, 1, 1, 1},
    {IDC_CHOOSE_DIR, EKind::kButton, QT_TRANSLATE_NOOP("CTracewrightDlg", "&Choose the folder..."), 0, 2, 1, 1},
    {0, EKind::kLabel,
     QT_TRANSLATE_NOOP("CTracewrightDlg",
                       "A drawing is a 600 x 600 BMP of 24 or 32 bits: one closed black or grey curve, up to 8 pixels "
                       "wide, on pure white, touching neither itself nor the edge, and one pure red dot inside it, "
                       "apart from the curve."),
     1, 0, 1, 2},
    {IDC_ALSO_WSHP, EKind::kCheckBox, QT_TRANSLATE_NOOP("CTracewrightDlg", "Also make .wshp &shapes"), 2, 0, 1, 2},
    {IDC_GENERATE, EKind::kButton, QT_TRANSLATE_NOOP("CTracewrightDlg", "&Make (.WPOLY) outline files"), 1, 2, 2, 1},
};

// Makes the widget for one table row as a child of `parent`, which then owns it. The text is
// translated once, at this moment, so a translator has to be installed before the window is built;
// a later change of language does not reach these controls.
QWidget* MakeControl(const TControlTemplate& item, QWidget* parent)
{
    const QString text = QCoreApplication::translate("CTracewrightDlg", item.text);
    switch (item.kind) {
    case EKind::kRightLabel: {
        auto* label = new QLabel(text, parent);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    }
    case EKind::kLabel: {
        auto* label = new QLabel(text, parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case EKind::kReadOnlyEdit: {
        // Right-aligned with the caret at the end: a long path shows its end.
        auto* edit = new QLineEdit(text, parent);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    }
    case EKind::kButton:
        return new QPushButton(text, parent);
    case EKind::kCheckBox:
        return new QCheckBox(text, parent);
    }
    // Reached only for a value outside EKind, since each enumerator returns above.
    return nullptr;
}

// Turns a path's native bytes into text for display. It decodes with QFile's file name encoding,
// the counterpart of encodeName in SetResourceDir, so a folder name that is not ASCII comes back
// as the user chose it.
QString PathText(const fs::path& path)
{
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path.string())));
}

// The window's start-up size: the template's 525 by 117 dialog units, and
// room below for what a run shows.
constexpr QSize kStartupSize(788, 420);

}  // namespace

CTracewrightDlg::CTracewrightDlg(ITracewrightPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts)
{
    // An ordinary, resizable top-level window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Outline (wpoly) file maker"));
    setWindowIcon(ProgramIcon());
    QFont dialogFont = font();
    dialogFont.setPixelSize(kDialogFontPixels);
    setFont(dialogFont);
    setSizeGripEnabled(true);

    // The order matters from here: UpdateControls dereferences the controls and aboutAction_
    // without a null check, so both Create calls must come before it.
    CreateControls();
    CreateWindowMenu();
    // The start-up size is a lower limit: if the translated texts or the font need more than 788
    // by 420 pixels, the window opens larger instead of squeezing them.
    resize(kStartupSize.expandedTo(minimumSizeHint()));
    layout()->activate();  // the controls have their places before the window shows
    UpdateControls();
}

CTracewrightDlg::~CTracewrightDlg()
{
    // A run still going ends after its current drawing; no box is shown any more.
    relay_.Abandon();
    // Destroying a std::thread that is still joinable terminates the program, and the worker uses
    // members through `this`, so it must end before they go. Abandoning first lets afterWrite fail
    // the run at its next outline, so the join need not wait for the whole folder.
    if (worker_.joinable())
        worker_.join();
}

// Lays out one grid of three columns: the table's controls take rows 0 to 2, and the progress,
// current file, results and follow-up buttons take rows 3 to 6. Column 1 and row 5 get the spare
// space, so the folder path and the results list grow with the window.
void CTracewrightDlg::CreateControls()
{
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    for (const TControlTemplate& item : kControls) {
        QWidget* control = MakeControl(item, this);
        grid->addWidget(control, item.row, item.column, item.rowSpan, item.columnSpan);
        // Labels have id 0 and stay out of the map; otherwise they would overwrite one another
        // under the same key.
        if (item.id != 0) {
            control->setObjectName(QStringLiteral("IDC_%1").arg(item.id));
            control->setProperty("controlId", item.id);
            controls_[item.id] = control;
        }
    }
    // A push button keeps a fixed height by default; this lets it fill the two rows it spans.
    Control(IDC_GENERATE)->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    // What a run shows: its progress with Cancel, then what it wrote.
    auto* progress = AddControl(IDC_PROGRESS, new QProgressBar(this));
    auto* current = AddControl(IDC_CURRENT_FILE, new QLabel(this));
    current->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* cancel = AddControl(IDC_CANCEL_RUN, new QPushButton(tr("Cancel"), this));
    auto* results = AddControl(IDC_RESULTS, new QPlainTextEdit(this));
    results->setReadOnly(true);
    results->setPlaceholderText(tr("The files a run writes are listed here."));
    auto* addToLibrary = AddControl(IDC_ADD_TO_LIBRARY, new QPushButton(tr("&Add the shapes to my library"), this));
    auto* openStudio = AddControl(IDC_OPEN_STUDIO, new QPushButton(tr("&Open the studio"), this));
    grid->addWidget(progress, 3, 0, 1, 2);
    grid->addWidget(cancel, 3, 2);
    grid->addWidget(current, 4, 0, 1, 3);
    grid->addWidget(results, 5, 0, 1, 3);
    auto* after = new QHBoxLayout;
    after->addStretch();
    after->addWidget(addToLibrary);
    after->addWidget(openStudio);
    grid->addLayout(after, 6, 0, 1, 3);
    grid->setRowStretch(5, 1);

    connect(qobject_cast<QPushButton*>(Control(IDC_CHOOSE_DIR)), &QPushButton::clicked, this,
            &CTracewrightDlg::ChooseResourceDir);
    connect(qobject_cast<QPushButton*>(Control(IDC_GENERATE)), &QPushButton::clicked, this,
            &CTracewrightDlg::GenerateWpolyFiles);
    // The click just raises a flag, which the run reads through stopRequested. Nothing waits here,
    // so the window keeps handling events while the run winds down.
    connect(cancel, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
    connect(addToLibrary, &QPushButton::clicked, this, &CTracewrightDlg::AddShapesToLibrary);
    connect(openStudio, &QPushButton::clicked, this, [this] { prompts_.StartStudio(); });
}

// Registers a control made outside the table in the same way as the table's own, for example 1018
// as "IDC_1018", and hands back its concrete type so that the caller can go on setting it up
// without a cast. It does not place the control in the grid.
template <typename T>
T* CTracewrightDlg::AddControl(int id, T* control)
{
    control->setObjectName(QStringLiteral("IDC_%1").arg(id));
    control->setProperty("controlId", id);
    controls_[id] = control;
    return control;
}

// Linux window managers keep their window menu to themselves: the About item
// lives in this window's own context menu and on F1.
void CTracewrightDlg::CreateWindowMenu()
{
    aboutAction_ = new QAction(tr("&About Tracewright..."), this);
    aboutAction_->setData(int(IDM_ABOUTBOX));
    aboutAction_->setShortcut(QKeySequence(Qt::Key_F1));
    aboutAction_->setShortcutContext(Qt::WindowShortcut);
    connect(aboutAction_, &QAction::triggered, this, &CTracewrightDlg::ShowAbout);
    // A shortcut works only for an action attached to a widget of the window. Being in the popup
    // menu alone would not make F1 work while that menu is closed.
    addAction(aboutAction_);

    windowMenu_ = new QMenu(this);
    windowMenu_->addAction(aboutAction_);
}

// Gives null for an unknown ID. Callers in this class use the result unchecked, so an ID they ask
// for must have been registered by CreateControls.
QWidget* CTracewrightDlg::Control(int id) const
{
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

// The one place where the window's state decides what the user may do.
void CTracewrightDlg::UpdateControls()
{
    for (const int id : {IDC_CHOOSE_DIR, IDC_GENERATE, IDC_ALSO_WSHP})
        Control(id)->setEnabled(!running_);
    aboutAction_->setEnabled(!running_);
    Control(IDC_PROGRESS)->setVisible(running_);
    Control(IDC_CANCEL_RUN)->setVisible(running_);
    Control(IDC_CANCEL_RUN)->setEnabled(running_ && !cancelRequested_);
    // The order of the test matters: while a run is going, `!running_` stops it before
    // shapesWritten_ is read, which the worker may be changing at that moment.
    Control(IDC_ADD_TO_LIBRARY)->setEnabled(!running_ && !shapesWritten_.empty());
    Control(IDC_OPEN_STUDIO)->setEnabled(!running_);
    if (running_)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void CTracewrightDlg::ChooseResourceDir()
{
    if (running_)
        return;
    // A cancelled question gives an empty optional, and the folder chosen before stays.
    const std::optional<QString> folder = prompts_.AskFolder(this, tr("Choose the folder of the drawings"));
    if (folder)
        SetResourceDir(*folder);
}

// Stores the folder as native bytes for the file system and shows it decoded again. It does not
// check that the folder exists. A run already started keeps the folder it was given.
void CTracewrightDlg::SetResourceDir(const QString& folder)
{
    resourceDir_ = fs::path(QFile::encodeName(folder).toStdString());
    qobject_cast<QLineEdit*>(Control(IDC_RESOURCE_DIR))->setText(PathText(resourceDir_));
}

void CTracewrightDlg::GenerateWpolyFiles()
{
    if (running_)
        return;
    // Set before UpdateControls, which locks the controls from it. The results of the last run are
    // then cleared while no worker exists that could be writing to them.
    running_ = true;
    cancelRequested_ = false;
    report_ = TBatchReport{};
    shapesWritten_.clear();
    shapeNotes_.clear();
    qobject_cast<QPlainTextEdit*>(Control(IDC_RESULTS))->clear();
    qobject_cast<QLabel*>(Control(IDC_CURRENT_FILE))->clear();
    auto* progress = qobject_cast<QProgressBar*>(Control(IDC_PROGRESS));
    // A range of 0 to 0 would make Qt show a busy animation; 0 to 1 at value 0 shows an empty bar
    // until the first drawing reports the real count.
    progress->setRange(0, 1);
    progress->setValue(0);
    UpdateControls();
    relay_.Reset();
    // Read here because widgets may be touched on the window's thread only. The choice then holds
    // for the whole run.
    const bool alsoWshp = qobject_cast<QCheckBox*>(Control(IDC_ALSO_WSHP))->isChecked();
    // The job is shared between the thread and the fallback below: if the thread cannot be
    // created, its lambda is lost, but `run` still holds the job. The folder is captured by copy,
    // and the leading `::` picks the free function instead of this method.
    auto run = std::make_shared<std::function<bool()>>(
        [this, dir = resourceDir_, environment = RunEnvironment(alsoWshp)] {
            return ::GenerateWpolyFiles(dir, doc_, scanner_, environment);
        });
    try {
        worker_ = std::thread([this, run] {
            const bool complete = (*run)();
            // The worker's last act. Queued calls to one object arrive in the order they were
            // posted, so progress posted earlier by the worker is shown before the run is closed.
            QMetaObject::invokeMethod(this, [this, complete] { OnRunFinished(complete); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread to be had: run here, blocking the window until the end.
        OnRunFinished((*run)());
    }
}

// Builds the callbacks through which the batch talks to this window. They may run on the worker
// thread, so they either hand work over to the window's thread or touch only state that the window
// leaves alone during a run. They capture `this`, so the window must outlive the run; the
// destructor's join ensures that.
TBatchEnvironment CTracewrightDlg::RunEnvironment(bool alsoWshp)
{
    TBatchEnvironment environment;
    environment.show = [this](const TBatchMessage& message) {
        // Prompts may be called on the window's thread only, hence the relay. The message is
        // captured by value, so the call does not depend on the batch's own object.
        relay_.Run(this, [this, message] { ShowBatchMessage(message); });
    };
    environment.seeds = seeds_;
    environment.makesShapes = alsoWshp;
    environment.report = &report_;
    environment.stopRequested = [this] { return cancelRequested_.load(); };
    environment.starting = [this](size_t index, size_t count, const fs::path& drawing) {
        // Made into text before posting, because the reference may no longer be valid when the
        // queued call runs.
        const QString path = PathText(drawing);
        QMetaObject::invokeMethod(this, [this, index, count, path] { ShowProgress(index, count, path); },
                                  Qt::QueuedConnection);
    };
    // Stops the run after its current drawing once the window is going away;
    // until then it only adds the shape when asked to.
    environment.afterWrite = [this, alsoWshp](const TTracedDrawing& traced) {
        if (relay_.Abandoned())
            return TStatus::Failure("the window was closed");
        if (!alsoWshp)
            return TStatus::Success();
        std::vector<std::string> notes;
        TStatus compiled = CompileTracedOutline(traced, &notes);
        if (compiled) {
            // Recorded after a successful compile only, so the report and the library button never
            // offer a shape that failed. Notes are stored under the same path, which ShowRunReport
            // uses to find them; a failure goes back to the batch as the returned status.
            shapesWritten_.push_back(WshpPathFor(traced.wpoly));
            if (!notes.empty())
                shapeNotes_[shapesWritten_.back()] = std::move(notes);
        }
        return compiled;
    };
    return environment;
}

void CTracewrightDlg::ShowBatchMessage(const TBatchMessage& message)
{
    const QString caption =
        message.box == TMessageBox::Prompt ? tr("Note") : QString::fromUtf8(texts::kProgramName);
    prompts_.ShowMessage(this, caption, QString::fromUtf8(message.text));
}

void CTracewrightDlg::ShowProgress(size_t index, size_t count, const QString& drawing)
{
    // The index counts from 0 and serves as the number of drawings already dealt with: for the
    // third of five, index 2 sets the bar to 2 of 5 while the label says "Drawing 3 of 5".
    auto* progress = qobject_cast<QProgressBar*>(Control(IDC_PROGRESS));
    progress->setRange(0, static_cast<int>(count));
    progress->setValue(static_cast<int>(index));
    // The path is filled in last, so a file name that contains something like "%1" is not taken
    // for a placeholder by a later arg call.
    qobject_cast<QLabel*>(Control(IDC_CURRENT_FILE))
        ->setText(tr("Drawing %1 of %2: %3").arg(index + 1).arg(count).arg(drawing));
}

// Ends a run on the window's thread. The join comes first: after it the worker's results can be
// read, and worker_ can take the next run's thread, since assigning to a joinable std::thread
// terminates the program. The signal goes out last, when the report and the controls are already
// up to date.
void CTracewrightDlg::OnRunFinished(bool complete)
{
    if (worker_.joinable())
        worker_.join();
    running_ = false;
    ShowRunReport(complete);
    UpdateControls();
    emit runFinished(complete);
}

// What was written, folder by folder, and what the run did not reach.
void CTracewrightDlg::ShowRunReport(bool complete)
{
    QStringList lines;
    std::vector<fs::path> written = report_.outlines;
    written.insert(written.end(), shapesWritten_.begin(), shapesWritten_.end());
    // Groups the files by folder. The sort is stable and outlines were put in before shapes, so
    // they keep that order within a folder: a/1.wpoly, b/2.wpoly, a/1.wshp becomes a/1.wpoly,
    // a/1.wshp, b/2.wpoly.
    std::stable_sort(written.begin(), written.end(),
                     [](const fs::path& a, const fs::path& b) { return a.parent_path() < b.parent_path(); });
    fs::path folder;
    for (size_t i = 0; i < written.size(); ++i) {
        // A new heading whenever the folder changes. The test for i == 0 gives the first file a
        // heading even if its parent path is empty, like the initial `folder`.
        if (i == 0 || written[i].parent_path() != folder) {
            folder = written[i].parent_path();
            lines << tr("Written in %1:").arg(PathText(folder));
        }
        lines << QStringLiteral("    ") + PathText(written[i].filename());
        if (const auto noted = shapeNotes_.find(written[i]); noted != shapeNotes_.end())
            for (const std::string& note : noted->second)
                lines << QStringLiteral("        ") + QString::fromStdString(note);
    }
    if (written.empty() && !report_.drawings.empty())
        lines << tr("No file was written.");
    // `reached` is a count that includes the drawing the run stopped at. With 5 drawings and
    // reached == 3, the run stopped at drawings[2], and the list below starts at drawings[3]. The
    // check against 0 keeps the subtraction from wrapping round.
    if (!complete && report_.reached > 0 && report_.reached <= report_.drawings.size() && !report_.cancelled)
        lines << tr("Stopped at %1.").arg(PathText(report_.drawings[report_.reached - 1]));
    if (report_.cancelled)
        lines << tr("Cancelled.");
    if (report_.reached < report_.drawings.size()) {
        lines << tr("Not reached:");
        for (size_t i = report_.reached; i < report_.drawings.size(); ++i)
            lines << QStringLiteral("    ") + PathText(report_.drawings[i]);
    }
    // With no lines at all, for instance when the folder held no drawings, the box is empty and
    // shows its placeholder text again.
    qobject_cast<QPlainTextEdit*>(Control(IDC_RESULTS))->setPlainText(lines.join(QLatin1Char('\n')));
    qobject_cast<QLabel*>(Control(IDC_CURRENT_FILE))->clear();
}

// Copies the last run's shapes into the user's library, which is created if needed. Shapes are
// stored by file name alone, without their source folder, and replace a file of the same name. The
// error_code overloads do not throw: a shape that cannot be copied is passed over and left out of
// the count shown.
void CTracewrightDlg::AddShapesToLibrary()
{
    const fs::path library = UserLibraryFolder();
    std::error_code error;
    fs::create_directories(library, error);
    int added = 0;
    for (const fs::path& shape : shapesWritten_) {
        if (fs::copy_file(shape, library / shape.filename(), fs::copy_options::overwrite_existing, error))
            ++added;
    }
    prompts_.ShowMessage(this, QString::fromUtf8(texts::kProgramName),
                         tr("%1 shapes added to your library %2. The studio shows them when it starts.")
                             .arg(added)
                             .arg(PathText(library)));
}

void CTracewrightDlg::ShowAbout()
{
    if (!running_)
        prompts_.ShowAbout(this);
}

// Escape arrives here through QDialog's key handling, while the window's close button goes through
// closeEvent, so both need the check for a run.
void CTracewrightDlg::reject()
{
    // A run cannot be cancelled; the window stays until it ends.
    if (!running_)
        QDialog::reject();
}

void CTracewrightDlg::closeEvent(QCloseEvent* event)
{
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CTracewrightDlg::contextMenuEvent(QContextMenuEvent* event)
{
    if (!running_)
        windowMenu_->popup(event->globalPos());
}

void CTracewrightDlg::keyPressEvent(QKeyEvent* event)
{
    // As on the original dialog: Enter closes the window unless a push button
    // has the focus (then it presses that button).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out; Enter with
    // Shift, Ctrl or Alt goes on to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !qobject_cast<QPushButton*>(focusWidget())) {
        if (!running_)
            accept();
        // Swallowed even during a run, because QDialog would otherwise answer Enter by clicking
        // its default button.
        return;
    }
    QDialog::keyPressEvent(event);
}
