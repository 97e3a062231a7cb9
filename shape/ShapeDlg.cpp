// Construction, initialisation, layout, timers, menu and closing of the
// studio's main window. The commands are in ShapeDlgCommands.cpp, painting
// and the views in ShapeDlgPaint.cpp.
#include "ShapeDlg.h"

#include "ControlIds.h"
#include "imaging/PictureType.h"
#include "Prompts.h"
#include "Resources.h"
#include "shapefiles/ShapeLibraryLoader.h"
#include "StudioClient.h"

#include <QAction>
#include <QButtonGroup>
#include <QKeySequence>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The kinds of widget MakeControl can build; a new kind needs a case there.
enum class EKind {
    kButton,
    kDefaultButton,
    kBitmapButton,
    kGroupBox,
    kStatic,
    kStaticCentred,
    kRadio,
    kCheckBox,
    kTrackbar,
    kEdit,
};

// One control as CreateControls makes it: text is UTF-8, and the two flags set its first visible
// and enabled state.
struct TControlTemplate {
    int id;
    EKind kind;
    const char* text;
    bool hidden;
    bool disabled;
};

// Template 102 in creation order: the group boxes first, so the controls
// they frame lie above them. Bitmap buttons keep their template text as
// their accessible name; the bitmap is what shows.
const TControlTemplate kTemplate[] = {
    {IDC_SETTINGS_GROUP, EKind::kGroupBox, "设置(Setting)", false, false},
    {IDC_SWATCH_FRAME, EKind::kGroupBox, "", false, false},
    {IDC_PICTURE_FRAME, EKind::kGroupBox, "", false, false},
    {IDC_APPLY, EKind::kDefaultButton, "变形(Apply)", false, false},
    {IDC_DISPLAY_LABEL, EKind::kStatic, " 显示(Display):", false, false},
    {IDC_SHOW_BOTH, EKind::kRadio, "同时显示(Show Both)", false, false},
    {IDC_SHOW_SRC, EKind::kRadio, "仅原图(Show Only Src)", false, false},
    {IDC_SHOW_DST, EKind::kRadio, "仅目标图(Show Only Dst)", false, false},
    {IDC_DETAIL_LABEL, EKind::kStatic, "细节(Detail):", false, false},
    {IDC_HORIZONTAL, EKind::kRadio, "横向(horizontal)", false, false},
    {IDC_VERTICAL, EKind::kRadio, "竖向(vertical)", false, false},
    {IDC_ANGLE_LABEL, EKind::kStatic, "角度(Angle):", false, false},
    {IDC_ANGLE, EKind::kTrackbar, "", false, false},
    {IDC_ANGLE_VALUE, EKind::kStaticCentred, "0", false, false},
    {IDC_COLOUR_LABEL, EKind::kStatic, "填充背景色(BkColor):", false, false},
    {IDC_RED, EKind::kTrackbar, "", false, false},
    {IDC_GREEN, EKind::kTrackbar, "", false, false},
    {IDC_BLUE, EKind::kTrackbar, "", false, false},
    {IDC_RED_LETTER, EKind::kStaticCentred, "R", false, false},
    {IDC_GREEN_LETTER, EKind::kStaticCentred, "G", false, false},
    {IDC_BLUE_LETTER, EKind::kStaticCentred, "B", false, false},
    {IDC_RED_VALUE, EKind::kStaticCentred, "0", false, false},
    {IDC_GREEN_VALUE, EKind::kStaticCentred, "0", false, false},
    {IDC_BLUE_VALUE, EKind::kStaticCentred, "0", false, false},
    {IDC_PREVIEW_LABEL, EKind::kStatic, "预览(Preview):", false, false},
    {IDC_WAIT_TEXT, EKind::kStaticCentred, "请等待...(Please wait...)", false, false},
    {IDC_LOADING_TEXT, EKind::kStatic, "正在加载资源请等待(loading resource)...", false, false},
    {IDC_OPEN, EKind::kBitmapButton, "open", false, false},
    {IDC_SAVE, EKind::kBitmapButton, "save", false, false},
    {IDC_DOWNLOAD, EKind::kBitmapButton, "down", false, false},
    {IDC_PICKER_TOGGLE, EKind::kBitmapButton, "down", false, false},
    {IDC_VIDEO, EKind::kBitmapButton, "video", false, false},
    {IDC_FULL_SIZE, EKind::kCheckBox, "100%", true, true},
    {IDC_FEATHER, EKind::kEdit, "", true, true},
    {IDC_DEV_SHAPE, EKind::kButton, "SHAPE", true, true},
    {IDC_DEV_POLYLINE, EKind::kButton, "POLYLINE", true, true},
    {IDC_DEV_PICTURE, EKind::kButton, "PICTURE", true, true},
    {IDC_DEV_OPEN_WPOLY, EKind::kButton, "打开WPOLY目录", true, true},
    {IDC_DEV_WPOLY_TO_WSHP, EKind::kButton, "wpoly -> wshp", true, true},
    {IDC_DEV_WSHP_PROGRESS, EKind::kStatic, "WSHP生成 0/1", true, true},
    {IDC_DEV_SRC, EKind::kButton, "src", true, true},
    {IDC_DEV_DST, EKind::kButton, "dst", true, true},
    {IDC_DEV_START, EKind::kButton, "start", true, true},
};

