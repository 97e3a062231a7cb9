// File → New shape from picture...: a picture, an SVG file or a text becomes
// a shape of the user's library, made current; refusals and Cancel add
// nothing. On the offscreen platform, with small inputs made here.
#include "ControlIds.h"
#include "FontconfigName.h"
#include "FoundShapeView.h"
#include "NewShapeDlg.h"
#include "PictureFilters.h"
#include "ScriptedPrompts.h"
#include "ShapeDlg.h"
#include "StudioFixtures.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Upper limit for the waits that are given it. They poll and return as soon as their condition
// holds, so the long limit costs time only when something fails.
constexpr int kWaitMs = 60000;

// A 160 x 120 picture, transparent but for an opaque disc round (80, 60).
bool WriteDiscPng(const QString& path)
{
    QImage picture(160, 120, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be filled before anything is drawn on it.
    // The disc has radius 50, covering x 30 to 130 and y 10 to 110, which leaves at least 10
    // transparent pixels on every side.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 90, 200));
    painter.drawEllipse(QPointF(80, 60), 50, 50);
    // Painting has to be finished before the image is saved.
    painter.end();
    return picture.save(path, "PNG");
}

// A window over one shipped shape and an empty user library, with the
// inputs to make shapes from.
struct TStudio {
    // Members are destroyed in reverse order, so the window goes first, then the prompts, and the
    // temporary folder last. Keep `dlg` below the two it was built with.
    TTempFolder folder{"newshape"};
    TScriptedPrompts prompts;
    std::unique_ptr<CShapeDlg> dlg;

    TStudio()
    {
        fs::create_directories(folder.Path() / "Plivet");
        WriteRoundShape(folder.Path() / "Plivet" / "round.wshp");
        WriteDiscPng(folder.File("disc.png"));
        // Every pixel is white, so there is nothing to trace. This is the input for the refusal of
        // blank paper.
        WriteBmp24(folder.Path() / "blank.bmp", 120, 90, [](int, int) { return TRgb{255, 255, 255}; });
        dlg = std::make_unique<CShapeDlg>(prompts, folder.Path() / "Plivet", UserLibrary());
        // The startup timer's handler is called directly, so no test depends on when an event loop
        // would fire it.
        dlg->OnTimer(CShapeDlg::kStartupTimer);
        dlg->show();
    }

    // The fixture never creates this folder. A test that needs a file in it beforehand makes the
    // folder itself, and a check that nothing was added must accept that it is missing.
    fs::path UserLibrary() const { return folder.Path() / "mine"; }

    // File → New shape from picture..., through its key.
    CNewShapeDlg* OpenDialog()
    {
        // A shortcut needs an active window. Null comes back when the window doesn't become active
        // or no dialog appears, so callers check the pointer before using it.
        if (!QTest::qWaitForWindowActive(dlg.get()))
            return nullptr;
        QTest::keyClick(dlg.get(), Qt::Key_N, Qt::ControlModifier);
        // keyClick delivers the key before it returns, so the dialog must already exist as a child
        // of the window. It must not block in an event loop of its own, or this line would not be
        // reached while it is open.
        auto* dialog = dlg->findChild<CNewShapeDlg*>();
        if (dialog != nullptr)
            (void)QTest::qWaitForWindowExposed(dialog);
        return dialog;
    }
};

// `id` must belong to a button, as the cast gives null for any other control. click() does nothing
// on a disabled button, just as for a user.
void Click(const CNewShapeDlg& dialog, int id)
{
    qobject_cast<QAbstractButton*>(dialog.Control(id))->click();
}

// Chooses `file` with the dialog's button and waits for what was found.
bool FindIn(CNewShapeDlg& dialog, TScriptedPrompts& prompts, const QString& file)
{
    // The answer is queued first because the click is what asks for the file.
    prompts.AnswerOpen(file);
    Click(dialog, IDC_NEWSHAPE_OPEN);
    // True means only that the search has ended, not that it found an outline. Tests that depend
    // on an outline check HasOutline() themselves.
    return QTest::qWaitFor([&dialog] { return !dialog.Finding(); }, kWaitMs);
}

QString NameOf(const CNewShapeDlg& dialog)
{
    return qobject_cast<QLineEdit*>(dialog.Control(IDC_NEWSHAPE_NAME))->text();
}

void SetName(const CNewShapeDlg& dialog, const QString& name)
{
    qobject_cast<QLineEdit*>(dialog.Control(IDC_NEWSHAPE_NAME))->setText(name);
}

}  // namespace

