// The studio's main window on the offscreen platform, driven through its
// controls and scripted prompts.
#include "imaging/BackgroundColour.h"
#include "engine/DeformRun.h"
#include "ControlIds.h"
#include "imaging/ImagingMessages.h"
#include "PictureFilters.h"
#include "imaging/PictureType.h"
#include "ScriptedPrompts.h"
#include "Settings.h"
#include "ShapeDlg.h"
#include "shapefiles/ShapeLibraryLoader.h"
#include "StudioClient.h"
#include "StudioFixtures.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QUrl>

#include <cstring>
#include <memory>
#include <new>

namespace fs = std::filesystem;

namespace {

const QString kCaption = QStringLiteral("提示");
const QString kNoResult = QStringLiteral("必须先生成变形图像.\r\nPlease generate deformed image first.");

// A window over a library folder of its own, with a 40 x 30 picture whose
// four quadrants differ.
struct TStudio {
    // The members are destroyed in reverse order: the window first, then the prompts it was given,
    // then the folder holding its files. Keep `dlg` last, or a window closing down could reach
    // prompts that are already gone.
    TTempFolder folder{"window"};
    TScriptedPrompts prompts;
    std::unique_ptr<CShapeDlg> dlg;

    // The files are written before the window is built, but the shapes are read only when Start
    // fires the start-up timer. A test may therefore still change the library folder between the
    // two. Passing 0 leaves the library folder in place but empty; passing 2 writes round0.wshp
    // and round1.wshp.
    explicit TStudio(int shapes = 1)
    {
        fs::create_directories(folder.Path() / "Plivet");
        for (int i = 0; i < shapes; ++i)
            WriteRoundShape(folder.Path() / "Plivet" / ("round" + std::to_string(i) + ".wshp"));
        WriteBmp24(folder.Path() / "pic.bmp", 40, 30, [](int x, int y) {
            return TRgb{static_cast<uint8_t>(x < 20 ? 250 : 10), static_cast<uint8_t>(y < 15 ? 240 : 20), 100};
        });
        dlg = std::make_unique<CShapeDlg>(prompts, folder.Path() / "Plivet", UserLibrary());
    }

    // The fixture does not create this folder. It lies apart from the shipped library, so that
    // tests can tell whether the window made it and which of the two folders a shape came from.
    fs::path UserLibrary() const { return folder.Path() / "data" / "plivet" / "Plivet"; }

    // Calls the timer handler directly, so the library is loaded by the time this returns and no
    // event loop is needed. During an Apply the start-up is put off instead;
    // startupDuringAnApplyWaitsForTheRun covers that.
    void Start() { dlg->OnTimer(CShapeDlg::kStartupTimer); }

    // The id must belong to a button, because the cast is used unchecked. click() does nothing on
    // a disabled button, so a test that clicks during an Apply would see no effect.
    void Click(int id) { qobject_cast<QAbstractButton*>(dlg->Control(id))->click(); }

    // Apply, and wait until the worker's end reached the window.
    void Apply()
    {
        Click(IDC_APPLY);
        // The worker's end arrives as an event, so the wait has to keep the event loop turning. A
        // blocking wait on this thread would hold back the very notice that makes ApplyRunning
        // false.
        QTRY_VERIFY_WITH_TIMEOUT(!dlg->ApplyRunning(), 120000);
    }

    // The answer is queued first because the command asks for the path before OnCommand returns.
    // `name` is relative to the test's folder.
    void Open(const std::string& name)
    {
        prompts.AnswerOpen(folder.File(name));
        dlg->OnCommand(ID_FILE_OPEN);
    }

    // Reads the surface as the last paint left it, so a test that changed something calls OnPaint
    // or waits for a paint before it looks here.
    QRgb At(int x, int y) const { return dlg->Surface().Image().pixel(x, y); }

    // The text of the last message, with a check that it is a "提示" box.
    QString LastMessage() const
    {
        // A wrong caption is turned into a text that matches none of the expected ones, so a check
        // of the message text fails on the caption too. With no message yet the result is empty.
        if (prompts.messages.empty())
            return {};
        return prompts.messages.back().caption == QStringLiteral("提示") ? prompts.messages.back().text
                                                                          : QStringLiteral("(wrong caption)");
    }
};

TSize ClientSizeOf(const CShapeDlg& dlg)
{
    return TSize{dlg.Client()->width(), dlg.Client()->height()};
}

// Works out every rule again for the current client size and compares it with where the control
// really is. This shows that the window applies its rules at this size; whether the rules
// themselves leave controls overlapping is checked in resizingRepaintsEverythingAboveAMinimumSize.
void VerifyLayout(const CShapeDlg& dlg)
{
    const TSize client = ClientSizeOf(dlg);
    for (const TAnchorRule& rule : StudioLayoutRules()) {
        const TRect r = PlaceAnchored(rule, client);
        QCOMPARE(dlg.Control(rule.control)->geometry(), QRect(r.left, r.top, r.Width(), r.Height()));
    }
}

// Reads the bits per pixel straight from the file, so the check does not depend on how an image
// reader converts the picture. The value is the little-endian word at offset 28: a 14-byte file
// header plus 14 bytes into the info header. Bytes 20 00 (hex) give 32. Returns -1 when the file
// cannot be opened, is shorter than 30 bytes or does not begin with BM.
int BitCountOf(const QString& bmpPath)
{
    QFile file(bmpPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = file.read(30);
    if (header.size() < 30 || !header.startsWith("BM"))
        return -1;
    // The casts to uint8_t keep a byte of 0x80 or more from being sign-extended and filling the
    // upper bits of the result.
    return static_cast<uint8_t>(header[28]) | (static_cast<uint8_t>(header[29]) << 8);
}

}  // namespace

// Qt Test runs the private slots as tests, and one with a partner ending in `_data` runs once for
// each row that partner adds. Every test builds its own TStudio, so files, prompts and window
// start fresh each time. The background colour is process-wide, however, and is not part of the
// fixture.
class TestShapeDlg : public QObject {
    Q_OBJECT
private slots:
    void laysOutBelowTheMenuAtStartAndAfterResizing();
    void controlsStartAsTheTemplateSays();
    void everyShownTextFitsItsControl();
    void menuCarriesTheFiveCommandsWithTheirKeys();
    void deferredStartupLoadsTheLibraryOnce();
    void deferredStartupReportsAFolderWithoutShapes_data();
    void deferredStartupReportsAFolderWithoutShapes();
    void openApplySaveThroughThePrompts();
    void saveOffersTheOpenedTypeFirst_data();
    void saveOffersTheOpenedTypeFirst();
    void failedLoadShowsItsMessageAndChangesNothing_data();
    void failedLoadShowsItsMessageAndChangesNothing();
    void applyWithoutAShapeLeavesOnlyBackground();
    void trackbarsSetColourAngleAndLabels();
    void displayRadiosSplitOrFillThePictureArea();
    void pickerOpensClosesAndChoosesShapes();
    void pressStartsADragOnlyInsideTheFixedRectangle_data();
    void pressStartsADragOnlyInsideTheFixedRectangle();
    void exitAndAboutAndTheLibraryButton();
    void applyRunsOffTheWindowThreadAndMatchesTheCore();
    void closingDuringAnApplyWaitsAndDropsThePartialResult_data();
    void closingDuringAnApplyWaitsAndDropsThePartialResult();
    void startupDuringAnApplyWaitsForTheRun();
    void closingWithAnUnsavedResultAsks_data();
    void closingWithAnUnsavedResultAsks();
    void resizingRepaintsEverythingAboveAMinimumSize();
    void anIdleWindowDoesNotRepaint();
    void aColourChangeAfterApplyShowsWhatSaveWrites();
    void aShapesHoleShowsTheBackgroundAfterApplyAndInTheSavedFile();
    void jpegEndingsOpenAndSaveInAnyCase();
    void thePreviewKeepsThePicturesProportions();
    void importShapePutsItIntoTheUsersLibraryAndSelectsIt_data();
    void importShapePutsItIntoTheUsersLibraryAndSelectsIt();
    void pickerNamesTheShapesAndMarksTheCurrentOne();
    void anApplyThatRunsOutOfMemorySaysSoAndTheWindowLivesOn();
};

void TestShapeDlg::laysOutBelowTheMenuAtStartAndAfterResizing()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    QCOMPARE(dlg.size(), QSize(1024, 680));
    // The client area starts right under the menu bar and loses the menu's height, so the expected
    // size is computed from the real menu instead of a fixed number that would change with the
    // font.
    QCOMPARE(dlg.Client()->geometry(), QRect(0, dlg.Menu()->height(), 1024, 680 - dlg.Menu()->height()));
    VerifyLayout(dlg);

    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.resize(1200, 760);
    // A resize of a shown window may take effect through events, so the test waits for the new
    // width before it compares the layout.
    QTRY_COMPARE(dlg.Client()->width(), 1200);
    VerifyLayout(dlg);
    // The views follow the new picture area: both halves, 10 pixels apart.
    const TRect area = dlg.PictureArea();
    // The picture area keeps 198 pixels free on its right: at a width of 1200 it ends at 1002.
    // Each view takes half the area less 5 pixels. With an area 900 wide that is 445 each, the
    // result view starting 445 before the right edge, which leaves the gap of 10.
    QCOMPARE(area.right, 1200 - 198);
    QCOMPARE(dlg.SourceView().x, area.left);
    QCOMPARE(dlg.SourceView().viewWidth, area.Width() / 2 - 5);
    QCOMPARE(dlg.ResultView().x, area.right - area.Width() / 2 + 5);
    QCOMPARE(dlg.Surface().Image().width(), 1200);
}

