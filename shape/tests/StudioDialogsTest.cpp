// The small dialogs of the studio: About, BMP options, the video dialog and
// the file dialogs as the program sets them up.
#include "AboutDlg.h"
#include "BmpOptionDlg.h"
#include "ControlIds.h"
#include "PictureFilters.h"
#include "imaging/PictureType.h"
#include "QtPrompts.h"
#include "ScriptedPrompts.h"
#include "Settings.h"
#include "VideoDlg.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Qt Test runs each private slot as one test, except the slot ending in _data, which supplies the
// rows for its namesake. Every test builds its own dialogs and prompts, so none relies on what
// another left behind. Widgets are reached by control id through Control() and cast to their Qt
// type.
class TestStudioDialogs : public QObject {
    Q_OBJECT
private slots:
    void aboutShowsVersionLicenceAndTheUsersLibrary();
    void aboutOpensTheLibraryFolderAndStaysOpen();
    void saveDialogSuggestsANewNameAndAsksBeforeReplacing();
    void bmpOptionChecksThePresetOnEveryOpening_data();
    void bmpOptionChecksThePresetOnEveryOpening();
    void bmpOptionOkTakesTheCheckedRadio();
    void bmpOptionCancelRejects();
    void videoOpenKeepsPathOnlyWhenConfirmed();
};

void TestStudioDialogs::aboutShowsVersionLicenceAndTheUsersLibrary()
{
    TScriptedPrompts prompts;
    CAboutDlg about(prompts, QStringLiteral("/home/ann/.local/share/plivet/Plivet"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(qobject_cast<QLabel*>(about.Control(IDC_ABOUT_VERSION))->text(), QStringLiteral(PLIVET_VERSION_STRING));
    QCOMPARE(qobject_cast<QLabel*>(about.Control(IDC_ABOUT_LICENCE))->text(), QString::fromLatin1(settings::kLicence));
    auto* folder = qobject_cast<QLineEdit*>(about.Control(IDC_ABOUT_LIBRARY));
    // Read-only keeps the path selectable for copying while the user can't edit it. The loop below
    // then requires this to be the only line edit anywhere in the dialog, so adding a second one
    // fails here.
    QVERIFY(folder->isReadOnly());
    QCOMPARE(folder->text(), QStringLiteral("/home/ann/.local/share/plivet/Plivet"));
    // Nothing that looks like contact data.
    for (const QLineEdit* edit : about.findChildren<QLineEdit*>())
        QVERIFY(edit == folder);
    QVERIFY(about.Control(IDOK)->isHidden());
}

void TestStudioDialogs::aboutOpensTheLibraryFolderAndStaysOpen()
{
    QTemporaryDir home;
    // The temporary folder starts empty, so neither plivet nor Plivet exists yet. The exists()
    // check after the click therefore shows that the dialog made both levels.
    const QString library = home.path() + QStringLiteral("/plivet/Plivet");
    TScriptedPrompts prompts;
    CAboutDlg about(prompts, library);
    about.show();
    QTest::mouseClick(about.Control(IDC_ABOUT_OPEN_LIBRARY), Qt::LeftButton);
    // The scripted prompts record the link, and it is compared in its file URL form, not as the
    // bare path.
    QCOMPARE(prompts.links, QStringList{QUrl::fromLocalFile(library).toString()});
    QVERIFY(QDir(library).exists());
    QVERIFY(about.isVisible());
}

void TestStudioDialogs::saveDialogSuggestsANewNameAndAsksBeforeReplacing()
{
    QTemporaryDir folder;
    // The dialog is only inspected and never executed, so nothing waits for a user. It has no
    // parent, which leaves the unique_ptr as its sole owner.
    const std::unique_ptr<QFileDialog> dialog = TQtPrompts::MakeSaveDialog(
        nullptr, SaveChoiceFor(kPictureJpeg).filter, QStringLiteral("jpg"), folder.path() + "/photo-shaped.jpg");
    // With this option off, Qt itself asks before an existing file is replaced.
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->selectedFiles(), QStringList{folder.path() + "/photo-shaped.jpg"});
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("jpg"));
    // Choosing another type makes a bare name take that type's ending.
    dialog->selectNameFilter(dialog->nameFilters().at(1));
    // The signal is emitted by hand to stand in for a user picking the filter. The suffix must
    // then move from jpg to png.
    emit dialog->filterSelected(dialog->nameFilters().at(1));
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("png"));
}