// Qt Test runs the private slots in order, and a slot ending in _data supplies the rows for the
// test of the same name. Apart from the font naming test, each test builds its own TStudio, for
// every row anew, so no library or window state carries over.
class TestNewShapeDlg : public QObject {
    Q_OBJECT
private slots:
    void aPictureWithTransparencyBecomesTheCurrentShape();
    void theCentreFollowsTheMouseInsideTheOutlineOnly();
    void aTextInAnInstalledFontBecomesAShape();
    void fontsAreNamedAsFontconfigKnowsThem_data();
    void fontsAreNamedAsFontconfigKnowsThem();
    void refusalsAreShownInTheDialogAndAddNothing_data();
    void refusalsAreShownInTheDialogAndAddNothing();
    void aShapeOfTheSameNameIsReplacedOnlyWhenTheUserSaysSo();
    void aShapeMadeWithANoteIsAddedAndTheUserTold();
    void leavingDuringTheCompileClosesAtOnceAndAddsNothing_data();
    void leavingDuringTheCompileClosesAtOnceAndAddsNothing();
};

// Qt lists a family that several foundries make as "Family [Foundry]"
// (URW Gothic from two foundries, say): fontconfig must be asked for the
// family and the foundry apart.
void TestNewShapeDlg::fontsAreNamedAsFontconfigKnowsThem_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("DejaVu Sans") << QStringLiteral("Bold")
                           << QStringLiteral("DejaVu Sans:style=Bold");
    QTest::newRow("foundry") << QStringLiteral("URW Gothic [UKWN]") << QStringLiteral("Demi Oblique")
                             << QStringLiteral("URW Gothic:foundry=UKWN:style=Demi Oblique");
    // The expected text is A\-B\:C. Fontconfig names use "-" and ":" as separators, so those
    // inside a family name need a backslash. The empty style adds no ":style=" part.
    QTest::newRow("separators") << QStringLiteral("A-B:C") << QString() << QStringLiteral("A\\-B\\:C");
}

void TestNewShapeDlg::fontsAreNamedAsFontconfigKnowsThem()
{
    QFETCH(QString, family);
    QFETCH(QString, style);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(FontconfigName(family, style)), name);
}

void TestNewShapeDlg::aPictureWithTransparencyBecomesTheCurrentShape()
{
    TStudio studio;
    CNewShapeDlg* dialog = studio.OpenDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(FindIn(*dialog, studio.prompts, studio.folder.File("disc.png")));
    // back() is the latest question asked, here the file choice made by FindIn.
    QCOMPARE(studio.prompts.questions.back().filter, ShapeSourceFilter());
    QVERIFY2(dialog->View()->HasOutline(), qPrintable(dialog->Notes()));
    QVERIFY(dialog->Notes().contains(QStringLiteral("The centre is chosen for the shape")));
    QCOMPARE(NameOf(*dialog), QStringLiteral("disc"));
    // The centre suggested for a disc is near its middle.
    QVERIFY(std::abs(dialog->View()->Centre().x - 80) < 15 && std::abs(dialog->View()->Centre().y - 60) < 15);
    // Once the user moves the centre, the notes no longer say it was chosen.
    const TVec2 chosen = dialog->View()->Centre();
    // MoveCentre returns whether the place was accepted. Five pixels from a centre near the middle
    // is still well inside a disc of radius 50.
    QVERIFY(dialog->View()->MoveCentre({chosen.x + 5, chosen.y}));
    QVERIFY(dialog->Notes().contains(QStringLiteral("The centre is where you put it")));
    QVERIFY(!dialog->Notes().contains(QStringLiteral("The centre is chosen for the shape")));
    // The suggested centre is put back, so the shape is compiled with it and not with the moved
    // one.
    QVERIFY(dialog->View()->MoveCentre(chosen));

    Click(*dialog, IDOK);
    // The compile runs in the background, so the test waits until the window no longer has the
    // dialog as a child, and only then looks at the library.
    QTRY_VERIFY_WITH_TIMEOUT(!studio.dlg->findChild<CNewShapeDlg*>(), kWaitMs);
    QVERIFY(fs::exists(studio.UserLibrary() / "disc.wshp"));
    // After the shipped shape, current, and marked in the picker.
    CShapeDlg& window = *studio.dlg;
    QCOMPARE(window.Engine().shapes.size(), size_t{2});
    QCOMPARE(window.Engine().shapes[1].name, std::string("disc"));
    QCOMPARE(window.Engine().selected, 1);
    QVERIFY(!window.Engine().assistPolylines.empty());
    // List() is null until the picker's window has been made, so the picker is opened before its
    // list is read.
    window.OnCommand(IDC_PICKER_TOGGLE);
    QVERIFY(window.Picker().List()->item(1)->isSelected());
    QVERIFY(studio.prompts.messages.empty());
    QCOMPARE(studio.prompts.unexpected, 0);
}