// Checks the window as its constructor leaves it. Start is deliberately not called, which is why
// the loading text is still expected to be shown.
void TestShapeDlg::controlsStartAsTheTemplateSays()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    struct TState {
        int id;
        bool shown;
        bool enabled;
        const char* text;  // null: not a text control
    };
    const TState states[] = {
        {IDC_APPLY, true, true, "变形(Apply)"},
        {IDC_SHOW_BOTH, true, true, "同时显示(Show Both)"},
        {IDC_VERTICAL, true, true, "竖向(vertical)"},
        {IDC_ANGLE_VALUE, true, true, "0"},
        {IDC_RED_VALUE, true, true, "255"},
        {IDC_GREEN_VALUE, true, true, "255"},
        {IDC_BLUE_VALUE, true, true, "255"},
        {IDC_LOADING_TEXT, true, true, "正在加载资源请等待(loading resource)..."},
        {IDC_WAIT_TEXT, false, true, "请等待...(Please wait...)"},
        {IDC_VIDEO, false, true, nullptr},
        {IDC_FULL_SIZE, false, false, "100%"},
        {IDC_FEATHER, false, false, nullptr},
        {IDC_DEV_SHAPE, false, false, "SHAPE"},
        {IDC_DEV_PICTURE, false, false, "PICTURE"},
        {IDC_DEV_WPOLY_TO_WSHP, false, false, "wpoly -> wshp"},
        {IDC_DEV_WSHP_PROGRESS, false, false, "WSHP生成 0/1"},
        {IDC_DEV_START, false, false, "start"},
    };
    for (const TState& s : states) {
        QWidget* control = dlg.Control(s.id);
        QVERIFY2(control != nullptr, qPrintable(QString::number(s.id)));
        // The window itself is not shown in this test, so isVisible() would be false for every
        // control. isVisibleTo() tells whether the control would appear once its window does.
        QCOMPARE(control->isVisibleTo(&dlg), s.shown);
        QCOMPARE(control->isEnabled(), s.enabled);
        if (s.text == nullptr)
            continue;
        // A row with a text must name a label or a button, the two kinds read here. Rows for other
        // controls carry a null text and have left the loop already.
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), QString::fromUtf8(s.text));
        else
            QCOMPARE(qobject_cast<QAbstractButton*>(control)->text(), QString::fromUtf8(s.text));
    }

    for (int id : {IDC_SHOW_BOTH, IDC_VERTICAL})
        QVERIFY(qobject_cast<QRadioButton*>(dlg.Control(id))->isChecked());
    for (int id : {IDC_SHOW_SRC, IDC_SHOW_DST, IDC_HORIZONTAL})
        QVERIFY(!qobject_cast<QRadioButton*>(dlg.Control(id))->isChecked());
    struct TRange {
        int id;
        int maximum;
        int value;
    };
    // The colour sliders start at their maximum, which gives the white background expected below,
    // while the angle starts at 0 and runs up to and including 360.
    for (const TRange& r : {TRange{IDC_ANGLE, 360, 0}, TRange{IDC_RED, 255, 255}, TRange{IDC_GREEN, 255, 255},
                            TRange{IDC_BLUE, 255, 255}}) {
        const auto* slider = qobject_cast<QSlider*>(dlg.Control(r.id));
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), r.maximum);
        QCOMPARE(slider->value(), r.value);
        QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
    }
    // Setting the controls up is not a change of the user's.
    QVERIFY(!dlg.PreviewPending());
    // The two colours differ at first: the engine's has a zero top byte, while the process-wide
    // one is kOpaqueWhite. Once a slider moves, both hold the same value, as
    // trackbarsSetColourAngleAndLabels checks.
    QCOMPARE(dlg.Engine().backgroundColour, 0x00FFFFFFu);
    QCOMPARE(BackgroundColour(), kOpaqueWhite);

    QCOMPARE(dlg.Control(IDC_OPEN)->toolTip(), QStringLiteral("打开图片(Open picture)"));
    QCOMPARE(dlg.Control(IDC_SAVE)->toolTip(), QStringLiteral("保存变形图片(Save Result picture)"));
    QCOMPARE(dlg.Control(IDC_DOWNLOAD)->toolTip(), QStringLiteral("作品集,形状资源(shapes and doc.)"));
    struct TBitmap {
        int id;
        QSize size;
    };
    for (const TBitmap& b : {TBitmap{IDC_PICKER_TOGGLE, {20, 50}}, TBitmap{IDC_OPEN, {32, 25}},
                             TBitmap{IDC_SAVE, {32, 25}}, TBitmap{IDC_DOWNLOAD, {32, 25}}, TBitmap{IDC_VIDEO, {32, 25}}}) {
        const auto* button = qobject_cast<QPushButton*>(dlg.Control(b.id));
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->iconSize(), b.size);
    }
    QVERIFY(qobject_cast<QPushButton*>(dlg.Control(IDC_APPLY))->isDefault());
    QVERIFY(!dlg.windowIcon().isNull());

    // The built-in picture (807 x 556 with alpha) is shown, centred.
    QVERIFY(dlg.BuiltinShown());
    const TPictureView& builtin = dlg.BuiltinView();
    QCOMPARE(builtin.viewWidth, 807);
    QCOMPARE(builtin.viewHeight, 556);
    const TRect area = dlg.PictureArea();
    // Half of the space left over goes before the picture: in an area 907 wide, (907 - 807) / 2
    // puts it 50 pixels from the left edge. The height is treated the same way with 556.
    QCOMPARE(builtin.x, area.left + (area.right - 807 - area.left) / 2);
    QCOMPARE(builtin.y, area.top + (area.bottom - 556 - area.top) / 2);
}

void TestShapeDlg::everyShownTextFitsItsControl()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    // Start-up hides the loading text, so what is measured is the set of texts a user sees in
    // normal work.
    studio.Start();
    // The wait text shows while an Apply runs.
    dlg.Control(IDC_WAIT_TEXT)->show();
    int checked = 0;
    for (QWidget* control : dlg.Client()->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&dlg))
            continue;
        const auto* label = qobject_cast<QLabel*>(control);
        const auto* button = qobject_cast<QAbstractButton*>(control);
        // Skips whatever is neither a label nor a button, and those with no text, such as the
        // buttons that carry just a picture.
        if ((label == nullptr || label->text().isEmpty()) && (button == nullptr || button->text().isEmpty()))
            continue;
        const QString text = label != nullptr ? label->text() : button->text();
        // sizeHint() is the width the control asks for with the current font and style. A text
        // that is made longer, or a control made narrower in the layout rules, fails here with
        // both numbers in the message.
        QVERIFY2(control->sizeHint().width() <= control->width(),
                 qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                .arg(text)
                                .arg(control->sizeHint().width())
                                .arg(control->width())));
        ++checked;
    }
    // Without this check the test would also pass if the search found no controls at all.
    QVERIFY(checked > 10);
}