// Bitmaps of the five bitmap buttons, in the order they are set.
struct TButtonBitmap {
    int button;
    int bitmap;
};
const TButtonBitmap kButtonBitmaps[] = {
    {IDC_PICKER_TOGGLE, IDB_DOWN},
    {IDC_OPEN, IDB_OPEN},
    {IDC_SAVE, IDB_SAVE},
    {IDC_DOWNLOAD, IDB_DOCS},
    {IDC_VIDEO, IDB_VIDEO},
};

// The id is handed to OnCommand when the entry is chosen; an empty shortcut means none.
struct TMenuItem {
    int id;
    const char* text;
    QKeySequence shortcut;
};

// Gives the window time to appear before the library loads, and is also the wait between tries
// while an Apply runs.
constexpr int kStartupDelayMs = 200;
// At most about 20 repaints a second.
constexpr int kRepaintPeriodMs = 50;
constexpr QSize kStartupWindowSize(1024, 680);
constexpr int kDialogFontPixels = 11;

// Builds the widget for one template row. The parent owns it, so callers don't delete it.
QWidget* MakeControl(const TControlTemplate& item, QWidget* parent)
{
    const QString text = QString::fromUtf8(item.text);
    switch (item.kind) {
    case EKind::kButton:
        return new QPushButton(text, parent);
    case EKind::kDefaultButton: {
        auto* button = new QPushButton(text, parent);
        // Enter in the dialog presses this button.
        button->setDefault(true);
        return button;
    }
    case EKind::kBitmapButton: {
        auto* button = new QPushButton(parent);
        // The icon comes later, in InitControls; until then the button shows nothing.
        button->setAccessibleName(text);
        return button;
    }
    case EKind::kGroupBox:
        return new QGroupBox(text, parent);
    case EKind::kStatic:
        return new QLabel(text, parent);
    case EKind::kStaticCentred: {
        auto* label = new QLabel(text, parent);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return label;
    }
    case EKind::kRadio:
        return new QRadioButton(text, parent);
    case EKind::kCheckBox:
        return new QCheckBox(text, parent);
    case EKind::kTrackbar: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setTickPosition(QSlider::NoTicks);
        return slider;
    }
    case EKind::kEdit:
        return new QLineEdit(text, parent);
    }
    // Reached only for a value outside the enumeration.
    return nullptr;
}

}  // namespace

