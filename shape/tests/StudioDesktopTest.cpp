// The studio as a desktop program: its language, texts that fit, the save
// type choice, work that is never lost without a question, pictures from
// anywhere and the choices kept between runs.
#include "AboutDlg.h"
#include "BmpOptionDlg.h"
#include "ControlIds.h"
#include "NewShapeDlg.h"
#include "PictureFilters.h"
#include "QtPrompts.h"
#include "RecentPictures.h"
#include "ScriptedPrompts.h"
#include "ShapeDlg.h"
#include "StudioFixtures.h"
#include "TextFit.h"
#include "desktop/ProgramLanguage.h"
#include "engine/DeformRun.h"
#include "imaging/PictureFormats.h"
#include "imaging/PictureType.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A window over a library of two shapes, with two pictures to open and
// settings in a file of its own.
struct TStudio {
    // Members are destroyed in reverse order, so the window goes first, while the settings and
    // prompts it was given still exist, and the folder goes last.
    TTempFolder folder{"desktop"};
    TScriptedPrompts prompts;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<CShapeDlg> dlg;

    // The tests rely on these names and sizes: a.wshp and b.wshp are the whole library, and
    // one.bmp and two.bmp are 40 by 30 pixels. The first channel rises by 6 per column, up to 39 *
    // 6 = 234, which still fits in a byte.
    TStudio()
    {
        fs::create_directories(folder.Path() / "Plivet");
        for (const char* name : {"a.wshp", "b.wshp"})
            WriteRoundShape(folder.Path() / "Plivet" / name);
        for (const char* name : {"one.bmp", "two.bmp"})
            WriteBmp24(folder.Path() / name, 40, 30, [](int x, int) { return TRgb{static_cast<uint8_t>(x * 6), 90, 30}; });
        Make();
    }

    // A new window over the same folders and settings, as at the next start.
    void Make()
    {
        // The old window goes first because it was given a raw pointer to the settings object that
        // the next line replaces. The new QSettings is built before the old one is deleted, which
        // is fine: QSettings objects on one file in one process see each other's changes.
        dlg.reset();
        settings = std::make_unique<QSettings>(folder.File("studio.ini"), QSettings::IniFormat);
        dlg = std::make_unique<CShapeDlg>(prompts, folder.Path() / "Plivet", folder.Path() / "mine", settings.get());
        // Runs the startup timer's handler directly, so the window is ready when Make returns and
        // no test has to wait for the timer.
        dlg->OnTimer(CShapeDlg::kStartupTimer);
    }

    // Clicks the real button, then keeps the event loop running until the run ends, for at most
    // two minutes. On a timeout the macro records the failure and returns from this helper only;
    // the calling test goes on with its next line.
    void ApplyAndWait()
    {
        qobject_cast<QAbstractButton*>(dlg->Control(IDC_APPLY))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dlg->ApplyRunning(), 120000);
    }

    // Drags one local file onto the window. The enter event comes before the drop, as in a real
    // drag. Both are sent synchronously, so the mime data on the stack outlives them.
    void Drop(const QString& file)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dlg.get(), &enter);
        QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dlg.get(), &drop);
        // Work that the drop handler posted for later runs here, so callers can check the outcome
        // at once.
        QCoreApplication::processEvents();
    }

    // Counts the questions of one kind asked since the studio was made. The list belongs to the
    // prompts, so it is not cleared when Make builds a new window.
    size_t Questions(TScriptedPrompts::EAsk ask) const
    {
        size_t n = 0;
        for (const auto& q : prompts.questions)
            n += q.ask == ask;
        return n;
    }
};

// The id must belong to a button: for another control the cast gives null, which is dereferenced
// here.
QString ButtonText(const CShapeDlg& dlg, int id)
{
    return qobject_cast<QAbstractButton*>(dlg.Control(id))->text();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the test of the same name, which then runs once per row.
class TestStudioDesktop : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test and every data row, failed ones too. The language is set for the whole
    // program, so without this a Chinese row would leak into the next test.
    void cleanup() { UseProgramLanguage(TLanguage::kEnglish, QStringLiteral("shape")); }
    void everyWindowSpeaksTheChosenLanguage();
    void everyTextFitsInBothLanguages_data();
    void everyTextFitsInBothLanguages();
    void theSaveTypeDecidesTheEnding_data();
    void theSaveTypeDecidesTheEnding();
    void choosingATypeInTheSaveDialogRenamesTheFile();
    void leavingAnUnsavedResultAsks_data();
    void leavingAnUnsavedResultAsks();
    void escapeNeverClosesTheWindow();
    void closingDuringAnApplyAsks_data();
    void closingDuringAnApplyAsks();
    void picturesFromAnywhereAndChoicesKeptBetweenRuns();
    void aFolderNoProgramOpensIsShownAsText();
    void openAndSaveOfferTheFormatsOfTheTable();
};

