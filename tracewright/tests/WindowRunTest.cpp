// Batch runs started from the window: drawings made in the test, messages
// answered by scripted prompts, seeds fixed so every run repeats.
#include "outline/BatchMessages.h"
#include "ControlIds.h"
#include "shapefiles/OutlineReader.h"
#include "ScriptedPrompts.h"
#include "TracewrightDlg.h"
#include "testsupport/TestDrawing.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Upper bound for the wait in Run(). The wait ends as soon as the signal comes, so a large value
// costs time only when a run hangs.
constexpr int kRunTimeoutMs = 120000;  // a compile under the sanitizers takes a while

// A closed circle round the middle with a 5 by 5 red dot whose top-left pixel is (dotX, dotY).
TTestDrawing CircleDrawing(int32_t dotX = 300, int32_t dotY = 300)
{
    // With the default arguments the dot covers pixels 300 to 304 both ways, so its middle is 302,
    // the centre that checkBoxAlsoMakesShapes expects. The circle spans 100 to 500.
    TTestDrawing drawing;
    drawing.Circle(300, 300, 200);
    drawing.Block(dotX, dotY, 5);
    return drawing;
}

// A run that timed out leaves both flags false, just like a refused one in `complete`. Tests
// therefore check `finished` before they read `complete`.
struct TRun {
    bool finished = false;
    bool complete = false;
};

}  // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so each row
// gets its own folder, prompts and window, and no chosen folder or recorded message carries over.
class TestWindowRun : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void runWithoutAFolderAsksForOne_data();
    void runWithoutAFolderAsksForOne();
    void folderWithoutBmpFiles();
    void goodDrawingsGiveTheFinalCount();
    void windowIsBusyWhileARunGoes();
    void badDrawingStopsTheRunWithItsMessage_data();
    void badDrawingStopsTheRunWithItsMessage();
    void checkBoxAlsoMakesShapes();
    void maskedCornersAreToldInTheList();
    void shapeThatCannotBeWrittenStopsTheRun();

private:
    // Chooses the folder (if any) through the browser, starts the run with
    // button 1016 and waits for its end.
    TRun Run(const fs::path& folder);
    void ClickAlsoWshp();
    fs::path Save(const std::string& relative, const TTestDrawing& drawing, int bits = 24);

    QTemporaryDir* temp_ = nullptr;
    fs::path root_;
    TScriptedTracewrightPrompts* prompts_ = nullptr;
    CTracewrightDlg* dialog_ = nullptr;
};

void TestWindowRun::init()
{
    temp_ = new QTemporaryDir;
    QVERIFY(temp_->isValid());
    // The non-ASCII folder name sends every path of these tests, and the messages that quote one,
    // through the conversions between fs::path and QString.
    root_ = fs::path(temp_->path().toStdString()) / "图形";
    fs::create_directories(root_);
    prompts_ = new TScriptedTracewrightPrompts;
    dialog_ = new CTracewrightDlg(*prompts_);
    dialog_->SetSeedSource(CountingSeeds(1000));
    dialog_->show();
    // The tests send real mouse and key events, so the window has to be on screen before the first
    // of them.
    QVERIFY(QTest::qWaitForWindowExposed(dialog_));
}

void TestWindowRun::cleanup()
{
    // The window holds a reference to the prompts and therefore goes first. The temporary folder
    // goes last because its destructor removes the drawings and outlines.
    delete dialog_;
    delete prompts_;
    delete temp_;
}