void TestNewShapeDlg::theCentreFollowsTheMouseInsideTheOutlineOnly()
{
    TStudio studio;
    CNewShapeDlg* dialog = studio.OpenDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(FindIn(*dialog, studio.prompts, studio.folder.File("disc.png")));
    TFoundShapeView& view = *dialog->View();
    // Turns picture coordinates into widget pixels. Rounding to whole pixels shifts the point a
    // little, which is why the checks below allow a difference of less than 1.
    auto at = [&view](double x, double y) { return view.ToWidget({x, y}).toPoint(); };
    // A press inside moves the centre there; a drag past the edge leaves it
    // at the last place inside; a press outside does nothing.
    QTest::mousePress(&view, Qt::LeftButton, {}, at(60, 50));
    // (60, 50) lies about 22 from the disc's middle at (80, 60), well within the radius of 50.
    QVERIFY(std::abs(view.Centre().x - 60) < 1 && std::abs(view.Centre().y - 50) < 1);
    // For a move event the held button is given in the buttons argument, while the button argument
    // is NoButton. The target (100, 70) is also about 22 from the middle.
    QMouseEvent drag(QEvent::MouseMove, at(100, 70), view.mapToGlobal(at(100, 70)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &drag);
    QVERIFY(std::abs(view.Centre().x - 100) < 1 && std::abs(view.Centre().y - 70) < 1);
    // (150, 10) is about 86 from the middle, so it lies outside the outline although it is still
    // within the picture.
    QMouseEvent out(QEvent::MouseMove, at(150, 10), view.mapToGlobal(at(150, 10)), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &out);
    QVERIFY(std::abs(view.Centre().x - 100) < 1 && std::abs(view.Centre().y - 70) < 1);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, at(150, 10));
    // The release above ended the drag, so this is a fresh press, about 93 from the middle.
    QTest::mousePress(&view, Qt::LeftButton, {}, at(5, 5));
    QVERIFY(std::abs(view.Centre().x - 100) < 1 && std::abs(view.Centre().y - 70) < 1);
    // The arrow keys move it too, and it is the centre the shape gets.
    const double before = view.Centre().x;
    QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(view.Centre().x < before);

    TVec2 compiledAt;
    // The replacement records the centre it is handed and then does the real compile, so the
    // dialog still finishes as usual. `compiledAt` is read only after the dialog has gone.
    dialog->SetCompileWork([&compiledAt](const TFoundShape& found, TVec2 centre, const TMakeProgress& progress) {
        compiledAt = centre;
        return CompileFoundShape(found, centre, progress);
    });
    const TVec2 chosen = view.Centre();
    Click(*dialog, IDOK);
    QTRY_VERIFY_WITH_TIMEOUT(!studio.dlg->findChild<CNewShapeDlg*>(), kWaitMs);
    QCOMPARE(compiledAt.x, chosen.x);
    QCOMPARE(compiledAt.y, chosen.y);
}