void TestStudioDesktop::everyWindowSpeaksTheChosenLanguage()
{
    struct TCase {
        TLanguage language;
        const char* apply;
        const char* file;
        const char* about;
        const char* bmp;
        const char* qtCancel;  // Qt's own dialogs
    };
    const TCase cases[] = {
        {TLanguage::kChinese, "变形(&A)", "文件(&F)", "关于", "BMP选项", "取消"},
        {TLanguage::kEnglish, "&Apply", "&File", "About", "BMP options", "Cancel"},
    };
    for (const TCase& c : cases) {
        // The language is chosen before the studio is built, so that the window's texts are
        // created in it.
        UseProgramLanguage(c.language, QStringLiteral("shape"));
        TStudio studio;
        QCOMPARE(ButtonText(*studio.dlg, IDC_APPLY), QString::fromUtf8(c.apply));
        QCOMPARE(studio.dlg->Menu()->actions().front()->text(), QString::fromUtf8(c.file));
        QCOMPARE(CAboutDlg(studio.prompts, {}).windowTitle(), QString::fromUtf8(c.about));
        QCOMPARE(CBmpOptionDlg().windowTitle(), QString::fromUtf8(c.bmp));
        // Looks the word up in Qt's own translation context, which shows that Qt's catalogue was
        // switched along with the program's texts. In English the source text comes back
        // unchanged.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.qtCancel));
        // The core's messages follow the same choice.
        studio.dlg->OnCommand(ID_FILE_SAVE);
        // No picture was opened and no Apply has run, so the save command has nothing to write and
        // ends in this message.
        QCOMPARE(studio.prompts.messages.back().text,
                 c.language == TLanguage::kChinese ? QStringLiteral("必须先生成变形图像.")
                                                   : QStringLiteral("Please generate deformed image first."));
    }
}

void TestStudioDesktop::everyTextFitsInBothLanguages_data()
{
    // The language travels as an int, a type Qt's test tables know without registration, and is
    // cast back in the test.
    QTest::addColumn<int>("language");
    QTest::newRow("English") << static_cast<int>(TLanguage::kEnglish);
    QTest::newRow("Chinese") << static_cast<int>(TLanguage::kChinese);
}

// Run by CTest at the scale factors 1, 1.5 and 2 (QT_SCALE_FACTOR).
void TestStudioDesktop::everyTextFitsInBothLanguages()
{
    QFETCH(int, language);
    UseProgramLanguage(static_cast<TLanguage>(language), QStringLiteral("shape"));
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    dlg.Control(IDC_WAIT_TEXT)->show();  // shown while an Apply runs
    // Windows are shown and exposed before they are measured, because only then have the layouts
    // given the controls their final sizes.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QStringList cut = CutTexts(dlg);
    CAboutDlg about(studio.prompts, QStringLiteral("/home/someone/.local/share/plivet/Plivet"));
    CBmpOptionDlg bmp;
    CNewShapeDlg newShape(studio.prompts, {}, {});
    // The casts give the list one element type, which the loop needs. Cut texts from all the
    // windows are gathered before the check, so one failure lists every one of them.
    for (QDialog* dialog : {static_cast<QDialog*>(&about), static_cast<QDialog*>(&bmp), static_cast<QDialog*>(&newShape)}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        cut << CutTexts(*dialog);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestStudioDesktop::theSaveTypeDecidesTheEnding_data()
{
    // The type is a suffix without its dot. An ending that can be written wins over the chosen
    // type; any other ending is kept as part of the name and the type's ending is added after it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("written");
    QTest::newRow("a bare name takes the type") << "/p/rose" << "png" << "/p/rose.png";
    QTest::newRow("a picture ending stays") << "/p/rose.JPG" << "png" << "/p/rose.JPG";
    QTest::newRow("a WebP ending stays") << "/p/rose.webp" << "png" << "/p/rose.webp";
    QTest::newRow("a type read but not written") << "/p/rose.gif" << "png" << "/p/rose.gif.png";
    // The name already has a writable ending, so it stays although BMP was chosen.
    QTest::newRow("a .jpeg stays") << "/p/rose.jpeg" << "bmp" << "/p/rose.jpeg";
    QTest::newRow("another ending gets the type's") << "/p/rose.txt" << "jpg" << "/p/rose.txt.jpg";
    QTest::newRow("a dotted name") << "/p/rose.v2" << "bmp" << "/p/rose.v2.bmp";
}

void TestStudioDesktop::theSaveTypeDecidesTheEnding()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, written);
    QCOMPARE(SaveTargetFor(name, type), written);
}