void TestStudioDialogs::bmpOptionChecksThePresetOnEveryOpening_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("checkedId");
    QTest::newRow("24 bits") << 0 << static_cast<int>(IDC_BMP_24);
    QTest::newRow("32 bits") << 1 << static_cast<int>(IDC_BMP_32X);
    QTest::newRow("32 bits with alpha") << 2 << static_cast<int>(IDC_BMP_32A);
    // Preset 7 matches no radio. The expected id 0 equals none of the three ids in the checking
    // loop, so each of them must be unchecked.
    QTest::newRow("out of range: none") << 7 << 0;
}

void TestStudioDialogs::bmpOptionChecksThePresetOnEveryOpening()
{
    QFETCH(int, preset);
    QFETCH(int, checkedId);
    CBmpOptionDlg dialog;
    // A choice left from an earlier opening must not survive the next one.
    dialog.show();
    // Checking the alpha radio first makes the rows meaningful: with preset 0, a dialog that
    // filled its radios only once would still show 32 bits with alpha after the second show().
    qobject_cast<QRadioButton*>(dialog.Control(IDC_BMP_32A))->setChecked(true);
    dialog.hide();

    // The preset is written while the dialog is hidden, so the next show() has to pick it up.
    dialog.selection = preset;
    dialog.show();
    for (int id : {IDC_BMP_24, IDC_BMP_32X, IDC_BMP_32A})
        QCOMPARE(qobject_cast<QRadioButton*>(dialog.Control(id))->isChecked(), id == checkedId);
}

void TestStudioDialogs::bmpOptionOkTakesTheCheckedRadio()
{
    CBmpOptionDlg dialog;
    dialog.selection = 0;
    dialog.show();
    QTest::mouseClick(dialog.Control(IDC_BMP_32X), Qt::LeftButton);
    QTest::mouseClick(dialog.Control(IDOK), Qt::LeftButton);
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    // The radios map to the same numbers as the presets: starting from 0, a click on the 32-bit
    // radio followed by OK gives 1.
    QCOMPARE(dialog.selection, 1);

    // With nothing checked OK keeps the selection as it was.
    CBmpOptionDlg none;
    // 9 is outside the presets, so opening checks no radio. It is also a number no radio stands
    // for, so finding it again after OK proves that nothing was written.
    none.selection = 9;
    none.show();
    QTest::mouseClick(none.Control(IDOK), Qt::LeftButton);
    QCOMPARE(none.selection, 9);
}

void TestStudioDialogs::bmpOptionCancelRejects()
{
    CBmpOptionDlg dialog;
    dialog.show();
    QTest::mouseClick(dialog.Control(IDC_BMP_32A), Qt::LeftButton);
    QTest::mouseClick(dialog.Control(IDCANCEL), Qt::LeftButton);
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Rejected));
    // The selection is never set here, so this relies on a new dialog starting at 0. Clicking the
    // alpha radio would mean 2, and still reading 0 shows that a click alone does not write the
    // selection.
    QCOMPARE(dialog.selection, 0);
}

void TestStudioDialogs::videoOpenKeepsPathOnlyWhenConfirmed()
{
    TScriptedPrompts prompts;
    CVideoDlg video(prompts);
    QCOMPARE(video.windowTitle(), QStringLiteral("Video"));
    auto* edit = qobject_cast<QLineEdit*>(video.Control(IDC_VIDEO_PATH));
    QVERIFY(!video.Control(IDC_VIDEO_MERGE_TRANSCODE)->isEnabled());

    // The answer has to be scripted before the click, because click() runs the handler before it
    // returns. It also works on a window that was never shown, as here.
    prompts.AnswerOpen(QStringLiteral("/clips/a.yuv"));
    qobject_cast<QPushButton*>(video.Control(IDC_VIDEO_OPEN))->click();
    QCOMPARE(prompts.questions.back().filter, QStringLiteral("yuv (*.yuv)"));
    QCOMPARE(video.path, QStringLiteral("/clips/a.yuv"));
    QCOMPARE(edit->text(), QStringLiteral("/clips/a.yuv"));

    // The second click is answered with a cancel. Both the stored path and the edit must keep the
    // first file instead of being emptied.
    prompts.Cancel(TScriptedPrompts::EAsk::kOpenFile);
    qobject_cast<QPushButton*>(video.Control(IDC_VIDEO_OPEN))->click();
    QCOMPARE(video.path, QStringLiteral("/clips/a.yuv"));
    QCOMPARE(edit->text(), QStringLiteral("/clips/a.yuv"));
    QCOMPARE(prompts.unexpected, 0);
}

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestStudioDialogs)
#include "StudioDialogsTest.moc"