// Builds the window from the inside out: the screen size, the client area with its surface, the
// controls and the menu, then the frame that holds them. OnInitDialog comes last because it uses
// all of these.
CShapeDlg::CShapeDlg(IPrompts& prompts, std::filesystem::path libraryFolder, std::filesystem::path userLibraryFolder,
                     QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      libraryFolder_(std::move(libraryFolder)),
      userLibraryFolder_(std::move(userLibraryFolder)),
      icon_(StudioIcon()),
      picker_([this](int index) { OnShapeChosen(index); })
{
    setWindowTitle(QStringLiteral("Plivet"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    // The control rectangles were made for a small, narrow dialog font: the
    // CJK font's own Latin letters are narrower than the usual sans serif,
    // and slightly tightened, "仅目标图(Show Only Dst)" fits its radio button.
    QFont small = font();
    small.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), small.family()});
    small.setPixelSize(kDialogFontPixels);
    small.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    setFont(small);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Set before any view is attached, since a view's bitmap takes this size once and keeps it.
    if (screen != nullptr)
        viewShared_.screen = TSize{screen->size().width(), screen->size().height()};

    // The client area and the surface need each other: the client gets the surface here, and the
    // surface learns of its widget two lines below.
    client_ = new TStudioClient(surface_, this);
    client_->setMinimumSize(kMinimumClientSize);
    surface_.SetWidget(client_);
    CreateControls();
    CreateMenu();

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    // As the layout's menu bar it takes its height off the top, and client_ gets the rest.
    frame->setMenuBar(menu_);
    frame->addWidget(client_);

    OnInitDialog();
}

CShapeDlg::~CShapeDlg()
{
    // A running Apply uses members of this window, so it has to end before they are destroyed.
    StopApply();
}

// Siblings made later lie on top in Qt, so the template's order is also the stacking order.
void CShapeDlg::CreateControls()
{
    for (const TControlTemplate& item : kTemplate) {
        QWidget* control = controls_.Add(item.id, MakeControl(item, client_));
        control->setVisible(!item.hidden);
        control->setEnabled(!item.disabled);
    }
    // The label of edit 1030 has no ID of its own.
    featherLabel_ = new QLabel(QStringLiteral("羽化边缘(emergence)"), client_);
    featherLabel_->hide();
    featherLabel_->setEnabled(false);

    // Not in the template: it stays hidden until an Apply needs it.
    auto* progress = controls_.Add(IDC_APPLY_PROGRESS, new QProgressBar(client_));
    progress->setTextVisible(false);
    progress->hide();

    // Two radio groups share one parent: keep them apart.
    auto* display = new QButtonGroup(this);
    // Radio buttons with the same parent exclude each other in Qt, so without groups choosing a
    // direction would clear the display choice. The control IDs serve as group IDs.
    for (int id : {IDC_SHOW_SRC, IDC_SHOW_DST, IDC_SHOW_BOTH})
        display->addButton(controls_.As<QRadioButton>(id), id);
    auto* detail = new QButtonGroup(this);
    for (int id : {IDC_HORIZONTAL, IDC_VERTICAL})
        detail->addButton(controls_.As<QRadioButton>(id), id);
}

// Fills the two menus from tables and sends every entry through OnCommand, so menu and shortcut
// take the same path.
void CShapeDlg::CreateMenu()
{
    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("IDR_%1").arg(IDR_MENU));
    const TMenuItem fileItems[] = {
        {ID_FILE_OPEN, "打开图片(Open)...", QKeySequence::Open},
        {ID_FILE_SAVE, "保存图片(Save)...", QKeySequence::Save},
        {ID_FILE_IMPORT_SHAPE, "导入形状(Import shape)...", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {ID_FILE_EXIT, "退出(Exit)", {}},
    };
    const TMenuItem helpItems[] = {{ID_HELP_ABOUT, "关于(About)", QKeySequence(Qt::Key_F1)}};
    // A generic lambda, because the two tables are arrays of different length.
    auto addItems = [this](QMenu* popup, const auto& items) {
        for (const TMenuItem& item : items) {
            QAction* action = popup->addAction(QString::fromUtf8(item.text));
            action->setData(item.id);
            action->setShortcut(item.shortcut);
            // Kept by ID so that UpdateControlStates can switch entries on and off through
            // MenuAction.
            menuActions_[item.id] = action;
            // Copied for the handler: item refers to a table that is gone when CreateMenu returns.
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        }
    };
    addItems(menu_->addMenu(QStringLiteral("文件(File)")), fileItems);
    addItems(menu_->addMenu(QStringLiteral("帮助(Help)")), helpItems);
}

// Null for an ID that no menu entry has.
QAction* CShapeDlg::MenuAction(int id) const
{
    const auto it = menuActions_.find(id);
    return it == menuActions_.end() ? nullptr : it->second;
}