// Choosing PNG once renamed the file "rose-shaped.[pP][nN][gG]".
void TestStudioDesktop::choosingATypeInTheSaveDialogRenamesTheFile()
{
    TTempFolder folder("savetype");
    const std::unique_ptr<QFileDialog> dialog = TQtPrompts::MakeSaveDialog(
        nullptr, SaveChoiceFor(kPictureJpeg).filter, QStringLiteral("jpg"), folder.File("rose-shaped.jpg"));
    // Qt's own dialog is needed here: a native one has no child widgets to find. The two object
    // names below are those Qt gives its combo box and name field.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(types != nullptr && name != nullptr);
    const QString expected[] = {QStringLiteral("rose-shaped.png"), QStringLiteral("rose-shaped.bmp"),
                                QStringLiteral("rose-shaped.jpg")};
    // The dialog starts on JPEG, index 0, so the order 1, 2, 0 makes each step a real change and
    // ends with the return to the first type. The expected names are stored in that order: index 1
    // reads entry 0, index 2 entry 1 and index 0 entry 2.
    for (int i : {1, 2, 0}) {
        // What the combo box sends when the user picks a type.
        types->setCurrentIndex(i);
        // setCurrentIndex alone does not emit the activated signals, which Qt keeps for choices
        // made by the user.
        emit types->activated(i);
        emit types->textActivated(types->currentText());
        QCOMPARE(name->text(), expected[i == 0 ? 2 : i - 1]);
        // The name shown, the chosen type and the default suffix must agree, or the file written
        // could differ from the one named in the dialog.
        QCOMPARE(TQtPrompts::ChosenTypeSuffix(*dialog), QFileInfo(name->text()).suffix());
        QCOMPARE(dialog->defaultSuffix(), QFileInfo(name->text()).suffix());
    }
}

void TestStudioDesktop::leavingAnUnsavedResultAsks_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("choice");  // 0 save, 1 discard, 2 cancel
    QTest::addColumn<bool>("leaves");
    // Five ways of leaving times three answers give fifteen rows. Only cancel keeps the user where
    // they were.
    for (const char* way : {"close", "exit", "open", "drop", "recent"}) {
        QTest::addRow("%s, save", way) << way << 0 << true;
        QTest::addRow("%s, discard", way) << way << 1 << true;
        QTest::addRow("%s, cancel", way) << way << 2 << false;
    }
}

void TestStudioDesktop::leavingAnUnsavedResultAsks()
{
    QFETCH(QString, way);
    QFETCH(int, choice);
    QFETCH(bool, leaves);
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(dlg.OpenPicture(studio.folder.File("one.bmp")));
    studio.ApplyAndWait();
    // Guards the rest of the test: without an unsaved result there would be no question to ask.
    QVERIFY(dlg.ResultUnsaved());

    const QString two = studio.folder.File("two.bmp");
    // Answers are queued before the action, since the prompts are answered while the command is
    // still running.
    studio.prompts.AnswerChoice(choice);
    if (choice == 0)
        studio.prompts.AnswerSave(studio.folder.File("kept.png"));
    // The file dialog comes only after the question has let the command go on, so the cancel row
    // queues no file.
    if (way == "open" && leaves)
        studio.prompts.AnswerOpen(two);
    if (way == "close")
        dlg.close();
    else if (way == "exit")
        dlg.OnCommand(ID_FILE_EXIT);
    else if (way == "open")
        dlg.OnCommand(ID_FILE_OPEN);
    else if (way == "drop")
        studio.Drop(two);
    else {
        // Adding the picture puts it at the front of the recent list, so the first menu entry is
        // the one to trigger.
        dlg.RecentPictures()->Add(two);
        dlg.RecentPictures()->Menu()->actions().front()->trigger();
    }
    QCoreApplication::processEvents();

    // Exactly one question: a second would mean that one way of leaving passes through two checks,
    // for instance exit through its own and that of close.
    QCOMPARE(studio.Questions(TScriptedPrompts::EAsk::kChoice), size_t{1});
    QCOMPARE(studio.prompts.unexpected, 0);
    QCOMPARE(QFileInfo::exists(studio.folder.File("kept.png")), choice == 0);
    const bool closing = way == "close" || way == "exit";
    // Closing ways are judged by the window's visibility, the others by whether two.bmp replaced
    // the current picture.
    if (closing)
        QCOMPARE(!dlg.isVisible(), leaves);
    else
        QCOMPARE(dlg.MainDocument().path == fs::path(two.toStdString()), leaves);
    // After a cancel the result must still be there, not just the window.
    if (!leaves)
        QVERIFY(!dlg.MainDocument().result.empty());
}

