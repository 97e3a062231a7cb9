// The small dialogs of the studio: About, BMP options and the video dialog.
#include "AboutDlg.h"
#include "BmpOptionDlg.h"
#include "ControlIds.h"
#include "ScriptedPrompts.h"
#include "Settings.h"
#include "VideoDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class TestStudioDialogs : public QObject {
    Q_OBJECT
private slots:
    void aboutShowsVersionAndContactData();
    void aboutDownloadOpensLinkAndStaysOpen();
    void bmpOptionChecksThePresetOnEveryOpening_data();
    void bmpOptionChecksThePresetOnEveryOpening();
    void bmpOptionOkTakesTheCheckedRadio();
    void bmpOptionCancelRejects();
    void videoOpenKeepsPathOnlyWhenConfirmed();
};

void TestStudioDialogs::aboutShowsVersionAndContactData()
{
    TScriptedPrompts prompts;
    CAboutDlg about(prompts);
    QCOMPARE(about.windowTitle(), QStringLiteral("关于(About)"));
    QStringList labels;
    for (const QLabel* label : about.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("1.40")));
    QVERIFY(labels.contains(QStringLiteral("版本(Version):")));

    struct TEdit {
        int id;
        const char* text;
    };
    const TEdit edits[] = {{IDC_ABOUT_CONTACT, settings::kContactNumber},
                           {IDC_ABOUT_EMAIL, settings::kContactEmail},
                           {IDC_ABOUT_LINK, settings::kDownloadLink}};
    for (const TEdit& edit : edits) {
        auto* line = qobject_cast<QLineEdit*>(about.Control(edit.id));
        QVERIFY(line != nullptr);
        QVERIFY(line->isReadOnly());
        QCOMPARE(line->text(), QString::fromUtf8(edit.text));
    }
    QVERIFY(about.Control(IDOK)->isHidden());
}

void TestStudioDialogs::aboutDownloadOpensLinkAndStaysOpen()
{
    TScriptedPrompts prompts;
    CAboutDlg about(prompts);
    about.show();
    QTest::mouseClick(about.Control(IDC_ABOUT_DOWNLOAD), Qt::LeftButton);
    QCOMPARE(prompts.links, QStringList{QString::fromUtf8(settings::kDownloadLink)});
    QVERIFY(about.isVisible());
}

void TestStudioDialogs::bmpOptionChecksThePresetOnEveryOpening_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("checkedId");
    QTest::newRow("24 bits") << 0 << static_cast<int>(IDC_BMP_24);
    QTest::newRow("32 bits") << 1 << static_cast<int>(IDC_BMP_32X);
    QTest::newRow("32 bits with alpha") << 2 << static_cast<int>(IDC_BMP_32A);
    QTest::newRow("out of range: none") << 7 << 0;
}

void TestStudioDialogs::bmpOptionChecksThePresetOnEveryOpening()
{
    QFETCH(int, preset);
    QFETCH(int, checkedId);
    CBmpOptionDlg dialog;
    // A choice left from an earlier opening must not survive the next one.
    dialog.show();
    qobject_cast<QRadioButton*>(dialog.Control(IDC_BMP_32A))->setChecked(true);
    dialog.hide();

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
    QCOMPARE(dialog.selection, 1);

    // With nothing checked OK keeps the selection as it was.
    CBmpOptionDlg none;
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
    QCOMPARE(dialog.selection, 0);
}

void TestStudioDialogs::videoOpenKeepsPathOnlyWhenConfirmed()
{
    TScriptedPrompts prompts;
    CVideoDlg video(prompts);
    QCOMPARE(video.windowTitle(), QStringLiteral("视频"));
    auto* edit = qobject_cast<QLineEdit*>(video.Control(IDC_VIDEO_PATH));
    QVERIFY(!video.Control(IDC_VIDEO_MERGE_TRANSCODE)->isEnabled());

    prompts.AnswerOpen(QStringLiteral("/clips/a.yuv"));
    qobject_cast<QPushButton*>(video.Control(IDC_VIDEO_OPEN))->click();
    QCOMPARE(prompts.questions.back().filter, QStringLiteral("yuv (*.yuv)"));
    QCOMPARE(video.path, QStringLiteral("/clips/a.yuv"));
    QCOMPARE(edit->text(), QStringLiteral("/clips/a.yuv"));

    prompts.Cancel(TScriptedPrompts::EAsk::kOpenFile);
    qobject_cast<QPushButton*>(video.Control(IDC_VIDEO_OPEN))->click();
    QCOMPARE(video.path, QStringLiteral("/clips/a.yuv"));
    QCOMPARE(edit->text(), QStringLiteral("/clips/a.yuv"));
    QCOMPARE(prompts.unexpected, 0);
}

QTEST_MAIN(TestStudioDialogs)
#include "StudioDialogsTest.moc"