void TestShapeDlg::menuCarriesTheFiveCommandsWithTheirKeys()
{
    TStudio studio;
    const QList<QAction*> popups = studio.dlg->Menu()->actions();
    QCOMPARE(popups.size(), 2);
    QCOMPARE(popups[0]->text(), QStringLiteral("文件(File)"));
    QCOMPARE(popups[1]->text(), QStringLiteral("帮助(Help)"));
    struct TItem {
        int id;
        const char* text;
        const char* keys;
    };
    for (const TItem& item : {TItem{ID_FILE_OPEN, "打开图片(Open)...", "Ctrl+O"},
                              TItem{ID_FILE_SAVE, "保存图片(Save)...", "Ctrl+S"},
                              TItem{ID_FILE_IMPORT_SHAPE, "导入形状(Import shape)...", "Ctrl+I"},
                              TItem{ID_FILE_EXIT, "退出(Exit)", ""}, TItem{ID_HELP_ABOUT, "关于(About)", "F1"}}) {
        QAction* action = studio.dlg->MenuAction(item.id);
        QVERIFY(action != nullptr);
        QCOMPARE(action->text(), QString::fromUtf8(item.text));
        // An empty key text gives an empty key sequence, so the row for Exit requires that it has
        // no shortcut.
        QCOMPARE(action->shortcut(), QKeySequence(QString::fromLatin1(item.keys)));
    }
    // The keys reach the commands.
    studio.dlg->show();
    // Qt delivers shortcuts to the active window, so waiting until the window is merely exposed
    // would not be enough for the key presses below.
    QVERIFY(QTest::qWaitForWindowActive(studio.dlg.get()));
    QTest::keyClick(studio.dlg.get(), Qt::Key_F1);
    QCOMPARE(studio.prompts.aboutShown, 1);
    // The cancel must be queued before the key is pressed. As it fits an open question alone, one
    // recorded question and no unexpected one together prove that Ctrl+O reached Open. F1 adds no
    // question, because the About box is counted apart.
    studio.prompts.Cancel(TScriptedPrompts::EAsk::kOpenFile);
    QTest::keyClick(studio.dlg.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(studio.prompts.questions.size(), size_t{1});
    QCOMPARE(studio.prompts.unexpected, 0);
}

void TestShapeDlg::deferredStartupLoadsTheLibraryOnce()
{
    TStudio studio(2);
    CShapeDlg& dlg = *studio.dlg;
    // Building the window loads nothing: no shape is selected and the picker has no pictures until
    // the start-up timer message arrives.
    QCOMPARE(dlg.Engine().selected, -1);
    QVERIFY(!dlg.Picker().HasImageList());

    studio.Start();
    QVERIFY(dlg.StartupDone());
    QCOMPARE(dlg.Engine().shapes.size(), size_t{2});
    QCOMPARE(dlg.Engine().selected, 0);
    // A selected index alone would not show that the shape is ready for use; the engine's assist
    // polylines must have been filled as well.
    QVERIFY(!dlg.Engine().assistPolylines.empty());
    QVERIFY(!dlg.Picker().Thumbnail(1).isNull());
    QVERIFY(dlg.Control(IDC_LOADING_TEXT)->isHidden());
    for (int id : {IDC_OPEN, IDC_SAVE, IDC_PICKER_TOGGLE, IDC_APPLY})
        QVERIFY(dlg.Control(id)->isEnabled());
    QVERIFY(studio.prompts.messages.empty());

    // A second timer message does nothing: the emptied folder is not re-read.
    fs::remove_all(studio.folder.Path() / "Plivet");
    fs::create_directories(studio.folder.Path() / "Plivet");
    studio.Start();
    QCOMPARE(dlg.Engine().shapes.size(), size_t{2});
    QVERIFY(studio.prompts.messages.empty());

    // The paint after start-up draws the current shape's thumbnail.
    dlg.OnPaint();
    const TRect mark = dlg.ShapeMarkArea();
    QCOMPARE(studio.At(mark.left, mark.top), qRgb(255, 255, 255));
    // The same offset, 25 across and 4 down, is read from the surface and from the thumbnail, so
    // they agree only if the thumbnail is drawn unscaled with its corner at the mark's corner. The
    // surface pixel is compared as opaque, so the thumbnail's alpha is forced to 255 first.
    QCOMPARE(studio.At(mark.left + 25, mark.top + 4), dlg.Picker().Thumbnail(0).pixel(25, 4) | 0xFF000000u);
}

// The two rows look alike in the engine, as both end with no shapes, but differ for the user: an
// existing folder with nothing in it brings one message, a missing folder brings none.
void TestShapeDlg::deferredStartupReportsAFolderWithoutShapes_data()
{
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<int>("messages");
    QTest::newRow("folder without .wshp files") << true << 1;
    QTest::newRow("missing folder: silent") << false << 0;
}

void TestShapeDlg::deferredStartupReportsAFolderWithoutShapes()
{
    QFETCH(bool, folderExists);
    QFETCH(int, messages);
    TStudio studio(0);
    if (!folderExists)
        fs::remove_all(studio.folder.Path() / "Plivet");
    studio.Start();
    QCOMPARE(static_cast<int>(studio.prompts.messages.size()), messages);
    if (messages > 0) {
        QCOMPARE(studio.prompts.messages[0].caption, kCaption);
        QCOMPARE(studio.prompts.messages[0].text, QString::fromUtf8(Tr(kNoShapeFilesMessage)));
    }
    QVERIFY(studio.dlg->Engine().shapes.empty());
    QCOMPARE(studio.dlg->Engine().selected, -1);
    // Start-up without shapes still enables Apply. applyWithoutAShapeLeavesOnlyBackground depends
    // on this, since a click on a disabled button would start nothing.
    QVERIFY(studio.dlg->Control(IDC_APPLY)->isEnabled());
}

// Follows one session from start to finish, and the steps build on each other: message counts run
// on from 1 to 3, and each save uses the result of the Apply before it. A step added in the middle
// that asks or reports something shifts the later counts and indexes.
void TestShapeDlg::openApplySaveThroughThePrompts()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    studio.Start();

    // Before a picture: Apply only flashes its text, Save says why not.
    studio.Apply();
    QVERIFY(dlg.MainDocument().result.empty());
    QVERIFY(dlg.Control(IDC_WAIT_TEXT)->isHidden());
    // Sent as a command, not as a click, so the menu's way to Save is covered here and the
    // button's way further down. Both must give the same message.
    dlg.OnCommand(ID_FILE_SAVE);
    QCOMPARE(studio.prompts.messages.size(), size_t{1});
    QCOMPARE(studio.prompts.messages[0].caption, kCaption);
    QCOMPARE(studio.prompts.messages[0].text, kNoResult);

    studio.Open("pic.bmp");
    QCOMPARE(studio.prompts.questions.back().filter, OpenPictureFilter());
    QVERIFY(!dlg.BuiltinShown());
    QVERIFY(!dlg.BuiltinView().visible);
    QVERIFY(dlg.SourceView().visible && dlg.ResultView().visible);
    QVERIFY(dlg.PreviewPending());
    // The working document serves the preview. A picture of 40 x 30 fits the preview box and keeps
    // its size; a larger one is reduced, as thePreviewKeepsThePicturesProportions shows.
    QCOMPARE(dlg.WorkingDocument().width, 40);
    QCOMPARE(dlg.WorkingDocument().height, 30);
    const TRect preview = dlg.PreviewArea();
    QCOMPARE(dlg.PreviewView().x, preview.left);
    QCOMPARE(dlg.PreviewView().viewWidth, preview.Width());

    // An open picture without Apply still has no result to save.
    studio.Click(IDC_SAVE);
    QCOMPARE(studio.prompts.messages.size(), size_t{2});
    QCOMPARE(studio.prompts.messages[1].text, kNoResult);

    // The next paint runs the live preview on the working copy.
    dlg.OnPaint();
    QVERIFY(!dlg.PreviewPending());
    QVERIFY(!dlg.WorkingDocument().result.empty());
    QVERIFY(studio.At(preview.left + 50, preview.top + 50) != kStockGrey);

    studio.Apply();
    QCOMPARE(dlg.MainDocument().result.width(), 40);
    QCOMPARE(dlg.MainDocument().result.height(), 30);
    QVERIFY(dlg.Control(IDC_WAIT_TEXT)->isHidden());

    // Save as BMP: the options come up with 24 bits preset; 2 is stored.
    const QString bmpOut = studio.folder.File("out.bmp");
    // The answers are queued in the order the window asks: first the file, then the BMP option.
    // The other way round, the save question would find an option at the front and be cancelled as
    // unexpected.
    studio.prompts.AnswerSave(bmpOut);
    studio.prompts.AnswerBmpOption(2);
    studio.Click(IDC_SAVE);
    // The option question is the last one recorded, so the save question is the one before it.
    // This is a reference into a vector that grows with each question, so read it before the next
    // click on Save.
    const TScriptedPrompts::TQuestion& save = studio.prompts.questions[studio.prompts.questions.size() - 2];
    QCOMPARE(save.filter, SaveChoiceFor(kPictureBmp).filter);
    QCOMPARE(save.defaultSuffix, QStringLiteral("bmp"));
    // Never the picture itself: Enter must not replace the original.
    QCOMPARE(save.initialName, studio.folder.File("pic-shaped.bmp"));
    QCOMPARE(studio.prompts.questions.back().preset, 0);
    // The chosen option is kept in the document, while the preset shown before was 0. Option 2
    // gives a file with 32 bits per pixel, which is read back from its header.
    QCOMPARE(dlg.MainDocument().bmpOption, 2);
    QCOMPARE(BitCountOf(bmpOut), 32);

    // Cancelling the options writes nothing.
    const QString cancelled = studio.folder.File("cancelled.bmp");
    studio.prompts.AnswerSave(cancelled);
    // The file name is accepted and the option refused, so this shows that the window does not
    // create the file before both questions are answered.
    studio.prompts.Cancel(TScriptedPrompts::EAsk::kBmpOption);
    studio.Click(IDC_SAVE);
    QVERIFY(!QFile::exists(cancelled));

    // PNG: no options asked, the picture keeps its size.
    const QString pngOut = studio.folder.File("out.png");
    studio.prompts.AnswerSave(pngOut);
    // No option answer is queued. If PNG asked for one it would be counted as unexpected, and the
    // check at the end of the test would fail.
    dlg.OnCommand(ID_FILE_SAVE);
    QCOMPARE(QImage(pngOut).size(), QSize(40, 30));

    // A failed write is reported, not passed over.
    studio.prompts.AnswerSave(studio.folder.File("no/such/folder/out.png"));
    dlg.OnCommand(ID_FILE_SAVE);
    QCOMPARE(studio.prompts.messages.size(), size_t{3});
    QCOMPARE(studio.prompts.messages.back().caption, kCaption);
    // With its reason.
    const QString said = studio.prompts.messages.back().text;
    QVERIFY2(said.startsWith(QStringLiteral("Could not save the picture ")), qPrintable(said));
    QVERIFY(said.contains(QStringLiteral("out.png")));

    // A second picture of another size gives a result of its own size.
    WriteBmp24(studio.folder.Path() / "small.bmp", 20, 16, [](int, int) { return TRgb{1, 2, 3}; });
    studio.Open("small.bmp");
    // Opening a picture drops the result of the one before it. Otherwise Save could write the old
    // 40 x 30 result under the new picture's name.
    QVERIFY(dlg.MainDocument().result.empty());
    studio.Apply();
    QCOMPARE(dlg.MainDocument().result.width(), 20);
    QCOMPARE(dlg.MainDocument().result.height(), 16);
    QCOMPARE(studio.prompts.unexpected, 0);
}

