/*
 * Turns a picture, an SVG file or a typed text into a shape in the user's library. An input goes
 * through Find to FindToShow on the thread pool, and OnFound puts the outcome into found_, the
 * view and the notes; OnMake then compiles found_ with the view's centre on the pool, and
 * OnCompiled writes the bytes and accepts. findPending_ and compilePending_ say whether a run's
 * outcome is still wanted, and UpdateControlStates derives the controls from them and found_, so
 * it has to follow a change to these. Widgets are touched on the dialog's own thread, never in the
 * pool functions.
 */
#include "NewShapeDlg.h"

#include "ControlIds.h"
#include "FontconfigName.h"
#include "FoundShapeView.h"
#include "PictureFilters.h"
#include "Prompts.h"
#include "ShapeImport.h"
#include "imaging/Translate.h"
#include "outline/TextCoverage.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QPromise>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <new>

namespace {

// The longer side of the picture kept for showing: enough for a large
// screen, small enough that a big scan does not stay in memory twice.
constexpr int kShownSide = 1600;

// The compile's stages as steps of the progress bar; the last step is
// writing the shape into the library.
constexpr int kCompileSteps = 3;

// Gives the index into OnCompileStage's texts. kDone maps to 2, the text about adding to the
// library, because that work starts when the compile itself has ended. The return after the switch
// covers a value outside the enum.
int StepOf(TMakeStage stage)
{
    switch (stage) {
    case TMakeStage::kChecking: return 0;
    case TMakeStage::kCompiling: return 1;
    case TMakeStage::kDone: return 2;
    }
    return 0;
}

// Prefers the message and falls back on the detail, so a status with an empty message still has
// its detail shown.
QString UserText(const TStatus& status)
{
    return QString::fromStdString(status.message.empty() ? status.detail : status.message);
}

// A note of the core's ("closed a small gap ...") as a line of its own.
QString AsSentence(const std::string& note)
{
    QString line = QString::fromStdString(note);
    // Indexing the first character of an empty string is not allowed, so an empty note passes
    // through unchanged.
    if (!line.isEmpty())
        line[0] = line[0].toUpper();
    return line;
}

// An empty block gives a null image. The first QImage borrows the block's bytes without copying
// them, so the block must keep its pixels until this is done.
QImage ShownPicture(const TPixelBlock& block)
{
    if (block.empty())
        return {};
    // Rows bottom-up, blue-green-red-alpha bytes: QImage's ARGB32 upside down.
    const QImage whole(reinterpret_cast<const uchar*>(block.data()), block.width(), block.height(),
                       static_cast<qsizetype>(block.width()) * 4, QImage::Format_ARGB32);
    // Scaling comes before the flip, so the flip handles the small picture: 4000 x 3000 becomes
    // 1600 x 1200 first. A picture within 1600 both ways is not enlarged.
    const QImage fitted = block.width() > kShownSide || block.height() > kShownSide
                              ? whole.scaled(kShownSide, kShownSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : whole;
    return fitted.mirrored(false, true);
}

// The edge of a run on the thread pool: nothing thrown may leave it.
template <typename TRun>
TStatus Guarded(const TRun& run)
{
    // The order of the handlers matters: bad_alloc is itself a std::exception, so the second
    // handler would take it if it stood first. An exception that left the run would be stored by
    // QtConcurrent and thrown again where the result is read, on the dialog's thread.
    try {
        run();
        return TStatus::Success();
    } catch (const std::bad_alloc&) {
        return TStatus::Failure(TFault::kNoMemory, "out of memory", Tr("there is not enough memory."));
    } catch (const std::exception& error) {
        return TStatus::Failure(error.what());
    } catch (...) {
        return TStatus::Failure("unexpected failure");
    }
}

// Runs on the thread pool.
TShownShape FindToShow(const TShapeSource& source)
{
    TShownShape shown;
    auto found = std::make_shared<TFoundShape>();
    // Both steps share one guard, so a failure while preparing the picture also turns a found
    // outline into a refusal. OnFound then needs to look at one status only.
    if (TStatus guarded = Guarded([&] {
            *found = FindShape(source);
            shown.picture = ShownPicture(found->picture);
        });
        !guarded)
        found->status = std::move(guarded);
    // A result without a usable scale counts as 1, which avoids a division by zero below.
    const double scale = found->pictureScale > 0.0 ? found->pictureScale : 1.0;
    // Undoes the scaling of the working picture: 800 pixels wide at scale 2 gives an input 400
    // wide. Width and height must be read before the release below empties the picture.
    shown.inputSize = QSizeF(found->picture.width() / scale, found->picture.height() / scale);
    found->picture.release();
    // From here on the outline is shared as const: the view, the dialog and a compile run can hold
    // the same object without copying it or changing it under each other.
    shown.found = std::move(found);
    return shown;
}

// The work the constructor puts into compileWork_. OnMake calls it on a pool thread, so it must
// not touch the dialog.
TCompileResult CompileForLibrary(const TFoundShape& found, TVec2 centre, const TMakeProgress& progress)
{
    TCompileOptions options;
    options.checks.softScores = false;  // as plivet make-shape: the hard checks decide
    return CompileFoundShape(found, centre, progress, options);
}

// Keeps what stands before the first colon, as in "Some Sans" from "Some Sans:bold", because the
// font box lists bare family names.
QString DefaultFamily()
{
    return QString::fromLatin1(kDefaultFont).section(QLatin1Char(':'), 0, 0);
}

// A text as the name of a file in the library.
QString NameFromText(QString text)
{
    // A slash would be refused by NameProblem, so "and/or" is proposed as "and_or". A leading dot
    // is left as it is, for NameProblem to report.
    return text.replace(QLatin1Char('/'), QLatin1Char('_')).trimmed();
}

QPushButton* PlainButton(const QString& text, QWidget* parent)
{
    // Return belongs to the field being typed in, never to a button by default.
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

// The buddy makes the letter after "&" work: Alt+F on "&Font:" moves the focus to the font box.
QLabel* LabelFor(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

CNewShapeDlg::CNewShapeDlg(IPrompts& prompts, std::filesystem::path userLibrary, QString pictureFolder,
                           QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      userLibrary_(std::move(userLibrary)),
      pictureFolder_(std::move(pictureFolder)),
      compileWork_(CompileForLibrary)
{
    setWindowTitle(tr("New shape from picture"));
    // The controls must exist before the other steps look them up by id. The fonts are filled in
    // before the signals are connected, so filling the box does not call OnFamilyChosen for each
    // change of its current entry.
    CreateControls();
    FillFonts();
    ConnectControls();
    ShowNotes(tr("Choose a picture or an SVG file, or type a text and choose its font."));
    UpdateControlStates();
}

CNewShapeDlg::~CNewShapeDlg()
{
    // Cancels without waiting. The runs were started with copies and shared handles and hold no
    // pointer to the dialog, so they may end after it is gone.
    StopRuns();
}

void CNewShapeDlg::CreateControls()
{
    auto* column = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(controls_.Add(IDC_NEWSHAPE_OPEN, PlainButton(tr("&Picture or SVG file..."), this)));
    auto* file = controls_.Add(IDC_NEWSHAPE_FILE, new QLineEdit(this));
    file->setReadOnly(true);
    file->setAccessibleName(tr("The chosen file"));
    fileRow->addWidget(file, 1);
    column->addLayout(fileRow);

    auto* textRow = new QHBoxLayout;
    auto* text = controls_.Add(IDC_NEWSHAPE_TEXT, new QLineEdit(this));
    textRow->addWidget(LabelFor(tr("&Text:"), text, this));
    textRow->addWidget(text, 1);
    auto* family = controls_.Add(IDC_NEWSHAPE_FONT, new QComboBox(this));
    // Family names can be long: the list shows them whole, the box a part.
    family->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    family->setMinimumContentsLength(14);
    textRow->addWidget(LabelFor(tr("&Font:"), family, this));
    textRow->addWidget(family, 1);
    auto* style = controls_.Add(IDC_NEWSHAPE_STYLE, new QComboBox(this));
    style->setAccessibleName(tr("Font style"));
    textRow->addWidget(style);
    textRow->addWidget(controls_.Add(IDC_NEWSHAPE_SHOW_TEXT, PlainButton(tr("&Show outline"), this)));
    column->addLayout(textRow);

    view_ = controls_.Add(IDC_NEWSHAPE_VIEW, new TFoundShapeView(this));
    connect(view_, &TFoundShapeView::centreMoved, this, &CNewShapeDlg::OnCentreMoved);
    view_->setAccessibleName(tr("The picture with its outline and centre"));
    column->addWidget(view_, 1);

    auto* notes = controls_.Add(IDC_NEWSHAPE_NOTES, new QPlainTextEdit(this));
    notes->setReadOnly(true);
    notes->setAccessibleName(tr("What was found"));
    // Room for five lines, the frame above and below, and 8 more: with a line spacing of 16 and a
    // frame of 1 that is 80 + 2 + 8 = 90.
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 5 + 2 * notes->frameWidth() + 8);
    column->addWidget(notes);

    auto* nameRow = new QHBoxLayout;
    auto* name = controls_.Add(IDC_NEWSHAPE_NAME, new QLineEdit(this));
    nameRow->addWidget(LabelFor(tr("&Name:"), name, this));
    nameRow->addWidget(name, 1);
    column->addLayout(nameRow);

    auto* progressRow = new QHBoxLayout;
    auto* progress = controls_.Add(IDC_NEWSHAPE_PROGRESS, new QProgressBar(this));
    progress->setTextVisible(false);
    progressRow->addWidget(progress, 1);
    progressRow->addWidget(controls_.Add(IDC_NEWSHAPE_STAGE, new QLabel(this)));
    column->addLayout(progressRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(controls_.Add(IDOK, PlainButton(tr("&Make shape"), this)));
    buttons->addWidget(controls_.Add(IDCANCEL, PlainButton(tr("Cancel"), this)));
    column->addLayout(buttons);
}

void CNewShapeDlg::FillFonts()
{
    auto* family = controls_.As<QComboBox>(IDC_NEWSHAPE_FONT);
    for (const QString& name : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(name))
            family->addItem(name);
    }
    // findText gives -1 when the default family is not installed; the first family is taken then.
    const int preferred = family->findText(DefaultFamily());
    family->setCurrentIndex(preferred >= 0 ? preferred : 0);
    // Called by hand because the box's signal is not connected yet; without it the style box would
    // start empty.
    OnFamilyChosen();
}

void CNewShapeDlg::OnFamilyChosen()
{
    auto* style = controls_.As<QComboBox>(IDC_NEWSHAPE_STYLE);
    // The styles of the family chosen before must go first, or they would stay in the list beside
    // the new ones.
    style->clear();
    style->addItems(QFontDatabase::styles(controls_.As<QComboBox>(IDC_NEWSHAPE_FONT)->currentText()));
    // Bold letters make sturdier shapes, as the default font is bold.
    const int bold = style->findText(QStringLiteral("Bold"));
    // The match is for the whole name, so "Bold Italic" does not count; without a plain "Bold" the
    // first style stays chosen.
    if (bold >= 0)
        style->setCurrentIndex(bold);
}

void CNewShapeDlg::ConnectControls()
{
    connect(controls_.As<QPushButton>(IDC_NEWSHAPE_OPEN), &QPushButton::clicked, this, &CNewShapeDlg::OnChoosePicture);
    connect(controls_.As<QPushButton>(IDC_NEWSHAPE_SHOW_TEXT), &QPushButton::clicked, this, &CNewShapeDlg::OnShowText);
    connect(controls_.As<QPushButton>(IDOK), &QPushButton::clicked, this, &CNewShapeDlg::OnMake);
    connect(controls_.As<QPushButton>(IDCANCEL), &QPushButton::clicked, this, &CNewShapeDlg::reject);
    auto* text = controls_.As<QLineEdit>(IDC_NEWSHAPE_TEXT);
    // Return in a field calls the command directly, past the enabled state of its button, so
    // OnShowText and OnMake repeat the checks that UpdateControlStates makes for the buttons.
    connect(text, &QLineEdit::returnPressed, this, &CNewShapeDlg::OnShowText);
    connect(text, &QLineEdit::textChanged, this, &CNewShapeDlg::UpdateControlStates);
    connect(controls_.As<QLineEdit>(IDC_NEWSHAPE_NAME), &QLineEdit::returnPressed, this, &CNewShapeDlg::OnMake);
    connect(controls_.As<QComboBox>(IDC_NEWSHAPE_FONT), &QComboBox::currentIndexChanged, this,
            &CNewShapeDlg::OnFamilyChosen);
    // The watchers belong to the dialog, so these slots run on its thread through the event loop,
    // and may touch widgets although the work ran elsewhere.
    connect(&finding_, &QFutureWatcher<TShownShape>::finished, this, &CNewShapeDlg::OnFound);
    connect(&compiling_, &QFutureWatcher<TCompileResult>::progressValueChanged, this, &CNewShapeDlg::OnCompileStage);
    connect(&compiling_, &QFutureWatcher<TCompileResult>::finished, this, &CNewShapeDlg::OnCompiled);
}

void CNewShapeDlg::UpdateControlStates()
{
    // Cancel is left out on purpose of the list below and stays enabled during a run. The view is
    // disabled while busy, so the user cannot move the centre away from the one being compiled.
    const bool finding = Finding();
    const bool compiling = Compiling();
    const bool idle = !finding && !compiling;
    const bool hasText = !controls_.As<QLineEdit>(IDC_NEWSHAPE_TEXT)->text().isEmpty();
    for (int id : {IDC_NEWSHAPE_OPEN, IDC_NEWSHAPE_TEXT, IDC_NEWSHAPE_FONT, IDC_NEWSHAPE_STYLE})
        Control(id)->setEnabled(idle);
    Control(IDC_NEWSHAPE_SHOW_TEXT)->setEnabled(idle && hasText);
    view_->setEnabled(idle);
    Control(IDC_NEWSHAPE_NAME)->setEnabled(idle && found_ != nullptr);
    Control(IDOK)->setEnabled(idle && found_ != nullptr);
    auto* progress = controls_.As<QProgressBar>(IDC_NEWSHAPE_PROGRESS);
    auto* stage = controls_.As<QLabel>(IDC_NEWSHAPE_STAGE);
    progress->setVisible(!idle);
    stage->setVisible(!idle);
    if (finding) {
        // This range stays on the bar until OnMake sets a counted one.
        progress->setRange(0, 0);  // no steps to count: a busy bar
        stage->setText(tr("Looking for the outline..."));
    }
}

QString CNewShapeDlg::Notes() const
{
    return controls_.As<QPlainTextEdit>(IDC_NEWSHAPE_NOTES)->toPlainText();
}

void CNewShapeDlg::ShowNotes(const QString& text)
{
    controls_.As<QPlainTextEdit>(IDC_NEWSHAPE_NOTES)->setPlainText(text);
}

void CNewShapeDlg::OnChoosePicture()
{
    if (Finding() || Compiling())
        return;
    const std::optional<QString> chosen = prompts_.AskOpenFile(this, ShapeSourceFilter(), pictureFolder_);
    if (!chosen)
        return;
    const QFileInfo file(*chosen);
    pictureFolder_ = file.absolutePath();
    controls_.As<QLineEdit>(IDC_NEWSHAPE_FILE)->setText(*chosen);
    TShapeSource source;
    source.file = std::filesystem::path(chosen->toStdString());
    // For "rose.v2.png" the notes say "rose.v2.png" and the proposed name is "rose.v2": only the
    // last ending is cut off.
    Find(source, file.fileName(), file.completeBaseName());
}

void CNewShapeDlg::OnShowText()
{
    const QString text = controls_.As<QLineEdit>(IDC_NEWSHAPE_TEXT)->text();
    if (Finding() || Compiling() || text.isEmpty())
        return;
    // The input is now the text, so the path of an earlier file must not stay on show.
    controls_.As<QLineEdit>(IDC_NEWSHAPE_FILE)->clear();
    TShapeSource source;
    source.text = text.toStdString();
    source.font = FontconfigName(controls_.As<QComboBox>(IDC_NEWSHAPE_FONT)->currentText(),
                                 controls_.As<QComboBox>(IDC_NEWSHAPE_STYLE)->currentText());
    Find(source, tr("the text \"%1\"").arg(text), NameFromText(text));
}

void CNewShapeDlg::Find(const TShapeSource& source, const QString& what, const QString& name)
{
    what_ = what;
    // The earlier outline is dropped before the search starts, so if this input is refused, Make
    // stays disabled instead of compiling the previous one.
    found_.reset();
    foundNotes_.clear();
    view_->Clear();
    controls_.As<QLineEdit>(IDC_NEWSHAPE_NAME)->setText(name);
    ShowNotes({});
    findPending_ = true;
    // The run stores its own copy of the source, so the caller's may go out of scope at once.
    finding_.setFuture(QtConcurrent::run(FindToShow, source));
    UpdateControlStates();
}

void CNewShapeDlg::OnFound()
{
    // A cancelled run still reports that it finished; StopRuns has cleared the flag by then, and
    // the outcome is ignored.
    if (!findPending_)
        return;
    findPending_ = false;
    // A future cancelled before it gave a result has none, and asking for it would be an error.
    if (finding_.future().resultCount() == 0) {
        UpdateControlStates();
        return;
    }
    const TShownShape shown = finding_.result();
    const TFoundShape& found = *shown.found;
    if (!found.status) {
        // The picture is shown even when refused, without an outline. found_ stays null, which
        // keeps the name field and Make disabled.
        view_->Show(shown.picture, shown.inputSize, nullptr);
        ShowNotes(tr("No shape can be made from %1: %2").arg(what_, UserText(found.status)));
        UpdateControlStates();
        return;
    }
    found_ = shown.found;
    view_->Show(shown.picture, shown.inputSize, found_);
    QStringList lines;
    // This line about the centre must stay the first: OnCentreMoved replaces the text up to the
    // first line break.
    lines << (found.centreMarked ? tr("The red dot gives the centre. Drag it, or click inside the outline, to move it.")
                                 : tr("The centre is chosen for the shape. Drag it, or click inside the outline, to "
                                      "move it."));
    // The core's notes, worded as plivet make-shape prints them.
    // A note is a list item ("kept 1 hole"); each line here is a sentence.
    auto asSentence = [](const std::string& note) { return tr("%1.").arg(AsSentence(note)); };
    // The count is used twice, to pick singular or plural and to fill in the number: 2 holes
    // become "Kept 2 holes."
    if (!found.holes.empty())
        lines << asSentence(Format(TrN("kept %zu hole", "kept %zu holes", found.holes.size()), found.holes.size()));
    for (const std::string& note : found.notes)
        lines << asSentence(note);
    for (const TLeftOutPiece& piece : found.leftOut)
        lines << tr("Left out: %1.").arg(QString::fromStdString(piece.description));
    // Kept apart from the text on show, so that a problem can be put above it and later dropped
    // again.
    foundNotes_ = lines.join(QLatin1Char('\n'));
    ShowNotes(foundNotes_);
    UpdateControlStates();
}

// The first line said how the centre was set; a refusal shown was for the
// centre before.
void CNewShapeDlg::OnCentreMoved()
{
    if (foundNotes_.isEmpty())
        return;
    const qsizetype firstEnd = foundNotes_.indexOf(QLatin1Char('\n'));
    // The remainder is taken from the line break itself, so the other lines keep their place below
    // the new first one. With no line break the centre's line was the whole text, and nothing is
    // appended.
    foundNotes_ = tr("The centre is where you put it. Drag it, or click inside the outline, to move it.") +
                  (firstEnd < 0 ? QString() : foundNotes_.mid(firstEnd));
    ShowNotes(foundNotes_);
}

// Expects a trimmed name, as OnMake passes it: a name of blanks alone then arrives empty and gets
// the first message. The first problem found is the one reported.
QString CNewShapeDlg::NameProblem(const QString& name) const
{
    if (name.isEmpty())
        return tr("Give the shape a name.");
    if (name.contains(QLatin1Char('/')))
        return tr("A shape's name cannot hold \"/\". Choose another name.");
    // The library leaves hidden files out: such a shape would never be listed.
    if (name.startsWith(QLatin1Char('.')))
        return tr("A shape's name cannot start with \".\". Choose another name.");
    return {};
}

void CNewShapeDlg::OnMake()
{
    if (Finding() || Compiling() || !found_)
        return;
    auto* nameEdit = controls_.As<QLineEdit>(IDC_NEWSHAPE_NAME);
    const QString name = nameEdit->text().trimmed();
    if (const QString problem = NameProblem(name); !problem.isEmpty()) {
        ShowNotes(problem + QStringLiteral("\n\n") + foundNotes_);
        nameEdit->setFocus();
        return;
    }
    // The trimmed name goes back into the field because OnCompiled reads it from there; the file
    // written then matches the one asked about below.
    nameEdit->setText(name);
    std::error_code error;
    // The question comes before the compile, so declining costs no work. Answer 0 is the first
    // choice, Replace; any other answer leaves the dialog as it was.
    const std::filesystem::path target = LibraryShapePath(name.toStdString(), userLibrary_);
    if (std::filesystem::exists(target, error) &&
        prompts_.AskChoice(this, PromptCaption(),
                           tr("Your library holds a shape called %1 already. Replace it?").arg(name),
                           {tr("&Replace"), tr("Cancel")}) != 0)
        return;

    auto* progress = controls_.As<QProgressBar>(IDC_NEWSHAPE_PROGRESS);
    // Replaces the busy range left by finding. The steps run 0, 1, 2 in a range of 3, so the bar
    // stands at two thirds while the shape is being added.
    progress->setRange(0, kCompileSteps);
    // Shows the first stage at once, without waiting for the run to report.
    OnCompileStage(0);
    // The run gets its own handle on the outline and its own copy of the work.
    const TCompileWork work = compileWork_;
    const std::shared_ptr<const TFoundShape> found = found_;
    const TVec2 centre = view_->Centre();
    compilePending_ = true;
    compiling_.setFuture(QtConcurrent::run([work, found, centre](QPromise<TCompileResult>& promise) {
        promise.setProgressRange(0, kCompileSteps);
        const TMakeProgress progress = [&promise](TMakeStage stage) {
            promise.setProgressValue(StepOf(stage));
            // False tells the work to stop; it becomes so once StopRuns has cancelled the future.
            return !promise.isCanceled();
        };
        TCompileResult result;
        if (TStatus guarded = Guarded([&] { result = work(*found, centre, progress); }); !guarded) {
            result = {};
            result.status = std::move(guarded);
        }
        // Once the future is cancelled the result is not stored, which is why OnCompiled checks
        // the count before reading one.
        promise.addResult(std::move(result));
    }));
    UpdateControlStates();
}

void CNewShapeDlg::OnCompileStage(int step)
{
    const char* const stages[] = {
        QT_TR_NOOP("Checking the outline..."),
        QT_TR_NOOP("Compiling the shape..."),
        QT_TR_NOOP("Adding the shape to your library..."),
    };
    // The progress range includes 3, one past the last text, so the step is checked before it is
    // used as an index.
    if (step < 0 || step >= kCompileSteps)
        return;
    controls_.As<QProgressBar>(IDC_NEWSHAPE_PROGRESS)->setValue(step);
    controls_.As<QLabel>(IDC_NEWSHAPE_STAGE)->setText(tr(stages[step]));
}

void CNewShapeDlg::OnCompiled()
{
    // A run left behind by Cancel ends here with nothing to give.
    if (!compilePending_)
        return;
    compilePending_ = false;
    if (compiling_.future().resultCount() == 0) {
        UpdateControlStates();
        return;
    }
    const TCompileResult result = compiling_.result();
    // found_ and the view are kept, so the user can move the centre and press Make again. The
    // reason stands above the notes and disappears with the next move of the centre.
    if (!result.status) {
        ShowNotes(tr("The shape was not made: %1").arg(UserText(result.status)) + QStringLiteral("\n\n") +
                  foundNotes_);
        UpdateControlStates();
        return;
    }
    const std::string name = controls_.As<QLineEdit>(IDC_NEWSHAPE_NAME)->text().toStdString();
    // Writing happens here and not in the run, so a compile cancelled beforehand leaves the
    // library untouched.
    const TShapeImport added = AddShapeToLibrary(name, result.bytes, userLibrary_);
    if (!added.ok) {
        ShowNotes(QString::fromStdString(added.message));
        UpdateControlStates();
        return;
    }
    // Set before accept, since the caller reads AddedShape once the dialog has closed.
    added_ = added.shape;
    // A shape made with a compromise (notch tips that show the background)
    // is added, and the user told what to expect of it.
    for (const std::string& note : result.notes)
        prompts_.ShowMessage(this, PromptCaption(),
                             tr("\"%1\" was added to your library; %2.")
                                 .arg(QString::fromStdString(name), QString::fromStdString(note)));
    accept();
}

void CNewShapeDlg::StopRuns()
{
    // The flags are cleared before cancelling, so a finish signal that still arrives finds nothing
    // pending. Cancelling cannot interrupt a search already running: FindToShow goes on to its end
    // and its result is dropped, while a compile learns of it through its progress callback.
    findPending_ = false;
    compilePending_ = false;
    finding_.future().cancel();
    compiling_.future().cancel();
}

void CNewShapeDlg::reject()
{
    StopRuns();
    QDialog::reject();
}