void TestStudioDesktop::escapeNeverClosesTheWindow()
{
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(!dlg.isModal());
    // The mask leaves only the window type bits. A QDialog is of type Qt::Dialog unless told
    // otherwise, so this checks that the studio is a plain top-level window.
    QCOMPARE(dlg.windowFlags() & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(dlg.OpenPicture(studio.folder.File("one.bmp")));

    // The picker open: Escape closes the picker, not the window.
    qobject_cast<QAbstractButton*>(dlg.Control(IDC_PICKER_TOGGLE))->click();
    QVERIFY(dlg.Picker().IsVisible());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.Picker().IsVisible());
    QVERIFY(dlg.isVisible());
    // With a result not saved, and after Alt+F opened the File menu.
    studio.ApplyAndWait();
    QTest::keyClick(&dlg, Qt::Key_F, Qt::AltModifier);
    // Two Escapes: if the open menu takes the first, the second still reaches the window.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());
    // Other kinds of question would pass; what must not appear is the choice about unsaved work,
    // since Escape is not a way of leaving.
    QVERIFY(studio.prompts.questions.empty() || studio.Questions(TScriptedPrompts::EAsk::kChoice) == 0);
}

void TestStudioDesktop::closingDuringAnApplyAsks_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("save when done") << 0 << true << true;
    QTest::newRow("discard") << 1 << true << false;
    QTest::newRow("cancel") << 2 << false << false;
}

void TestStudioDesktop::closingDuringAnApplyAsks()
{
    QFETCH(int, choice);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    TStudio studio;
    CShapeDlg& dlg = *studio.dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(dlg.OpenPicture(studio.folder.File("one.bmp")));
    // A run that waits until it is told to go on, or to stop.
    std::atomic<bool> go{false};
    // Holding the work back makes the timing certain: the run cannot finish before the close is
    // asked for. The flag is atomic because the run and the test use it from different threads,
    // and progress may be null, so it is tested before cancel is read.
    dlg.SetApplyWork([&go](TDeformEngine& engine, TSpokeSet& set, int32_t width, int32_t height,
                           const TBgra32* source, TBgra32* output) {
        while (!go && !(engine.progress && engine.progress->cancel))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return RunDeformation(engine, set, width, height, source, output);
    });
    qobject_cast<QAbstractButton*>(dlg.Control(IDC_APPLY))->click();
    QVERIFY(dlg.ApplyRunning());
    studio.prompts.AnswerChoice(choice);
    if (saved)
        studio.prompts.AnswerSave(studio.folder.File("later.png"));
    // The question is asked and answered while the run is still held. For "save when done" the
    // window can close only after the result exists, which is why the checks wait for the run to
    // end.
    dlg.close();
    // Releases a run that was not cancelled. In the cancel row the user stays, so the run must
    // complete normally behind the open window.
    go = true;
    QTRY_VERIFY_WITH_TIMEOUT(!dlg.ApplyRunning(), 120000);
    QCoreApplication::processEvents();
    QCOMPARE(!dlg.isVisible(), closes);
    QCOMPARE(QFileInfo::exists(studio.folder.File("later.png")), saved);
    QCOMPARE(studio.prompts.unexpected, 0);
}