// The expected filter comes from SaveChoiceFor, so a row checks which type is offered first and
// not how its filter is worded. The suffix is written out in full.
void TestShapeDlg::saveOffersTheOpenedTypeFirst_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("png") << "pic.png" << SaveChoiceFor(kPicturePng).filter << "png";
    QTest::newRow("jpeg") << "pic.jpg" << SaveChoiceFor(kPictureJpeg).filter << "jpg";
    // A failed open leaves the picture before it, and so its order.
    QTest::newRow("failed jpeg after a bmp") << "broken.jpg" << SaveChoiceFor(kPictureBmp).filter << "bmp";
}

void TestShapeDlg::saveOffersTheOpenedTypeFirst()
{
    QFETCH(QString, opened);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    TStudio studio;
    QImage picture(24, 18, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 200, 30, 255));
    QVERIFY(picture.save(studio.folder.File("pic.png")));
    QVERIFY(picture.save(studio.folder.File("pic.jpg")));
    QFile broken(studio.folder.File("broken.jpg"));
    // The file has a JPEG name but plain text inside, so the name alone would suggest JPEG. The
    // open must fail, and the type offered must not follow that name.
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a jpeg at all");
    broken.close();
    studio.Start();

    // The row about the failed open first needs a picture that stays, so it opens the BMP. The
    // Apply further down then works on that BMP again, because the broken file did not replace it.
    if (opened.startsWith(QStringLiteral("broken"))) {
        studio.Open("pic.bmp");
        studio.Apply();
    }
    studio.Open(opened.toStdString());
    studio.Apply();
    // The question has been recorded by the time it is cancelled, so its filter and suffix can be
    // checked without writing a file.
    studio.prompts.Cancel(TScriptedPrompts::EAsk::kSaveFile);
    studio.Click(IDC_SAVE);

    // The failed open accounts for the one message of the broken row; the other rows must stay
    // silent through open, apply and save.
    QCOMPARE(studio.prompts.messages.size(), size_t{opened.startsWith(QStringLiteral("broken")) ? 1u : 0u});
    const TScriptedPrompts::TQuestion& save = studio.prompts.questions.back();
    QCOMPARE(static_cast<int>(save.ask), static_cast<int>(TScriptedPrompts::EAsk::kSaveFile));
    QCOMPARE(save.filter, filter);
    QCOMPARE(save.defaultSuffix, suffix);
}

void TestShapeDlg::failedLoadShowsItsMessageAndChangesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");  // a part of the shown reason
    QTest::newRow("8 bits without a palette") << "bad.bmp" << "bad.bmp";
    QTest::newRow("BMP header without pixels") << "narrow.bmp" << "narrow.bmp";
    QTest::newRow("not a picture") << "notes.txt" << "notes.txt";
    QTest::newRow("PNG the decoder refuses") << "broken.png" << "broken.png";
}

// Opens the same bad file twice, first with no picture and then with a picture and its result, as
// there is different state to keep in each case. Afterwards Save must still write the old result.
void TestShapeDlg::failedLoadShowsItsMessageAndChangesNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    TStudio studio;
    QVERIFY(WriteBmpHeaderOnly(studio.folder.Path() / "bad.bmp", 40, 100, 8));
    QVERIFY(WriteBmpHeaderOnly(studio.folder.Path() / "narrow.bmp", 14, 100, 24));
    for (const char* name : {"notes.txt", "broken.png"}) {
        QFile junk(studio.folder.File(name));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture at all");
    }
    studio.Start();
    CShapeDlg& dlg = *studio.dlg;

    // Before any picture: the built-in one stays.
    studio.Open(file.toStdString());
    QCOMPARE(studio.prompts.messages.size(), size_t{1});
    QVERIFY(dlg.BuiltinShown());
    QVERIFY(dlg.WorkingDocument().source.empty());

    // With a picture and its result: both stay, and Save still writes them.
    studio.Open("pic.bmp");
    studio.Apply();
    // Takes a copy of the pixels, so that the later comparison is with the view as it was before
    // the failed open and not with the view's own current bitmap.
    const QImage shown = dlg.SourceView().bitmap.copy(0, 0, 40, 30);
    studio.Open(file.toStdString());
    QCOMPARE(studio.prompts.messages.size(), size_t{2});
    const QString said = studio.LastMessage();
    const QString path = studio.folder.File(file.toStdString());
    // The message holds a Chinese line and an English one. The full path must follow the Chinese
    // opening words directly, and the row's reason may stand anywhere in the text.
    QVERIFY2(said.startsWith(QStringLiteral("无法打开图片 ") + path + QStringLiteral("\r\nCannot open the picture ")),
             qPrintable(said));
    QVERIFY2(said.contains(reason), qPrintable(said));
    QCOMPARE(dlg.MainDocument().width, 40);
    QCOMPARE(dlg.MainDocument().source.width(), 40);
    QCOMPARE(dlg.MainDocument().result.width(), 40);
    QCOMPARE(dlg.SourceView().bitmap.copy(0, 0, 40, 30), shown);
    const QString out = studio.folder.File("out.png");
    studio.prompts.AnswerSave(out);
    studio.Click(IDC_SAVE);
    QCOMPARE(QImage(out).size(), QSize(40, 30));

    // A cancelled dialog changes nothing and shows nothing.
    studio.prompts.Cancel(TScriptedPrompts::EAsk::kOpenFile);
    dlg.OnCommand(ID_FILE_OPEN);
    QCOMPARE(studio.prompts.messages.size(), size_t{2});
    QCOMPARE(studio.prompts.unexpected, 0);
}

void TestShapeDlg::applyWithoutAShapeLeavesOnlyBackground()
{
    TStudio studio(0);
    studio.Start();
    // Start has reported the empty library. That message is removed so the last check speaks for
    // Open and Apply alone.
    studio.prompts.messages.clear();
    studio.Open("pic.bmp");
    studio.Apply();
    const TPixelBlock& result = studio.dlg->MainDocument().result;
    QCOMPARE(result.width(), 40);
    for (size_t i = 0; i < result.pixelCount(); ++i) {
        const TBgra32 p = result.data()[i];
        // With no shape, every pixel is the white background with alpha 0. The alpha marks it as
        // background: aShapesHoleShowsTheBackgroundAfterApplyAndInTheSavedFile finds the same 0 in
        // a saved PNG.
        QVERIFY(p.b == 255 && p.g == 255 && p.r == 255 && p.a == 0);
    }
    QVERIFY(studio.prompts.messages.empty());
}