// Brings the window to its first usable state. The order matters: the client area needs its size
// before the layout is applied, the layout rules must be there before the swatch is filled, and
// the views are placed before they render.
void CShapeDlg::OnInitDialog()
{
    setWindowIcon(icon_);

    // The window's start-up size and place; the client area is what lies
    // below the menu bar.
    resize(kStartupWindowSize);
    // Runs the layout now and not at the first show, so that client_ has its real size for the
    // lines below.
    layout()->activate();
    // Puts the window's middle on the middle of the free screen area: a 1024 x 680 window on 1920
    // x 1080 goes to (448, 200).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    surface_.Resize(client_->width(), client_->height(), palette().color(QPalette::Window).rgb());

    InstallLayout();
    ApplyLayout(layout_, ClientSize(), [this](int32_t id, const TRect& r) { MoveControl(id, r); });

    InitControls();

    PlaceSourceView();
    PlaceResultView();
    // Fit is the opposite of the 100% box, and Render chooses its scaling by it, so it is set
    // first.
    const bool fit = !IsChecked(IDC_FULL_SIZE);
    sourceView_.fit = fit;
    resultView_.fit = fit;
    // Render returns at once while the document has no loaded picture.
    sourceView_.Render();
    resultView_.Render();

    controls_.As<QSlider>(IDC_ANGLE)->setRange(0, 360);
    controls_.As<QSlider>(IDC_ANGLE)->setValue(0);

    Control(IDC_OPEN)->setToolTip(QStringLiteral("打开图片(Open picture)"));
    Control(IDC_SAVE)->setToolTip(QStringLiteral("保存变形图片(Save Result picture)"));
    Control(IDC_DOWNLOAD)->setToolTip(QStringLiteral("作品集,形状资源(shapes and doc.)"));

    // Fires once per start; OnDeferredStartup starts it again when it has to wait.
    startupTimer_.setSingleShot(true);
    connect(&startupTimer_, &QTimer::timeout, this, [this] { OnTimer(kStartupTimer); });
    connect(&repaintTimer_, &QTimer::timeout, this, [this] { OnTimer(kRepaintTimer); });
    startupTimer_.start(kStartupDelayMs);
    // Sets just the interval; RequestPaint on the next line starts the timer.
    repaintTimer_.setInterval(kRepaintPeriodMs);
    RequestPaint();

    const QByteArray builtin = BuiltinPictureBytes();
    // The built-in picture is optional: when it is missing or can't be decoded, its view isn't
    // placed or rendered.
    if (!builtin.isEmpty() &&
        builtinDoc_.LoadMemory(reinterpret_cast<const uint8_t*>(builtin.constData()),
                               static_cast<size_t>(builtin.size()), kPicturePng)) {
        PlaceBuiltinView();
        builtinView_.Render();
    }

    Control(IDC_VIDEO)->hide();

    // Connected last: setting the controls up above is not a user's change.
    ConnectControls();

    // Installed at the end, so no callback reaches Relayout or the mouse handlers before the views
    // and layout rules are ready.
    client_->SetHandlers({
        [this](QPoint at) { return OnLeftPress(at); },
        [this](QPoint at) { OnMouseMove(at); },
        [this] { OnLeftRelease(); },
        [this] { Relayout(); },
    });
}

// Gives the controls their first values: both pictures shown, vertical, and a white background of
// 255, 255, 255.
void CShapeDlg::InitControls()
{
    controls_.As<QRadioButton>(IDC_SHOW_BOTH)->setChecked(true);
    controls_.As<QRadioButton>(IDC_VERTICAL)->setChecked(true);
    for (int id : {IDC_RED, IDC_GREEN, IDC_BLUE}) {
        controls_.As<QSlider>(id)->setRange(0, 255);
        controls_.As<QSlider>(id)->setValue(255);
    }
    for (int id : {IDC_RED_VALUE, IDC_GREEN_VALUE, IDC_BLUE_VALUE})
        SetText(id, QStringLiteral("255"));
    for (const TButtonBitmap& b : kButtonBitmaps) {
        const QPixmap bitmap = ButtonBitmap(b.bitmap);
        buttonBitmaps_.push_back(bitmap);
        auto* button = controls_.As<QPushButton>(b.button);
        button->setIcon(QIcon(bitmap));
        button->setIconSize(bitmap.size());
    }
    // The swatch is drawn on the surface and is no control of its own. SwatchArea reads areas_, so
    // InstallLayout must have run.
    FillArea(SwatchArea(), SwatchRgb());
    Control(IDC_WAIT_TEXT)->hide();
}