void TestStudioDesktop::picturesFromAnywhereAndChoicesKeptBetweenRuns()
{
    TStudio studio;
    studio.dlg->show();
    // What `shape FILE` does once the window is up.
    QVERIFY(studio.dlg->OpenPicture(studio.folder.File("two.bmp")));
    QCOMPARE(studio.dlg->MainDocument().width, 40);
    QVERIFY(!studio.dlg->BuiltinShown());
    studio.Drop(studio.folder.File("one.bmp"));
    // The list is newest first: two.bmp was opened, then one.bmp dropped.
    QCOMPARE(studio.dlg->RecentPictures()->Paths(),
             (QStringList{studio.folder.File("one.bmp"), studio.folder.File("two.bmp")}));
    // Index 1 is the second and last shape, b.wshp. This choice and those below differ from a
    // fresh start, so finding them again shows that they were stored.
    studio.dlg->OnShapeChosen(1);
    qobject_cast<QSlider*>(studio.dlg->Control(IDC_ANGLE))->setValue(90);
    qobject_cast<QSlider*>(studio.dlg->Control(IDC_GREEN))->setValue(10);
    qobject_cast<QAbstractButton*>(studio.dlg->Control(IDC_HORIZONTAL))->click();
    studio.dlg->close();

    studio.Make();
    CShapeDlg& again = *studio.dlg;
    again.show();
    QCOMPARE(again.Engine().selected, 1);
    QCOMPARE(again.Engine().angle, 90);
    QCOMPARE(again.Engine().horizontal, 1);
    // The middle byte is green: 10 is 0x0A. The other two colour bytes stay at 0xFF, as their
    // sliders were not moved.
    QCOMPARE(again.Engine().backgroundColour, 0x00FF0AFFu);
    QCOMPARE(again.RecentPictures()->Paths().size(), 2);
    // The dialog is cancelled because only its starting folder matters: it must be the one the
    // last picture came from.
    studio.prompts.Cancel(TScriptedPrompts::EAsk::kOpenFile);
    again.OnCommand(ID_FILE_OPEN);
    QCOMPARE(studio.prompts.questions.back().initialName, studio.folder.Path().string().c_str());

    // A shape that is gone falls back to the first.
    again.close();
    // The stored index 1 now points past the end of a library with one shape left.
    fs::remove(studio.folder.Path() / "Plivet" / "b.wshp");
    studio.Make();
    QCOMPARE(studio.dlg->Engine().selected, 0);
}

void TestStudioDesktop::aFolderNoProgramOpensIsShownAsText()
{
    TTempFolder folder("library");
    TScriptedPrompts prompts;
    // Makes the prompts report that no program opened the link. The call still counts as a
    // success, with one message that holds the path so the user can go there by hand.
    prompts.linksOpen = false;
    const QString library = folder.File("mine");
    QVERIFY(OpenUserLibrary(prompts, nullptr, library));
    QCOMPARE(prompts.messages.size(), size_t{1});
    QVERIFY(prompts.messages[0].text.contains(library));
}

// The Open and Save dialogs and the desktop entry follow imaging's one table.
void TestStudioDesktop::openAndSaveOfferTheFormatsOfTheTable()
{
    QFile entry(QStringLiteral(PLIVET_SHAPE_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    const QString open = OpenPictureFilter();
    QStringList mimeTypes;
    // Each format is checked both ways: its pattern must be in a filter when the format is
    // supported there and absent when it is not. The endings are string views, which need not end
    // in a zero byte, so the length is passed along.
    for (const TPictureFormat& format : PictureFormats()) {
        const QString pattern = CaseFreePattern(QString::fromLatin1(format.endings.front().data(),
                                                                    static_cast<qsizetype>(format.endings.front().size())));
        QCOMPARE(open.contains(pattern), format.read);
        QCOMPARE(SaveChoiceFor(kPictureBmp).filter.contains(pattern), format.written);
        if (format.read) {
            for (std::string_view mime : format.mimeTypes)
                mimeTypes << QString::fromLatin1(mime.data(), static_cast<qsizetype>(mime.size()));
        }
    }
    // The types must stand in the table's order, each ended by a semicolon. The line breaks at
    // both ends tie the match to one whole line, so an extra type in the entry fails too.
    QVERIFY2(text.contains(QStringLiteral("\nMimeType=") + mimeTypes.join(QLatin1Char(';')) + QStringLiteral(";\n")),
             qPrintable(mimeTypes.join(QLatin1Char(';'))));
    QVERIFY(text.contains(QStringLiteral("\nExec=shape %f\n")));
    // WebP is saved, and a picture of a type not written is offered BMP first.
    QVERIFY(SaveChoiceFor(kPictureWebp).filter.startsWith(QStringLiteral("WebP (*.webp ")));
    QCOMPARE(SaveChoiceFor(kPictureGif).suffix, QStringLiteral("bmp"));
}

// Supplies main with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestStudioDesktop)
#include "StudioDesktopTest.moc"