void TestShapeDlg::trackbarsSetColourAngleAndLabels()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    qobject_cast<QSlider*>(dlg.Control(IDC_RED))->setValue(10);
    // Red lies in bits 16 to 23 of the engine's colour, so 10 (0x0A) gives 0x000AFFFF.
    // SwatchColour has red in the lowest byte and gives 0xFFFF0A for the same setting. Changing
    // red alone is what tells the two orders apart; with white they would look equal.
    QCOMPARE(dlg.Engine().backgroundColour, 0x000AFFFFu);
    QCOMPARE(BackgroundColour(), 0x000AFFFFu);
    QCOMPARE(dlg.SwatchColour(), 0xFFFF0Au);
    QCOMPARE(qobject_cast<QLabel*>(dlg.Control(IDC_RED_VALUE))->text(), QStringLiteral("10"));
    QVERIFY(dlg.PreviewPending());
    dlg.OnPaint();
    const TRect swatch = dlg.SwatchArea();
    QCOMPARE(studio.At(swatch.left, swatch.top), qRgb(10, 255, 255));
    // The right and bottom edges of an area are exclusive, so the last pixel inside it is at right
    // - 1, bottom - 1. Checking both corners shows that the whole swatch is filled.
    QCOMPARE(studio.At(swatch.right - 1, swatch.bottom - 1), qRgb(10, 255, 255));
    // Without a picture the live preview does nothing and stays pending.
    QVERIFY(dlg.PreviewPending());

    qobject_cast<QSlider*>(dlg.Control(IDC_BLUE))->setValue(0);
    QCOMPARE(dlg.Engine().backgroundColour, 0x000AFF00u);
    QCOMPARE(dlg.SwatchColour(), 0x00FF0Au);
    QCOMPARE(qobject_cast<QLabel*>(dlg.Control(IDC_BLUE_VALUE))->text(), QStringLiteral("0"));

    qobject_cast<QSlider*>(dlg.Control(IDC_ANGLE))->setValue(360);
    // A full turn is kept as 360 and not folded back to 0, in the engine as well as in the label.
    QCOMPARE(dlg.Engine().angle, 360);
    QCOMPARE(qobject_cast<QLabel*>(dlg.Control(IDC_ANGLE_VALUE))->text(), QStringLiteral("360"));

    studio.Click(IDC_HORIZONTAL);
    QCOMPARE(dlg.Engine().horizontal, 1);
    studio.Click(IDC_VERTICAL);
    QCOMPARE(dlg.Engine().horizontal, 0);
}

void TestShapeDlg::displayRadiosSplitOrFillThePictureArea()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    const TRect area = dlg.PictureArea();
    struct TMode {
        int radio;
        bool sourceVisible;
        bool resultVisible;
        int sourceWidth;
        int resultLeft;
    };
    const int half = area.Width() / 2 - 5;
    // A -1 means that the view is hidden in this mode, so its position is not checked. The row for
    // both views repeats the halves with a 10-pixel gap from the layout test.
    const TMode modes[] = {
        {IDC_SHOW_SRC, true, false, area.Width(), -1},
        {IDC_SHOW_DST, false, true, -1, area.left},
        {IDC_SHOW_BOTH, true, true, half, area.right - area.Width() / 2 + 5},
    };
    for (const TMode& mode : modes) {
        studio.Click(mode.radio);
        QCOMPARE(dlg.SourceView().visible, mode.sourceVisible);
        QCOMPARE(dlg.ResultView().visible, mode.resultVisible);
        if (mode.sourceWidth >= 0)
            QCOMPARE(dlg.SourceView().viewWidth, mode.sourceWidth);
        if (mode.resultLeft >= 0) {
            QCOMPARE(dlg.ResultView().x, mode.resultLeft);
            // Together with the left edge this fixes the width: the result view must reach the
            // right end of the area, whether it fills the area or just its right half.
            QCOMPARE(dlg.ResultView().x + dlg.ResultView().viewWidth, area.right);
        }
    }

    // Open shows the views of the current mode only.
    studio.Click(IDC_SHOW_DST);
    // Open hides the built-in picture and brings up the views, and it must not bring back the
    // source view that the chosen mode hides.
    studio.Open("pic.bmp");
    QVERIFY(dlg.ResultView().visible);
    QVERIFY(!dlg.SourceView().visible);
}

void TestShapeDlg::pickerOpensClosesAndChoosesShapes()
{
    TStudio studio(3);
    CShapeDlg& dlg = *studio.dlg;
    studio.Start();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    studio.Click(IDC_PICKER_TOGGLE);
    QVERIFY(dlg.Picker().IsVisible());
    QCOMPARE(dlg.Picker().Window()->pos(), QPoint(105, 110));
    QListWidget* list = dlg.Picker().List();
    QCOMPARE(list->count(), 3);
    // Each list item carries its shape's index as user data, the number that ends up in the
    // engine's `selected`.
    QCOMPARE(list->item(2)->data(Qt::UserRole).toInt(), 2);

    list->setCurrentRow(2);
    QCOMPARE(dlg.Engine().selected, 2);
    QVERIFY(dlg.PreviewPending());

    // Clicking empty space (nothing selected) changes nothing.
    dlg.OnPaint();
    list->clearSelection();
    // An empty selection must not be passed on as "no shape": the engine keeps index 2, so a later
    // Apply still has a shape to work with.
    QCOMPARE(dlg.Engine().selected, 2);

    studio.Click(IDC_PICKER_TOGGLE);
    QVERIFY(!dlg.Picker().IsVisible());
    studio.Click(IDC_PICKER_TOGGLE);
    QVERIFY(dlg.Picker().IsVisible());

    // A click on a control leaves it open.
    QTest::mouseClick(dlg.Control(IDC_HORIZONTAL), Qt::LeftButton);
    QVERIFY(dlg.Picker().IsVisible());

    // A click on the window itself only hides the picker: no drag starts.
    QTest::mousePress(dlg.Client(), Qt::LeftButton, {}, QPoint(600, 300));
    QVERIFY(!dlg.Picker().IsVisible());
    QVERIFY(!dlg.SourceView().dragging);
    QTest::mouseRelease(dlg.Client(), Qt::LeftButton, {}, QPoint(600, 300));
}

// The corners come from the rows: a press at (10, 60) counts as inside, one at x = 820 or y = 620
// as outside. Left and top edges belong to the rectangle, right and bottom edges do not. Each
// outside row leaves its other coordinate in range, so one edge is tested at a time.
void TestShapeDlg::pressStartsADragOnlyInsideTheFixedRectangle_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("drags");
    QTest::newRow("left of it") << QPoint(5, 100) << false;
    QTest::newRow("top-left corner") << QPoint(10, 60) << true;
    QTest::newRow("right edge is outside") << QPoint(820, 100) << false;
    QTest::newRow("bottom edge is outside") << QPoint(400, 620) << false;
}

void TestShapeDlg::pressStartsADragOnlyInsideTheFixedRectangle()
{
    QFETCH(QPoint, at);
    QFETCH(bool, drags);
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mousePress(dlg.Client(), Qt::LeftButton, {}, at);
    // Both views start and stop dragging together, whichever of them lies under the pointer, so
    // they are compared with the same expected value.
    QCOMPARE(dlg.SourceView().dragging, drags);
    QCOMPARE(dlg.ResultView().dragging, drags);
    QTest::mouseRelease(dlg.Client(), Qt::LeftButton, {}, at);
    QVERIFY(!dlg.SourceView().dragging);
    QVERIFY(!dlg.ResultView().dragging);
}

void TestShapeDlg::exitAndAboutAndTheLibraryButton()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    // The About box and button 1037 lead to the user's own library, made
    // when missing.
    dlg.MenuAction(ID_HELP_ABOUT)->trigger();
    QCOMPARE(studio.prompts.aboutShown, 1);
    QCOMPARE(studio.prompts.aboutLibrary, QString::fromStdString(studio.UserLibrary().string()));
    studio.Click(IDC_DOWNLOAD);
    // The folder is opened as a link in the form of a file URL. The prompts record it, so nothing
    // outside the test is started.
    QCOMPARE(studio.prompts.links,
             QStringList{QUrl::fromLocalFile(QString::fromStdString(studio.UserLibrary().string())).toString()});
    QVERIFY(fs::is_directory(studio.UserLibrary()));

    dlg.MenuAction(ID_FILE_EXIT)->trigger();
    QTRY_VERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), static_cast<int>(QDialog::Rejected));
}

namespace {

// The controls an Apply disables while it runs.
const int kBusyControls[] = {IDC_OPEN,       IDC_SAVE,      IDC_APPLY,   IDC_PICKER_TOGGLE, IDC_SHOW_BOTH,
                             IDC_SHOW_SRC,   IDC_SHOW_DST,  IDC_HORIZONTAL, IDC_VERTICAL,   IDC_ANGLE,
                             IDC_RED,        IDC_GREEN,     IDC_BLUE};

// Checks both directions, so the same list proves that a run locks the controls and that its end
// releases them. Exit is not in the list of menu commands, because it has to stay usable during a
// run: closingDuringAnApplyWaitsAndDropsThePartialResult triggers it then.
void VerifyBusy(CShapeDlg& dlg, bool busy)
{
    for (int id : kBusyControls)
        QVERIFY2(dlg.Control(id)->isEnabled() == !busy, qPrintable(QString::number(id)));
    for (int id : {ID_FILE_OPEN, ID_FILE_SAVE})
        QCOMPARE(dlg.MenuAction(id)->isEnabled(), !busy);
    QCOMPARE(dlg.Picker().Window()->isEnabled(), !busy);
    QCOMPARE(dlg.Control(IDC_WAIT_TEXT)->isVisibleTo(&dlg), busy);
    QCOMPARE(dlg.Control(IDC_APPLY_PROGRESS)->isVisibleTo(&dlg), busy);
}

// The same warp done by the core alone, on the thread of the test.
std::vector<TBgra32> CoreResult(const fs::path& library, const fs::path& picture, int angle, int horizontal,
                                uint32_t background)
{
    // Uses an engine of its own, so nothing the window has set can slip into the expected pixels.
    // The caller must pass the same angle, direction and colour as the controls hold, and shape 0
    // is chosen because that is what start-up selects.
    TDeformEngine engine;
    TDirScanner scanner;
    LoadShapeLibrary(scanner, library, engine.shapes);
    engine.SelectShape(0);
    engine.angle = angle;
    engine.horizontal = horizontal;
    engine.backgroundColour = background;
    TPictureDoc doc;
    // When the picture cannot be loaded or the result not allocated, the result is empty, and the
    // caller's comparison of the sizes fails.
    if (!doc.LoadFile(picture) || !doc.AllocResult(doc.width, doc.height))
        return {};
    RunDeformation(engine, engine.fullSet, doc.width, doc.height, doc.source.data(), doc.result.data());
    // The pixels are copied out because the document that owns them ends with this function.
    return std::vector<TBgra32>(doc.result.data(), doc.result.data() + doc.result.pixelCount());
}

}  // namespace