// Joins controls to their handlers, the plain buttons through a table of member functions.
void CShapeDlg::ConnectControls()
{
    struct TClick {
        int id;
        void (CShapeDlg::*handler)();
    };
    const TClick clicks[] = {
        {IDC_APPLY, &CShapeDlg::OnApply},
        {IDC_OPEN, &CShapeDlg::OnOpen},
        {IDC_SAVE, &CShapeDlg::OnSave},
        {IDC_SHOW_BOTH, &CShapeDlg::OnDisplayBoth},
        {IDC_SHOW_SRC, &CShapeDlg::OnDisplaySource},
        {IDC_SHOW_DST, &CShapeDlg::OnDisplayResult},
        {IDC_FULL_SIZE, &CShapeDlg::OnFullSizeClicked},
        {IDC_DOWNLOAD, &CShapeDlg::OnDownload},
        {IDC_PICKER_TOGGLE, &CShapeDlg::OnTogglePicker},
    };
    for (const TClick& click : clicks) {
        // Each ID in the table must belong to a button; for another widget the cast gives null and
        // no connection is made.
        auto* button = qobject_cast<QAbstractButton*>(Control(click.id));
        connect(button, &QAbstractButton::clicked, this, click.handler);
    }
    // clicked comes from the user and not from setChecked, so setting a button in code doesn't
    // call OnOrientation. 1 stands for horizontal and 0 for vertical.
    connect(controls_.As<QRadioButton>(IDC_HORIZONTAL), &QRadioButton::clicked, this, [this] { OnOrientation(1); });
    connect(controls_.As<QRadioButton>(IDC_VERTICAL), &QRadioButton::clicked, this, [this] { OnOrientation(0); });
    // Button 1033 renders and presents the result view; the other hidden
    // buttons (1031, 1032, 1034, 1035, 1047, 1051, 1053, 1055) do nothing.
    connect(controls_.As<QPushButton>(IDC_DEV_PICTURE), &QPushButton::clicked, this, [this] {
        // Render fills the view's bitmap and Present copies it, so this order shows the new
        // pixels.
        resultView_.Render();
        resultView_.Present();
    });

    // Every movement of a trackbar counts, so values follow the thumb while
    // it is dragged; a release without movement counts too.
    for (int id : {IDC_ANGLE, IDC_RED, IDC_GREEN, IDC_BLUE}) {
        auto* slider = controls_.As<QSlider>(id);
        // valueChanged also fires when code sets a new value, so a setValue after this point runs
        // OnTrackbar too.
        connect(slider, &QSlider::valueChanged, this, [this, id] { OnTrackbar(id); });
        connect(slider, &QSlider::sliderReleased, this, [this, id] { OnTrackbar(id); });
    }
}

// The rules are fetched once; places are worked out from them anew for every client size.
void CShapeDlg::InstallLayout()
{
    layout_ = StudioLayoutRules();
    areas_ = StudioAreaRules();
}

// The size of the client area below the menu bar, which the layout rules and the drawn areas count
// from.
TSize CShapeDlg::ClientSize() const
{
    return TSize{client_->width(), client_->height()};
}

// A rule whose ID has no control is skipped.
void CShapeDlg::MoveControl(int32_t id, const TRect& place)
{
    if (QWidget* control = Control(id))
        control->setGeometry(place.left, place.top, place.Width(), place.Height());
}