void TestNewShapeDlg::aTextInAnInstalledFontBecomesAShape()
{
    TStudio studio;
    CNewShapeDlg* dialog = studio.OpenDialog();
    QVERIFY(dialog != nullptr);
    // The default text font, installed with the package.
    QCOMPARE(qobject_cast<QComboBox*>(dialog->Control(IDC_NEWSHAPE_FONT))->currentText(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(qobject_cast<QComboBox*>(dialog->Control(IDC_NEWSHAPE_STYLE))->currentText(), QStringLiteral("Bold"));
    // Nothing has been typed yet, so there is no text to show.
    QVERIFY(!dialog->Control(IDC_NEWSHAPE_SHOW_TEXT)->isEnabled());
    auto* text = qobject_cast<QLineEdit*>(dialog->Control(IDC_NEWSHAPE_TEXT));
    QTest::keyClicks(text, QStringLiteral("O"));
    QTest::keyClick(text, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([dialog] { return !dialog->Finding(); }, kWaitMs));
    QVERIFY2(dialog->View()->HasOutline(), qPrintable(dialog->Notes()));
    // The notes are split so that the sentence must be a whole line. The letter O is a ring, so
    // exactly one hole is expected.
    QVERIFY2(dialog->Notes().split(QLatin1Char('\n')).contains(QStringLiteral("Kept 1 hole.")), qPrintable(dialog->Notes()));
    QCOMPARE(NameOf(*dialog), QStringLiteral("O"));
    // Return in the name field makes the shape.
    QTest::keyClick(dialog->Control(IDC_NEWSHAPE_NAME), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!studio.dlg->findChild<CNewShapeDlg*>(), kWaitMs);
    QVERIFY(fs::exists(studio.UserLibrary() / "O.wshp"));
    QCOMPARE(studio.dlg->Engine().shapes[static_cast<size_t>(studio.dlg->Engine().selected)].name, std::string("O"));
}

void TestNewShapeDlg::refusalsAreShownInTheDialogAndAddNothing_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("name");      // typed over the suggested one
    QTest::addColumn<bool>("compileRefuses");
    QTest::addColumn<QString>("said");
    // An empty `name` keeps the suggested one. `said` is only a part of the expected notes; here
    // the reason would follow the colon.
    QTest::newRow("blank paper") << "blank.bmp" << "" << false << "No shape can be made from blank.bmp: ";
    QTest::newRow("the compiler refuses") << "disc.png" << "" << true << "The shape was not made: too thin there";
    // Two spaces, not an empty string, because an empty one would leave the suggested name in the
    // field.
    QTest::newRow("an empty name") << "disc.png" << "  " << false << "Give the shape a name.";
    QTest::newRow("a name with a slash") << "disc.png" << "a/b" << false << "cannot hold \"/\"";
    QTest::newRow("a hidden name") << "disc.png" << ".disc" << false << "cannot start with \".\"";
}

void TestNewShapeDlg::refusalsAreShownInTheDialogAndAddNothing()
{
    QFETCH(QString, input);
    QFETCH(QString, name);
    QFETCH(bool, compileRefuses);
    QFETCH(QString, said);
    TStudio studio;
    CNewShapeDlg* dialog = studio.OpenDialog();
    QVERIFY(dialog != nullptr);
    // Atomic because the compile work runs on a pool thread while the test reads the count here.
    std::atomic<int> compiled{0};
    dialog->SetCompileWork([&](const TFoundShape& found, TVec2 centre, const TMakeProgress& progress) {
        ++compiled;
        if (!compileRefuses)
            return CompileFoundShape(found, centre, progress);
        TCompileResult refused;
        refused.status = TStatus::Failure("thin", "too thin there");
        return refused;
    });
    QVERIFY(FindIn(*dialog, studio.prompts, studio.folder.File(input.toStdString())));
    if (!name.isEmpty())
        SetName(*dialog, name);
    // For blank.bmp there is no outline and this button is disabled, so the click does nothing and
    // the notes keep the message from the search.
    Click(*dialog, IDOK);
    QVERIFY(QTest::qWaitFor([dialog] { return !dialog->Compiling(); }, kWaitMs));

    QVERIFY2(dialog->Notes().contains(said), qPrintable(dialog->Notes()));
    QVERIFY(dialog->isVisible());
    // Only the row in which the compiler refuses gets as far as compiling. Bad names are turned
    // down before any work starts.
    QCOMPARE(compiled.load(), compileRefuses ? 1 : 0);
    // The existence test comes first because is_empty throws when the folder is missing.
    QVERIFY(!fs::exists(studio.UserLibrary()) || fs::is_empty(studio.UserLibrary()));
    QCOMPARE(studio.dlg->Engine().shapes.size(), size_t{1});
    // With an outline the user may try again: another centre, another name.
    QCOMPARE(dialog->Control(IDOK)->isEnabled(), dialog->View()->HasOutline());
    // Only the blank picture leaves the dialog without an outline. The other rows keep theirs
    // after the refusal.
    QCOMPARE(dialog->View()->HasOutline(), input != QStringLiteral("blank.bmp"));
}

void TestNewShapeDlg::aShapeOfTheSameNameIsReplacedOnlyWhenTheUserSaysSo()
{
    TStudio studio;
    fs::create_directories(studio.UserLibrary());
    QVERIFY(WriteRoundShape(studio.UserLibrary() / "disc.wshp"));
    // The size serves as the file's fingerprint. It works because the round shape and the compiled
    // disc differ in length.
    const auto before = fs::file_size(studio.UserLibrary() / "disc.wshp");
    CNewShapeDlg* dialog = studio.OpenDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(FindIn(*dialog, studio.prompts, studio.folder.File("disc.png")));
    // Answer 1 declines the replacement and answer 0, further down, accepts it.
    studio.prompts.AnswerChoice(1);
    Click(*dialog, IDOK);
    QCOMPARE(static_cast<int>(studio.prompts.questions.back().ask), static_cast<int>(TScriptedPrompts::EAsk::kChoice));
    // Compiling() is true as soon as a click has started a compile, so false here shows that
    // declining started none.
    QVERIFY(!dialog->Compiling());
    QCOMPARE(fs::file_size(studio.UserLibrary() / "disc.wshp"), before);

    // The same dialog is used again, which also shows that declining leaves it open with its
    // outline and name.
    studio.prompts.AnswerChoice(0);
    Click(*dialog, IDOK);
    QTRY_VERIFY_WITH_TIMEOUT(!studio.dlg->findChild<CNewShapeDlg*>(), kWaitMs);
    QVERIFY(fs::file_size(studio.UserLibrary() / "disc.wshp") != before);
    QCOMPARE(studio.prompts.unexpected, 0);
}

void TestNewShapeDlg::aShapeMadeWithANoteIsAddedAndTheUserTold()
{
    TStudio studio;
    CNewShapeDlg* dialog = studio.OpenDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(FindIn(*dialog, studio.prompts, studio.folder.File("disc.png")));
    const std::string note = "the tips of the narrowest notches are too tight for the picture";
    // The compile itself succeeds and only gains a note, so the shape must be added and the note
    // passed on to the user.
    dialog->SetCompileWork([&](const TFoundShape& found, TVec2 centre, const TMakeProgress& progress) {
        TCompileResult result = CompileFoundShape(found, centre, progress);
        result.notes.push_back(note);
        return result;
    });
    Click(*dialog, IDOK);
    QTRY_VERIFY_WITH_TIMEOUT(!studio.dlg->findChild<CNewShapeDlg*>(), kWaitMs);
    QVERIFY(fs::exists(studio.UserLibrary() / "disc.wshp"));
    QCOMPARE(studio.dlg->Engine().shapes[static_cast<size_t>(studio.dlg->Engine().selected)].name, std::string("disc"));
    // Exactly one message is expected. A compile without notes shows none, as the first picture
    // test checks.
    QCOMPARE(studio.prompts.messages.size(), size_t{1});
    QVERIFY(studio.prompts.messages[0].text.contains(QStringLiteral("\"disc\" was added to your library")));
    QVERIFY(studio.prompts.messages[0].text.contains(QString::fromStdString(note)));
}

void TestNewShapeDlg::leavingDuringTheCompileClosesAtOnceAndAddsNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "close";
}