void TestShapeDlg::applyRunsOffTheWindowThreadAndMatchesTheCore()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    WriteBmp24(studio.folder.Path() / "big.bmp", 320, 240, [](int x, int y) {
        return TRgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>((x * y) >> 6)};
    });
    studio.Start();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    studio.Click(IDC_PICKER_TOGGLE);  // the picker open during a run is disabled too
    // These settings must agree with the arguments given to CoreResult further down: angle 30,
    // horizontal 1, and red 10, which makes the colour 0x000AFFFF. None of them is a default, so a
    // setting that did not reach the worker would show in the pixels.
    qobject_cast<QSlider*>(dlg.Control(IDC_ANGLE))->setValue(30);
    qobject_cast<QSlider*>(dlg.Control(IDC_RED))->setValue(10);
    studio.Click(IDC_HORIZONTAL);
    studio.Open("big.bmp");
    QVERIFY(dlg.PreviewPending());

    // The end of the run reaches the window through its event queue, so up
    // to the next event the window is in its running state whatever the
    // worker has done.
    studio.Click(IDC_APPLY);
    QVERIFY(dlg.ApplyRunning());
    VerifyBusy(dlg, true);
    // A paint meanwhile neither runs the live preview (the engine is the
    // worker's) nor touches the main document.
    dlg.OnPaint();
    QVERIFY(dlg.PreviewPending());
    QVERIFY(dlg.WorkingDocument().result.empty());
    // The command is sent directly and so gets past the disabled menu item and button. Save must
    // also refuse by itself during a run: the one question on record is the earlier Open, and no
    // message appears.
    dlg.OnCommand(ID_FILE_SAVE);
    QVERIFY(studio.prompts.questions.size() == 1 && studio.prompts.messages.empty());

    QTRY_VERIFY_WITH_TIMEOUT(!dlg.ApplyRunning(), 120000);
    VerifyBusy(dlg, false);
    // The result view was rendered from the finished result.
    const QImage shown = dlg.ResultView().bitmap.copy();
    // Rendering once more must change nothing. If the view had been drawn before the run was
    // finished, the second rendering would differ from the copy.
    dlg.ResultView().Render();
    QCOMPARE(dlg.ResultView().bitmap, shown);
    QVERIFY(shown.pixel(0, 0) != kStockGrey);

    // (A picture document made below resets the process-wide background.)
    const std::vector<TBgra32> expected = CoreResult(studio.folder.Path() / "Plivet",
                                                     studio.folder.Path() / "big.bmp", 30, 1, 0x000AFFFF);
    const TPixelBlock& result = dlg.MainDocument().result;
    // The sizes are compared first because the memcmp below reads expected.size() pixels from both
    // blocks.
    QCOMPARE(result.pixelCount(), expected.size());
    QVERIFY(std::memcmp(result.data(), expected.data(), expected.size() * sizeof(TBgra32)) == 0);

    // The live preview that waited runs on the next paint.
    dlg.OnPaint();
    QVERIFY(!dlg.PreviewPending());
}

void TestShapeDlg::closingDuringAnApplyWaitsAndDropsThePartialResult_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close box") << "close";
    QTest::newRow("escape") << "reject";
    QTest::newRow("menu exit") << "exit";
    QTest::newRow("window destroyed") << "destroy";
}

void TestShapeDlg::closingDuringAnApplyWaitsAndDropsThePartialResult()
{
    QFETCH(QString, how);
    TStudio studio;
    // The picture is larger than in most tests to give the worker more to do, so that closing is
    // likely to meet a run still in progress.
    WriteBmp24(studio.folder.Path() / "big.bmp", 600, 400, [](int x, int y) {
        return TRgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7};
    });
    studio.Start();
    studio.dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(studio.dlg.get()));
    studio.Open("big.bmp");
    studio.Click(IDC_APPLY);
    QVERIFY(studio.dlg->ApplyRunning());

    // With the window gone nothing is left to query. This row passes if the destructor copes with
    // the running worker and the events handled in the next 50 ms cause no crash.
    if (how == QStringLiteral("destroy")) {
        studio.dlg.reset();
        QTest::qWait(50);  // a stale notice of the run's end finds no window
        return;
    }
    if (how == QStringLiteral("close"))
        studio.dlg->close();
    else if (how == QStringLiteral("reject"))
        studio.dlg->reject();
    else
        studio.dlg->MenuAction(ID_FILE_EXIT)->trigger();
    QTRY_VERIFY(!studio.dlg->isVisible());
    QVERIFY(!studio.dlg->ApplyRunning());
    QVERIFY(studio.dlg->MainDocument().result.empty());
    // Gives a late notice of the run's end the time to arrive, then looks again: it must not put
    // the dropped result back into the document.
    QTest::qWait(50);
    QVERIFY(studio.dlg->MainDocument().result.empty());
}

// The picture is opened and applied before the shapes are loaded, so the timer message arrives
// while the worker is using the engine. Loading the library at that moment would change the shapes
// under it.
void TestShapeDlg::startupDuringAnApplyWaitsForTheRun()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    studio.Open("pic.bmp");
    studio.Click(IDC_APPLY);
    dlg.OnTimer(CShapeDlg::kStartupTimer);
    QVERIFY(!dlg.StartupDone());
    // The test sends no second timer message, so the start-up that was put off has to be taken up
    // without one when the run is over.
    QTRY_VERIFY_WITH_TIMEOUT(dlg.StartupDone(), 120000);
    QCOMPARE(dlg.Engine().selected, 0);
    QVERIFY(dlg.Control(IDC_APPLY)->isEnabled());
}

// The choice is the index of the button: 0 saves, 1 discards, 2 cancels. Saving closes the window
// only when the file dialog is confirmed as well, so a cancelled dialog cannot cost the user the
// result.
void TestShapeDlg::closingWithAnUnsavedResultAsks_data()
{
    QTest::addColumn<bool>("applied");
    QTest::addColumn<int>("choice");     // -1: no question expected
    QTest::addColumn<bool>("saveAnswered");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no result: closes at once") << false << -1 << false << true;
    QTest::newRow("save") << true << 0 << true << true;
    QTest::newRow("save, then the file dialog cancelled") << true << 0 << false << false;
    QTest::newRow("discard") << true << 1 << false << true;
    QTest::newRow("cancel") << true << 2 << false << false;
}

void TestShapeDlg::closingWithAnUnsavedResultAsks()
{
    QFETCH(bool, applied);
    QFETCH(int, choice);
    QFETCH(bool, saveAnswered);
    QFETCH(bool, closes);
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    studio.Start();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    studio.Open("pic.bmp");
    if (applied)
        studio.Apply();
    QCOMPARE(dlg.ResultUnsaved(), applied);

    const QString out = studio.folder.File("out.png");
    if (choice >= 0)
        studio.prompts.AnswerChoice(choice);
    // The save answer follows the choice in the queue, as the window asks in that order. The
    // dialog is cancelled explicitly just for choice 0, because the other choices do not open it
    // and a leftover answer would fail the check for an empty queue.
    if (saveAnswered)
        studio.prompts.AnswerSave(out);
    else if (choice == 0)
        studio.prompts.Cancel(TScriptedPrompts::EAsk::kSaveFile);
    QTest::keyClick(&dlg, Qt::Key_Escape);

    QCOMPARE(dlg.isVisible(), !closes);
    QCOMPARE(QFile::exists(out), saveAnswered);
    // The two checks complete each other: no unexpected question means the window asked nothing
    // extra, and an empty queue means it asked everything the row prepared.
    QCOMPARE(studio.prompts.unexpected, 0);
    QVERIFY(studio.prompts.answers.empty());
    if (choice >= 0) {
        // Question 0 is the Open at the start of the test, so the question about saving is number
        // 1.
        const TScriptedPrompts::TQuestion& asked = studio.prompts.questions[1];
        QCOMPARE(static_cast<int>(asked.ask), static_cast<int>(TScriptedPrompts::EAsk::kChoice));
        QCOMPARE(asked.filter, kCaption);
        QCOMPARE(asked.choices, (QStringList{QStringLiteral("保存(Save)"), QStringLiteral("不保存(Discard)"),
                                            QStringLiteral("取消(Cancel)")}));
    }
    // A saved result is not asked about again.
    if (saveAnswered) {
        dlg.show();
        dlg.close();
        QVERIFY(!dlg.isVisible());
        // The three questions are Open, the choice and the file dialog. PNG adds no question about
        // options, and closing the second time must not add a fourth.
        QCOMPARE(studio.prompts.questions.size(), size_t{3});
    }
}