// Fits everything to a new client size: the surface, the controls, then the views and the progress
// bar. The views are rendered again because a fit view's reduced size depends on its rectangle.
void CShapeDlg::Relayout()
{
    // Minimising changes nothing of the layout.
    if (isMinimized())
        return;
    // Every area may have moved: start from a clean face, so nothing drawn
    // at an old place stays, and paint everything again.
    const QRgb face = palette().color(QPalette::Window).rgb();
    surface_.Resize(client_->width(), client_->height(), face);
    surface_.Image().fill(face);
    FillArea(PictureArea(), kStockGrey);
    ApplyLayout(layout_, ClientSize(), [this](int32_t id, const TRect& r) { MoveControl(id, r); });
    PlacePreviewView();
    PlaceSourceView();
    PlaceResultView();
    PlaceApplyProgress();
    // The main document belongs to a running Apply: render when it ends.
    if (applyRun_.Active()) {
        // The flag notes the skipped rendering, so it can be made up after the run.
        viewsNeedRender_ = true;
    } else {
        sourceView_.Render();
        resultView_.Render();
    }
    // The built-in picture has a document of its own, so it can be rendered even while an Apply
    // runs.
    if (builtinShown_) {
        PlaceBuiltinView();
        builtinView_.Render();
    }
    RequestPaint();
    client_->update();
}

// The four drawn areas are computed at each call, so they follow the client size without being
// stored.
TRect CShapeDlg::ShapeMarkArea() const { return PlaceAnchored(areas_.shapeMark, ClientSize()); }
TRect CShapeDlg::SwatchArea() const { return PlaceAnchored(areas_.swatch, ClientSize()); }
TRect CShapeDlg::PreviewArea() const { return PlaceAnchored(areas_.preview, ClientSize()); }
TRect CShapeDlg::PictureArea() const { return PlaceAnchored(areas_.picture, ClientSize()); }

// One repaint tick moves the progress on, then paints if something asked for it. With nothing to
// paint the timer keeps going during an Apply, as the progress still has to move.
void CShapeDlg::OnTimer(int id)
{
    if (id == kStartupTimer)
        OnDeferredStartup();
    else if (id == kRepaintTimer) {
        UpdateApplyProgress();
        if (paintPending_) {
            OnPaint();
            client_->update();
        } else if (!applyRun_.Active()) {
            repaintTimer_.stop();  // nothing changed: rest until something does
        }
    }
}

// Marks the window for painting and wakes the timer. Requests made between two ticks end in a
// single paint.
void CShapeDlg::RequestPaint()
{
    paintPending_ = true;
    if (!repaintTimer_.isActive())
        repaintTimer_.start();
}

// Sets the flag before asking for the paint, so the coming tick finds both.
void CShapeDlg::SetPreviewPending()
{
    previewPending_ = true;
    RequestPaint();
}

// Loads the shape library once, after the window has appeared, with the commands off meanwhile.
void CShapeDlg::OnDeferredStartup()
{
    startupTimer_.stop();
    if (startupDone_)
        return;
    // An Apply started in the first moments owns the engine: load after it.
    if (applyRun_.Active()) {
        // An Apply begun at 150 ms and ended at 650 ms is met at 200, 400 and 600 ms; the load
        // then starts at about 800 ms.
        startupTimer_.start(kStartupDelayMs);
        return;
    }
    startupDone_ = true;

    setWindowTitle(QStringLiteral("Plivet"));
    Control(IDC_LOADING_TEXT)->show();
    loading_ = true;
    // Reads loading_, so it has to follow the assignment, here and at the end of the load.
    UpdateControlStates();

    // The steps build on each other: the canvas and the shapes come before the thumbnails, and a
    // shape is selected before the picker marks engine_.selected as current.
    engine_.CreateThumbnailCanvas();
    LoadLibrary();
    engine_.SelectShape(0);
    picker_.BuildThumbnails(engine_);
    picker_.MarkCurrent(engine_.selected);

    Control(IDC_LOADING_TEXT)->hide();
    loading_ = false;
    UpdateControlStates();
    RequestPaint();
}