// On the box and its text: past the text the click reaches the window.
void TestWindowRun::ClickAlsoWshp()
{
    QWidget* box = dialog_->Control(IDC_ALSO_WSHP);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

TRun TestWindowRun::Run(const fs::path& folder)
{
    // An empty folder means that the window keeps whatever it has, which may be nothing. Otherwise
    // the answer is queued before the click: with an empty queue the prompts would cancel the
    // question and count it as unexpected.
    if (!folder.empty()) {
        prompts_->AnswerFolder(QString::fromStdString(folder.string()));
        QTest::mouseClick(dialog_->Control(IDC_CHOOSE_DIR), Qt::LeftButton);
    }
    // The spy is connected before the click so that it records the run from its start.
    QSignalSpy finished(dialog_, &CTracewrightDlg::runFinished);
    QTest::mouseClick(dialog_->Control(IDC_GENERATE), Qt::LeftButton);
    TRun run;
    // wait() runs an event loop, which the run needs: its messages are shown on this thread, and
    // the worker stands still until each box is closed.
    run.finished = finished.wait(kRunTimeoutMs);
    // After a timeout the spy is empty and front() would be invalid. Otherwise the first argument
    // of the first emission is the signal's `complete`.
    if (run.finished)
        run.complete = finished.front().front().toBool();
    return run;
}

fs::path TestWindowRun::Save(const std::string& relative, const TTestDrawing& drawing, int bits)
{
    const fs::path path = root_ / fs::path(relative);
    fs::create_directories(path.parent_path());
    // A failed write only warns here. The calling test then fails on the result of its run.
    if (!drawing.SaveBmp(path, bits))
        qWarning("cannot write %s", path.c_str());
    return path;
}

void TestWindowRun::runWithoutAFolderAsksForOne_data()
{
    QTest::addColumn<bool>("chooseThenDelete");
    QTest::newRow("never chosen") << false;
    QTest::newRow("deleted since it was chosen") << true;
}

void TestWindowRun::runWithoutAFolderAsksForOne()
{
    QFETCH(bool, chooseThenDelete);
    fs::path folder;
    if (chooseThenDelete) {
        // The folder must exist when it is chosen and be gone when the run starts, so the choice
        // is made here and not through Run(), which would do both in one go.
        folder = root_ / "gone";
        fs::create_directories(folder);
        prompts_->AnswerFolder(QString::fromStdString(folder.string()));
        dialog_->ChooseResourceDir();
        fs::remove(folder);
    }
    const TRun run = Run({});
    QVERIFY(run.finished);
    QVERIFY(!run.complete);
    QCOMPARE(prompts_->messages.size(), size_t(1));
    QCOMPARE(prompts_->messages[0].caption, QStringLiteral("Tracewright"));
    QCOMPARE(prompts_->messages[0].text, QStringLiteral("Choose the folder of the drawings first."));
}

void TestWindowRun::folderWithoutBmpFiles()
{
    std::ofstream(root_ / "a.png") << "not a bmp";
    std::ofstream(root_ / "b.PNG") << "not a bmp";
    const TRun run = Run(root_);
    QVERIFY(run.finished);
    QVERIFY(!run.complete);
    QCOMPARE(prompts_->messages.size(), size_t(1));
    QCOMPARE(prompts_->messages[0].caption, QStringLiteral("Tracewright"));
    QCOMPARE(prompts_->messages[0].text, QStringLiteral("The folder holds no .bmp files."));
}

void TestWindowRun::goodDrawingsGiveTheFinalCount()
{
    // Two drawings cover several cases at once: an upper-case extension, a name written back in
    // lower case (Heart.BMP gives heart.wpoly), a subfolder, a non-ASCII name, 32 bits per pixel
    // and a dot away from the middle.
    Save("Heart.BMP", CircleDrawing());
    Save("子目录/圆.bmp", CircleDrawing(290, 310), 32);
    const TRun run = Run(root_);
    QVERIFY(run.finished);
    QVERIFY(run.complete);
    QCOMPARE(prompts_->messages.size(), size_t(1));
    QCOMPARE(prompts_->messages[0].caption, QStringLiteral("Tracewright"));
    QCOMPARE(prompts_->messages[0].text, QStringLiteral("2 .wpoly outline files written."));
    QVERIFY(fs::is_regular_file(root_ / "heart.wpoly"));
    QVERIFY(fs::is_regular_file(root_ / "子目录" / "圆.wpoly"));
    // Unchecked, the run makes outlines only.
    QVERIFY(!fs::exists(root_ / "heart.wshp"));
    QVERIFY(!fs::exists(root_ / "子目录" / "圆.wshp"));
}

// The final count is shown while the run still goes: the window must be
// painting and handling events, yet refuse a second run, closing and About.
void TestWindowRun::windowIsBusyWhileARunGoes()
{
    Save("a.bmp", CircleDrawing());
    QSignalSpy finished(dialog_, &CTracewrightDlg::runFinished);
    bool checked = false;
    // The hook is called from ShowMessage on the window's thread while the worker waits for it to
    // return, so the run is certain to be going. A failing QVERIFY leaves only the lambda, and
    // `checked` proves that the hook ran at all.
    prompts_->whileShown = [&](const TScriptedTracewrightPrompts::TMessage&) {
        checked = true;
        QVERIFY(dialog_->IsRunning());
        QCOMPARE(dialog_->cursor().shape(), Qt::BusyCursor);
        for (const int id : {IDC_CHOOSE_DIR, IDC_GENERATE, IDC_ALSO_WSHP})
            QVERIFY(!dialog_->Control(id)->isEnabled());
        // Each of these would start a run, close the window or open the About box if the window
        // were idle.
        dialog_->GenerateWpolyFiles();
        QTest::keyClick(dialog_, Qt::Key_Escape);
        dialog_->close();
        QTest::keyClick(dialog_, Qt::Key_F1);
        QVERIFY(dialog_->isVisible());
        QCOMPARE(finished.size(), 0);
    };
    const TRun run = Run(root_);
    QVERIFY(checked);
    QVERIFY(run.finished);
    QVERIFY(run.complete);
    QVERIFY(!dialog_->IsRunning());
    QCOMPARE(dialog_->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(dialog_->Control(IDC_GENERATE)->isEnabled());
    QCOMPARE(prompts_->messages.size(), size_t(1));
    QCOMPARE(prompts_->aboutShown, 0);
    // Gives a second run, had one been started, time to report its end before the signals are
    // counted.
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);  // no second run was started
}

void TestWindowRun::badDrawingStopsTheRunWithItsMessage_data()
{
    // `fault` selects the damage done to the drawing in the test function, and %s in `pattern`
    // stands for the path of that drawing.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("caption");
    QTest::newRow("a blue pixel") << 0 << QString::fromUtf8(kBadColoursPattern) << QStringLiteral("Note");
    QTest::newRow("no centre dot") << 1 << QString::fromUtf8(kNoCentrePattern) << QStringLiteral("Note");
    QTest::newRow("dot outside the curve") << 2 << QString::fromUtf8(kCentreOutsidePattern) << QStringLiteral("Note");
    QTest::newRow("400 by 400") << 3
                                << QStringLiteral("Cannot load the picture %s: 400 by 400 pixels, must be 600 by 600.")
                                << QStringLiteral("Tracewright");
}

void TestWindowRun::badDrawingStopsTheRunWithItsMessage()
{
    QFETCH(int, fault);
    QFETCH(QString, pattern);
    QFETCH(QString, caption);
    // The 400 by 400 drawing is left blank, so its message also shows that the size is judged
    // before the missing outline or dot.
    TTestDrawing bad = fault == 3 ? TTestDrawing(400) : CircleDrawing();
    if (fault == 0)
        bad.Set(10, 10, TBgra32{255, 0, 0, 255});
    if (fault == 1)
        bad.Block(300, 300, 5, kWhite);
    // The dot is painted over in white and a new one set at 20 to 24, well outside the circle,
    // which begins at 100.
    if (fault == 2) {
        bad.Block(300, 300, 5, kWhite);
        bad.Block(20, 20, 5);
    }
    const fs::path badPath = Save("b.bmp", bad);

    const TRun run = Run(root_);
    QVERIFY(run.finished);
    QVERIFY(!run.complete);
    QCOMPARE(prompts_->messages.size(), size_t(1));
    QCOMPARE(prompts_->messages[0].caption, caption);
    QString expected = pattern;
    expected.replace(QStringLiteral("%s"), QString::fromStdString(badPath.string()));
    QCOMPARE(prompts_->messages[0].text, expected);
    QVERIFY(!fs::exists(root_ / "b.wpoly"));
}

void TestWindowRun::checkBoxAlsoMakesShapes()
{
    Save("Round.bmp", CircleDrawing());
    // Clicked before the start because the box is disabled while a run goes.
    ClickAlsoWshp();
    QVERIFY(qobject_cast<QCheckBox*>(dialog_->Control(IDC_ALSO_WSHP))->isChecked());

    const TRun run = Run(root_);
    QVERIFY(run.finished);
    QVERIFY(run.complete);
    QCOMPARE(prompts_->messages.size(), size_t(1));
    QCOMPARE(prompts_->messages[0].text, QString::fromStdString(FinalCountMessage(1, 1)));
    QVERIFY(fs::is_regular_file(root_ / "round.wpoly"));
    TShapeEntry shape;
    const TStatus read = ReadShapeOutlineFile(root_ / "round.wshp", shape);
    QVERIFY2(read, read.detail.c_str());
    // The traced circle is centred on its dot: the shape's centre sits there too.
    QVERIFY(std::abs(shape.centreX - 302) < 3 && std::abs(shape.centreY - 302) < 3);
    QVERIFY(shape.outline.size() >= 3);
}

// A block E whose inner corners the picture cannot follow from a centre in
// its middle arm: the list of written files says its corners are masked.
void TestWindowRun::maskedCornersAreToldInTheList()
{
    TTestDrawing letter;
    // The dot's middle is (202, 302). A straight line from there to the inner corner (150, 150)
    // leaves the middle arm at y 250, near x 184, and crosses the white notch, so that corner is
    // hidden from the centre.
    letter.Polygon({{50, 50}, {550, 50}, {550, 150}, {150, 150}, {150, 250}, {550, 250}, {550, 350}, {150, 350},
                    {150, 450}, {550, 450}, {550, 550}, {50, 550}});
    letter.Block(200, 300, 5);
    Save("e.bmp", letter);
    ClickAlsoWshp();

    const TRun run = Run(root_);
    QVERIFY(run.finished);
    QVERIFY(run.complete);
    // The list indents a shape by four spaces and its note by eight on the line below. Only the
    // beginning of the note is compared.
    const QString list = qobject_cast<QPlainTextEdit*>(dialog_->Control(IDC_RESULTS))->toPlainText();
    QVERIFY2(list.contains(QStringLiteral("    e.wshp\n        the tips of the tightest notches")), qPrintable(list));
}

void TestWindowRun::shapeThatCannotBeWrittenStopsTheRun()
{
    // The second drawing is a good one. Its missing outline at the end shows that the run stopped
    // at a.bmp and did not just skip it.
    Save("a.bmp", CircleDrawing());
    Save("b.bmp", CircleDrawing());
    fs::create_directories(root_ / "a.wshp");  // a folder where the shape should go
    ClickAlsoWshp();

    const TRun run = Run(root_);
    QVERIFY(run.finished);
    QVERIFY(!run.complete);
    QCOMPARE(prompts_->messages.size(), size_t(1));
    QCOMPARE(prompts_->messages[0].caption, QStringLiteral("Note"));
    const QString path = QString::fromStdString((root_ / "a.bmp").string());
    // Only the beginning is compared, because the reason for the failure may follow it. The
    // message names the picture, not the .wshp file.
    QVERIFY2(prompts_->messages[0].text.startsWith(
                 QStringLiteral("The outline of the picture %1 cannot be made into a shape").arg(path)),
             qPrintable(prompts_->messages[0].text));
    QVERIFY(!fs::exists(root_ / "b.wpoly"));
}

// Supplies a main() with the application object that widgets need. The .moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestWindowRun)
#include "WindowRunTest.moc"