void TestShapeDlg::resizingRepaintsEverythingAboveAMinimumSize()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    studio.Start();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    studio.Open("pic.bmp");
    studio.Apply();
    dlg.OnPaint();
    // The areas are noted before the resize, because afterwards PreviewArea and SwatchArea give
    // the new places and the old ones could not be probed.
    const TRect oldPreview = dlg.PreviewArea();
    const TRect oldSwatch = dlg.SwatchArea();

    // Larger: the old places of the preview and the swatch now lie in the
    // picture area (grey) or under the settings, and show nothing old.
    dlg.resize(1300, 900);
    QTRY_COMPARE(dlg.Client()->width(), 1300);
    dlg.OnPaint();
    const QRgb face = dlg.palette().color(QPalette::Window).rgb();
    for (const TRect& old : {oldPreview, oldSwatch}) {
        // The probe lies 2 pixels inside the old corner. If the surface kept its old content after
        // growing, the white swatch or the preview would still be found here.
        const QRgb at = studio.At(old.left + 2, old.top + 2);
        QVERIFY2(at == kStockGrey || at == face, qPrintable(QString::number(at, 16)));
    }
    // Everything drawn lies where the layout says.
    const TRect swatch = dlg.SwatchArea();
    QCOMPARE(studio.At(swatch.left + 1, swatch.top + 1), qRgb(255, 255, 255));
    QCOMPARE(studio.At(dlg.PictureArea().right - 1, dlg.PictureArea().bottom - 1), kStockGrey);

    // The window does not shrink below the size where every control fits.
    dlg.resize(300, 200);
    // Waits until the shrinking from 1300 has taken effect, since the lower bounds below would
    // hold for the old size as well.
    QTRY_VERIFY(dlg.Client()->width() <= 700);
    QVERIFY(dlg.Client()->width() >= CShapeDlg::kMinimumClientSize.width());
    QVERIFY(dlg.Client()->height() >= CShapeDlg::kMinimumClientSize.height());

    // At the minimum size no shown control or painted area overlaps another
    // (a group box only frames what lies inside it).
    const TSize least{CShapeDlg::kMinimumClientSize.width(), CShapeDlg::kMinimumClientSize.height()};
    std::vector<std::pair<QString, QRect>> placed;
    for (const TAnchorRule& rule : StudioLayoutRules()) {
        QWidget* control = dlg.Control(rule.control);
        // Hidden controls may share a place with others, so they are left out. The positions are
        // computed for the exact minimum and not read from the controls, as the window may have
        // ended up somewhat larger.
        if (!control->isVisibleTo(&dlg) || qobject_cast<QGroupBox*>(control) != nullptr)
            continue;
        const TRect r = PlaceAnchored(rule, least);
        placed.push_back({QString::number(rule.control), QRect(r.left, r.top, r.Width(), r.Height())});
    }
    const TStudioAreas areas = StudioAreaRules();
    for (const auto& [name, rule] : {std::pair{"mark", areas.shapeMark}, std::pair{"swatch", areas.swatch},
                                     std::pair{"preview", areas.preview}, std::pair{"picture", areas.picture}}) {
        const TRect r = PlaceAnchored(rule, least);
        placed.push_back({QString::fromLatin1(name), QRect(r.left, r.top, r.Width(), r.Height())});
    }
    // Compares each pair once. Rectangles that merely touch pass: one 10 wide at x = 0 covers 0 to
    // 9 and does not intersect one that starts at 10.
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed[i].second.intersects(placed[j].second),
                     qPrintable(placed[i].first + QStringLiteral(" overlaps ") + placed[j].first));
}

void TestShapeDlg::anIdleWindowDoesNotRepaint()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Start is not called here; the window's own timer must bring the start-up about. Had the test
    // not waited for it, its paint could fall into the counting below.
    QTRY_VERIFY(dlg.StartupDone());
    studio.Open("pic.bmp");
    QTRY_VERIFY(!dlg.PaintScheduled());
    const int painted = dlg.PaintCount();
    // The count must stand still while the event loop runs for 300 ms. A timer that repaints
    // regularly would raise it.
    QTest::qWait(300);
    QCOMPARE(dlg.PaintCount(), painted);

    // A change paints once within a tick, then the window rests again.
    qobject_cast<QSlider*>(dlg.Control(IDC_ANGLE))->setValue(40);
    QVERIFY(dlg.PaintScheduled());
    QTRY_VERIFY(!dlg.PaintScheduled());
    // Exactly one more paint: the angle and its label change together but are not painted one by
    // one. The same paint also ran the preview, since nothing is pending after it.
    QCOMPARE(dlg.PaintCount(), painted + 1);
    QVERIFY(!dlg.PreviewPending());
}

void TestShapeDlg::aColourChangeAfterApplyShowsWhatSaveWrites()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    studio.Start();
    studio.Open("pic.bmp");
    studio.Apply();
    qobject_cast<QSlider*>(dlg.Control(IDC_GREEN))->setValue(0);
    // The result view shows the new colour at once; the corner lies outside the shape.
    const QRgb corner = dlg.ResultView().bitmap.pixel(0, 0);
    // The change shows in the view without a new Apply, so the corner's green falls from 255 to 0
    // while the result stays the same run's.
    QCOMPARE(qGreen(corner), 0);
    QVERIFY(dlg.ResultUnsaved());

    const QString out = studio.folder.File("out.bmp");
    studio.prompts.AnswerSave(out);
    studio.prompts.AnswerBmpOption(0);
    studio.Click(IDC_SAVE);
    const QImage saved(out);
    QCOMPARE(saved.size(), QSize(40, 30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            QCOMPARE(saved.pixel(x, y) & 0xFFFFFFu, dlg.ResultView().bitmap.pixel(x, y) & 0xFFFFFFu);
    QVERIFY(!dlg.ResultUnsaved());
}

void TestShapeDlg::aShapesHoleShowsTheBackgroundAfterApplyAndInTheSavedFile()
{
    TStudio studio;
    // Replaces the shape written by the fixture with one that has a hole. This must come before
    // Start, which reads the library.
    WriteRoundShape(studio.folder.Path() / "Plivet" / "round0.wshp", true);
    CShapeDlg& dlg = *studio.dlg;
    studio.Start();
    studio.Open("pic.bmp");
    qobject_cast<QSlider*>(dlg.Control(IDC_GREEN))->setValue(0);  // background magenta
    studio.Apply();
    // Pixel (15, 12) from the top left lies in the hole (design 225, 240);
    // (25, 18) in the picture beside it.
    const QRgb hole = dlg.ResultView().bitmap.pixel(15, 12);
    // The pixel follows from the design point: 15 * 15 = 225 across and 12 * 20 = 240 down. The
    // steps differ because the 40 x 30 picture is stretched over a square design of 600 units.
    QCOMPARE(qRed(hole), 255);
    QCOMPARE(qGreen(hole), 0);
    QCOMPARE(qBlue(hole), 255);

    const QString out = studio.folder.File("out.png");
    studio.prompts.AnswerSave(out);
    studio.Click(IDC_SAVE);
    const QImage saved(out);
    QCOMPARE(saved.size(), QSize(40, 30));
    // The window shows the hole in magenta, but the PNG stores it as transparent. Beside the hole
    // the picture stays opaque, so the alpha is not simply lost for the whole file.
    QCOMPARE(qAlpha(saved.pixel(15, 12)), 0);
    QCOMPARE(qAlpha(saved.pixel(25, 18)), 255);
}

void TestShapeDlg::jpegEndingsOpenAndSaveInAnyCase()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 40));
    for (const char* name : {"PHOTO.JPEG", "b.jpe", "c.JPG"})
        QVERIFY(picture.save(studio.folder.File(name), "JPEG"));

    // The dialogs' patterns list every spelling, as a case-sensitive file
    // system sees them.
    const QString filter = OpenPictureFilter();
    // Takes the list between the brackets: from "Pictures (*.bmp *.jpg)" it would leave "*.bmp
    // *.jpg", which is then split at the spaces. The filter must end with the closing bracket, as
    // the last character is cut off unseen.
    const QString patterns = filter.mid(filter.indexOf(QLatin1Char('(')) + 1).chopped(1);
    QStringList listed = QDir(studio.folder.File(""))
                             .entryList(patterns.split(QLatin1Char(' ')), QDir::Files | QDir::CaseSensitive);
    // The order of a folder listing can vary, so it is sorted. The sort is case-sensitive and puts
    // capitals first, which is why PHOTO.JPEG comes before b.jpe in the expected list.
    listed.sort();
    QCOMPARE(listed, (QStringList{QStringLiteral("PHOTO.JPEG"), QStringLiteral("b.jpe"), QStringLiteral("c.JPG"),
                                  QStringLiteral("pic.bmp")}));

    studio.Start();
    studio.Open("PHOTO.JPEG");
    QCOMPARE(dlg.MainDocument().width, 32);
    studio.Apply();
    const QString out = studio.folder.File("out.JPEG");
    studio.prompts.AnswerSave(out);
    studio.Click(IDC_SAVE);
    QCOMPARE(studio.prompts.questions.back().filter, SaveChoiceFor(kPictureJpeg).filter);
    QCOMPARE(studio.prompts.questions.back().initialName, studio.folder.File("PHOTO-shaped.JPEG"));
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // FF D8 are the bytes every JPEG file starts with, so the format really followed the ending
    // .JPEG. The next check makes sure that the ending was recognised and no .bmp was added to it.
    QCOMPARE(written.read(2), QByteArray("\xFF\xD8"));
    QVERIFY(!QFile::exists(out + QStringLiteral(".bmp")));
    QVERIFY(studio.prompts.messages.empty());
}