// Derives what can be used from two facts, a running Apply and a library load. It keeps no state,
// so call it after either one changes.
void CShapeDlg::UpdateControlStates()
{
    const bool applying = applyRun_.Active();
    const bool commandsOn = !applying && !loading_;
    for (int id : {IDC_OPEN, IDC_SAVE, IDC_PICKER_TOGGLE, IDC_APPLY})
        Control(id)->setEnabled(commandsOn);
    for (int id : {ID_FILE_OPEN, ID_FILE_SAVE})
        MenuAction(id)->setEnabled(!applying);
    // Importing reloads the engine's library.
    MenuAction(ID_FILE_IMPORT_SHAPE)->setEnabled(commandsOn);
    // The settings write the engine's fields, which the run reads.
    for (int id : {IDC_SHOW_BOTH, IDC_SHOW_SRC, IDC_SHOW_DST, IDC_HORIZONTAL, IDC_VERTICAL, IDC_ANGLE, IDC_RED,
                   IDC_GREEN, IDC_BLUE})
        Control(id)->setEnabled(!applying);
    // The picker's window may not have been made yet.
    if (picker_.Exists())
        picker_.Window()->setEnabled(!applying);
}

// Fills engine_.shapes from the studio's folder and the user's folder. Finding no shape files
// brings up a message; single skipped files don't interrupt the user.
void CShapeDlg::LoadLibrary()
{
    const TLibraryLoad load = LoadShapeLibraries(scanner_, {libraryFolder_, userLibraryFolder_}, engine_.shapes);
    if (load.outcome == ELibraryLoad::kNoShapeFiles)
        prompts_.ShowMessage(this, kPromptCaption, QString::fromUtf8(Tr(kNoShapeFilesMessage)));
    // A broken shape file is left out of the library; say which on the
    // diagnostic output so the library's maker can find it.
    for (const TSkippedShape& skipped : load.skipped)
        std::fprintf(stderr, "shape skipped: %s: %s\n", skipped.path.string().c_str(), skipped.reason.c_str());
}

// Escape and the close box both arrive here. Returning without calling QDialog::reject keeps the
// window open.
void CShapeDlg::reject()
{
    if (resultUnsaved_ && !applyRun_.Active()) {
        const int choice = prompts_.AskChoice(
            this, kPromptCaption,
            QStringLiteral("变形图像还没有保存, 要保存吗?\r\nThe deformed picture has not been saved. Save it?"),
            {QStringLiteral("保存(Save)"), QStringLiteral("不保存(Discard)"), QStringLiteral("取消(Cancel)")});
        // A save that fails or is cancelled keeps the window open, so the deformed picture isn't
        // lost.
        if (choice == 0 && !SaveResult())
            return;
        // 1 discards and goes on to close; 2, or any other answer, stays.
        if (choice != 0 && choice != 1)
            return;
    }
    QDialog::reject();
}

// QDialog's accept and reject both end in done, so stopping the run here covers each way of
// closing the dialog.
void CShapeDlg::done(int result)
{
    StopApply();
    QDialog::done(result);
}

// Carries out a command by ID. The run and loading states are tested again here, so a command that
// arrives while its entry should be off has no effect.
void CShapeDlg::OnCommand(int id)
{
    switch (id) {
    case ID_FILE_OPEN:
        if (!applyRun_.Active())
            OnOpen();
        break;
    case ID_FILE_SAVE:
        if (!applyRun_.Active())
            OnSave();
        break;
    case ID_FILE_EXIT:
        // Posted, as a close request, so the menu finishes first.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        break;
    case ID_FILE_IMPORT_SHAPE:
        if (!applyRun_.Active() && !loading_)
            OnImportShape();
        break;
    case ID_HELP_ABOUT:
        OnAbout();
        break;
    default:
        // Any other ID is taken as a control's: an enabled button is clicked as if by the user,
        // and an ID that names no button does nothing.
        if (auto* button = qobject_cast<QAbstractButton*>(Control(id)); button != nullptr && button->isEnabled())
            button->click();
        break;
    }
}

void CShapeDlg::OnAbout()
{
    prompts_.ShowAbout(this, QString::fromStdString(userLibraryFolder_.string()));
}

// A missing control, or one that isn't a button, counts as unchecked.
bool CShapeDlg::IsChecked(int id) const
{
    const auto* button = controls_.As<QAbstractButton>(id);
    return button != nullptr && button->isChecked();
}

// Works on labels; for other controls and unknown IDs it does nothing.
void CShapeDlg::SetText(int id, const QString& text)
{
    if (auto* label = controls_.As<QLabel>(id))
        label->setText(text);
}
