#include "TracewrightDlg.h"

#include "ControlIds.h"
#include "DialogUnits.h"
#include "Prompts.h"
#include "Resources.h"
#include "authoring/TracedShapeCompile.h"
#include "TracewrightTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

enum class EKind { kRightLabel, kLabel, kReadOnlyEdit, kButton, kCheckBox };

struct TControlTemplate {
    int id;  // 0: a label without ID
    EKind kind;
    const char* text;
    int x, y, width, height;  // dialog units
};

// Template 102, in its tab order, and the Linux check box under the rules text.
const TControlTemplate kControls[] = {
    {0, EKind::kRightLabel, texts::kResourceDirLabel, 3, 9, 54, 8},
    {IDC_RESOURCE_DIR, EKind::kReadOnlyEdit, "", 61, 6, 362, 15},
    {IDC_CHOOSE_DIR, EKind::kButton, texts::kChooseDir, 431, 3, 88, 19},
    {0, EKind::kLabel, texts::kDrawingRules, 20, 36, 372, 54},
    {IDC_ALSO_WSHP, EKind::kCheckBox, texts::kAlsoWshp, 20, 92, 300, 10},
    {IDC_GENERATE, EKind::kButton, texts::kGenerate, 399, 81, 112, 31},
};

constexpr int kWindowWidthDlu = 525;
constexpr int kWindowHeightDlu = 117;

QWidget* MakeControl(const TControlTemplate& item, QWidget* parent)
{
    const QString text = QString::fromUtf8(item.text);
    switch (item.kind) {
    case EKind::kRightLabel: {
        auto* label = new QLabel(text, parent);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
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
    return nullptr;
}

QString PathText(const fs::path& path)
{
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path.string())));
}

}  // namespace

CTracewrightDlg::CTracewrightDlg(ITracewrightPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts)
{
    // A fixed-size window with a title bar, a window menu and a minimise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(texts::kWindowCaption));
    setWindowIcon(ProgramIcon());
    QFont dialogFont = font();
    dialogFont.setPixelSize(kDialogFontPixels);
    setFont(dialogFont);
    setFixedSize(DluSize(kWindowWidthDlu, kWindowHeightDlu));
    setSizeGripEnabled(false);

    CreateControls();
    CreateWindowMenu();
    UpdateControls();
}

CTracewrightDlg::~CTracewrightDlg()
{
    // A run still going ends after its current drawing; no box is shown any more.
    relay_.Abandon();
    if (worker_.joinable())
        worker_.join();
}

void CTracewrightDlg::CreateControls()
{
    for (const TControlTemplate& item : kControls) {
        QWidget* control = MakeControl(item, this);
        control->setGeometry(DluRect(item.x, item.y, item.width, item.height));
        if (item.id != 0) {
            control->setObjectName(QStringLiteral("IDC_%1").arg(item.id));
            control->setProperty("controlId", item.id);
            controls_[item.id] = control;
        }
    }
    connect(qobject_cast<QPushButton*>(Control(IDC_CHOOSE_DIR)), &QPushButton::clicked, this,
            &CTracewrightDlg::ChooseResourceDir);
    connect(qobject_cast<QPushButton*>(Control(IDC_GENERATE)), &QPushButton::clicked, this,
            &CTracewrightDlg::GenerateWpolyFiles);
}

// Linux window managers keep their window menu to themselves: the About item
// lives in this window's own context menu and on F1.
void CTracewrightDlg::CreateWindowMenu()
{
    aboutAction_ = new QAction(QString::fromUtf8(texts::kAboutMenuItem), this);
    aboutAction_->setData(int(IDM_ABOUTBOX));
    aboutAction_->setShortcut(QKeySequence(Qt::Key_F1));
    aboutAction_->setShortcutContext(Qt::WindowShortcut);
    connect(aboutAction_, &QAction::triggered, this, &CTracewrightDlg::ShowAbout);
    addAction(aboutAction_);

    windowMenu_ = new QMenu(this);
    windowMenu_->addAction(aboutAction_);
}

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
    if (running_)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void CTracewrightDlg::ChooseResourceDir()
{
    if (running_)
        return;
    const std::optional<QString> folder = prompts_.AskFolder(this, QString::fromUtf8(texts::kFolderBrowserTitle));
    if (!folder)
        return;
    resourceDir_ = fs::path(QFile::encodeName(*folder).toStdString());
    qobject_cast<QLineEdit*>(Control(IDC_RESOURCE_DIR))->setText(PathText(resourceDir_));
}

void CTracewrightDlg::GenerateWpolyFiles()
{
    if (running_)
        return;
    running_ = true;
    UpdateControls();
    relay_.Reset();
    const bool alsoWshp = qobject_cast<QCheckBox*>(Control(IDC_ALSO_WSHP))->isChecked();
    auto run = std::make_shared<std::function<bool()>>(
        [this, dir = resourceDir_, environment = RunEnvironment(alsoWshp)] {
            return ::GenerateWpolyFiles(dir, doc_, scanner_, environment);
        });
    try {
        worker_ = std::thread([this, run] {
            const bool complete = (*run)();
            QMetaObject::invokeMethod(this, [this, complete] { OnRunFinished(complete); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread to be had: run here, blocking the window until the end.
        OnRunFinished((*run)());
    }
}

TBatchEnvironment CTracewrightDlg::RunEnvironment(bool alsoWshp)
{
    TBatchEnvironment environment;
    environment.show = [this](const TBatchMessage& message) {
        relay_.Run(this, [this, message] { ShowBatchMessage(message); });
    };
    environment.seeds = seeds_;
    environment.makesShapes = alsoWshp;
    // Stops the run after its current drawing once the window is going away;
    // until then it only adds the shape when asked to.
    environment.afterWrite = [this, alsoWshp](const TTracedDrawing& traced) {
        if (relay_.Abandoned())
            return TStatus::Failure("the window was closed");
        return alsoWshp ? CompileTracedOutline(traced) : TStatus::Success();
    };
    return environment;
}

void CTracewrightDlg::ShowBatchMessage(const TBatchMessage& message)
{
    const QString caption = QString::fromUtf8(message.box == TMessageBox::Prompt ? texts::kPromptCaption
                                                                                  : texts::kProgramName);
    prompts_.ShowMessage(this, caption, QString::fromUtf8(message.text));
}

void CTracewrightDlg::OnRunFinished(bool complete)
{
    if (worker_.joinable())
        worker_.join();
    running_ = false;
    UpdateControls();
    emit runFinished(complete);
}

void CTracewrightDlg::ShowAbout()
{
    if (!running_)
        prompts_.ShowAbout(this);
}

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
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !qobject_cast<QPushButton*>(focusWidget())) {
        if (!running_)
            accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