void TestShapeDlg::thePreviewKeepsThePicturesProportions()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    WriteBmp24(studio.folder.Path() / "wide.bmp", 400, 200, [](int, int) { return TRgb{0, 0, 200}; });
    studio.Start();
    studio.Open("wide.bmp");
    // Both sides are divided by the same 4, so that the longer one fits: 400 x 200 becomes 100 x
    // 50.
    QCOMPARE(dlg.WorkingDocument().width, 100);
    QCOMPARE(dlg.WorkingDocument().height, 50);
    dlg.OnPaint();
    // Centred in the 100 x 100 box: grey above and below, picture between.
    const TRect box = dlg.PreviewArea();
    // A picture 50 high, centred in a box of 100, covers rows 25 to 74. The probes at 10 and 90
    // therefore lie in the grey margins and the one at 50 in the picture.
    QCOMPARE(studio.At(box.left + 50, box.top + 10), kStockGrey);
    QCOMPARE(studio.At(box.left + 50, box.bottom - 10), kStockGrey);
    QVERIFY(studio.At(box.left + 50, box.top + 50) != kStockGrey);
}

void TestShapeDlg::importShapePutsItIntoTheUsersLibraryAndSelectsIt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("works");
    QTest::newRow("shape") << "Mine.wshp" << true;
    QTest::newRow("outline") << "outline.wpoly" << true;
    QTest::newRow("drawing") << "Drawn.bmp" << true;
    QTest::newRow("broken shape") << "broken.wshp" << false;
    QTest::newRow("a drawing without a centre dot") << "pic.bmp" << false;
}

// All source files are written for every row, and the row picks the one to import. The library
// starts with two shapes, so an import that works must give the third, at index 2.
void TestShapeDlg::importShapePutsItIntoTheUsersLibraryAndSelectsIt()
{
    QFETCH(QString, file);
    QFETCH(bool, works);
    TStudio studio(2);
    CShapeDlg& dlg = *studio.dlg;
    QVERIFY(WriteRoundShape(studio.folder.Path() / "Mine.wshp"));
    QVERIFY(WriteRoundOutline(studio.folder.Path() / "outline.wpoly"));
    QVERIFY(WriteRoundDrawing(studio.folder.Path() / "Drawn.bmp"));
    QFile broken(studio.folder.File("broken.wshp"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("too short");
    broken.close();
    studio.Start();
    // The picker is open before the import, so its list already exists and has to be brought up to
    // date, not just filled when it is next opened.
    studio.Click(IDC_PICKER_TOGGLE);

    studio.prompts.AnswerOpen(studio.folder.File(file.toStdString()));
    dlg.OnCommand(ID_FILE_IMPORT_SHAPE);
    QCOMPARE(studio.prompts.questions.back().filter, ImportShapeFilter());
    // Whatever the source, the library receives a .wshp named after it: outline.wpoly becomes
    // outline.wshp. For a failed row this path must not exist, so no half-made file may stay
    // behind.
    const fs::path made = studio.UserLibrary() / (fs::path(file.toStdString()).stem().string() + ".wshp");
    QCOMPARE(fs::exists(made), works);
    if (!works) {
        QCOMPARE(studio.prompts.messages.size(), size_t{1});
        QVERIFY2(studio.LastMessage().contains(studio.folder.File(file.toStdString())),
                 qPrintable(studio.LastMessage()));
        QCOMPARE(dlg.Engine().shapes.size(), size_t{2});
        QCOMPARE(dlg.Engine().selected, 0);
        return;
    }
    QVERIFY2(studio.prompts.messages.empty(), qPrintable(studio.LastMessage()));
    // After the shipped shapes, current, and in the picker.
    QCOMPARE(dlg.Engine().shapes.size(), size_t{3});
    QCOMPARE(dlg.Engine().selected, 2);
    QVERIFY(!dlg.Engine().assistPolylines.empty());
    QVERIFY(dlg.PreviewPending());
    QCOMPARE(dlg.Picker().List()->count(), 3);
    QVERIFY(dlg.Picker().List()->item(2)->isSelected());

    // Importing it again asks before replacing; cancelling keeps all as it was.
    studio.prompts.AnswerOpen(studio.folder.File(file.toStdString()));
    // Index 1 is the choice that keeps the old shape. The count of three afterwards shows that no
    // second entry was added under the same name.
    studio.prompts.AnswerChoice(1);
    dlg.OnCommand(ID_FILE_IMPORT_SHAPE);
    QCOMPARE(static_cast<int>(studio.prompts.questions.back().ask), static_cast<int>(TScriptedPrompts::EAsk::kChoice));
    QCOMPARE(dlg.Engine().shapes.size(), size_t{3});
    QCOMPARE(studio.prompts.unexpected, 0);

    // A window started later finds it in the user's library.
    TScriptedPrompts prompts;
    // A second window with the same two folders stands in for the next start of the program. It
    // finds two shipped shapes and the imported one, which proves the import was written to disk
    // and not just added to the first window's engine.
    CShapeDlg later(prompts, studio.folder.Path() / "Plivet", studio.UserLibrary());
    later.OnTimer(CShapeDlg::kStartupTimer);
    QCOMPARE(later.Engine().shapes.size(), size_t{3});
}

void TestShapeDlg::pickerNamesTheShapesAndMarksTheCurrentOne()
{
    TStudio studio(3);
    CShapeDlg& dlg = *studio.dlg;
    studio.Start();
    studio.Click(IDC_PICKER_TOGGLE);
    QListWidget* list = dlg.Picker().List();
    // The names come from the files round0 to round2 without their ending. The list keeps them in
    // this order, so item i and shape i belong together.
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("round%1").arg(i);
        QCOMPARE(list->item(i)->text(), name);
        QCOMPARE(list->item(i)->toolTip(), name);
    }
    QCOMPARE(list->selectedItems().size(), 1);
    QVERIFY(list->item(0)->isSelected());
    list->setCurrentRow(1);
    QCOMPARE(dlg.Engine().selected, 1);
    // The mark moves and does not add up: after the change one item is selected, and it is the new
    // one.
    QCOMPARE(list->selectedItems().size(), 1);
    QVERIFY(list->item(1)->isSelected());
}

void TestShapeDlg::anApplyThatRunsOutOfMemorySaysSoAndTheWindowLivesOn()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    studio.Start();
    studio.Open("pic.bmp");
    // Puts a function that throws in place of the real warp. The exception arises in the work of
    // the run, so it has to be caught there and carried to the window as a message; an exception
    // that escapes a thread ends the whole program.
    dlg.SetApplyWork([](TDeformEngine&, TSpokeSet&, int32_t, int32_t, const TBgra32*, TBgra32*) -> TDeformRunResult {
        throw std::bad_alloc();
    });
    studio.Apply();
    QCOMPARE(studio.prompts.messages.size(), size_t{1});
    QVERIFY2(studio.LastMessage().startsWith(QStringLiteral("变形失败")), qPrintable(studio.LastMessage()));
    QVERIFY(studio.LastMessage().contains(QStringLiteral("out of memory")));
    // No half-finished result is kept, so Save has nothing to write and closing the window has
    // nothing to ask about.
    QVERIFY(dlg.MainDocument().result.empty());
    QVERIFY(!dlg.ResultUnsaved());
    QVERIFY(dlg.Control(IDC_APPLY)->isEnabled());

    // The next Apply works again.
    dlg.SetApplyWork(RunDeformation);
    studio.Apply();
    QCOMPARE(dlg.MainDocument().result.width(), 40);
}

// Supplies main with the application object that the widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in a source file, and its generated code needs the full
// class.
QTEST_MAIN(TestShapeDlg)
#include "ShapeDlgTest.moc"