void TestNewShapeDlg::leavingDuringTheCompileClosesAtOnceAndAddsNothing()
{
    QFETCH(QString, way);
    TStudio studio;
    CNewShapeDlg* dialog = studio.OpenDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(FindIn(*dialog, studio.prompts, studio.folder.File("disc.png")));
    // A compile that holds before its first stage until the test lets it go on.
    std::atomic<bool> started{false};
    // These flags are shared with the pool thread by reference, so they must outlive the run. The
    // wait for the thread pool below sees to that.
    std::atomic<bool> go{false};
    std::atomic<bool> stopped{false};
    dialog->SetCompileWork([&](const TFoundShape& found, TVec2 centre, const TMakeProgress& progress) {
        started = true;
        while (!go)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        TCompileResult result = CompileFoundShape(found, centre, progress);
        // A status that converts to false means the compile did not finish. With a good disc as
        // input, the cause expected here is the request to stop.
        stopped = !result.status;
        return result;
    });
    Click(*dialog, IDOK);
    QVERIFY(dialog->Compiling());
    // Waits until the worker is really inside the compile, so that leaving happens during the run
    // and not before it.
    QTRY_VERIFY_WITH_TIMEOUT(started.load(), kWaitMs);
    QVERIFY(dialog->Control(IDC_NEWSHAPE_PROGRESS)->isVisible());
    if (way == "cancel")
        Click(*dialog, IDCANCEL);
    else if (way == "escape")
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        dialog->close();
    // Closed without waiting for the run; the window stays.
    QVERIFY(!dialog->isVisible());
    // The worker is still held at this point, so a dialog that waited for it on closing would
    // never have got here.
    QVERIFY(studio.dlg->isVisible());
    go = true;
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kWaitMs));
    // Delivers whatever the finished run has queued for this thread, so a late result would have
    // its chance to add the shape before the checks below.
    QCoreApplication::processEvents();
    // The core was told to stop at its next stage.
    QVERIFY(stopped.load());
    QVERIFY(!fs::exists(studio.UserLibrary() / "disc.wshp"));
    QCOMPARE(studio.dlg->Engine().shapes.size(), size_t{1});
    QCOMPARE(studio.dlg->Engine().selected, 0);
}

// The Q_OBJECT class is defined in this .cpp, so its generated .moc has to be included after it,
// at the end.
QTEST_MAIN(TestNewShapeDlg)
#include "NewShapeDlgTest.moc"
