// The main window without runs: template 102's controls, the folder
// browser, the About item and the keys that close the window.
#include "AboutDlg.h"
#include "ControlIds.h"
#include "ScriptedPrompts.h"
#include "TextFit.h"
#include "TracewrightDlg.h"
#include "desktop/ProgramLanguage.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

// Each test builds its own prompts and window, so the only state carried between tests is the
// program's language. The prompts are declared before the window because it keeps a reference to
// them and must be destroyed first.
class TestTracewrightDlg : public QObject {
    Q_OBJECT
private slots:
    void controlsKeepTheTemplatesTextsAndPlaces();
    void labelsKeepTheTemplatesTexts();
    void chosenFolderIsShownAndCancelKeepsIt();
    void longPathShowsItsEnd();
    void aboutOpensFromTheWindowMenuAndF1Only();
    void keysThatCloseTheWindow_data();
    void keysThatCloseTheWindow();
    void speaksTheChosenLanguageAndEveryTextFits_data();
    void speaksTheChosenLanguageAndEveryTextFits();
};

void TestTracewrightDlg::controlsKeepTheTemplatesTextsAndPlaces()
{
    TScriptedTracewrightPrompts prompts;
    CTracewrightDlg dialog(prompts);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Outline (wpoly) file maker"));
    QVERIFY(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    // A window of fixed size would report that size here; Qt's default maximum is far above 2000.
    QVERIFY(dialog.maximumSize().width() > 2000);  // resizable
    QVERIFY(!dialog.windowIcon().isNull());         // shown when the window is minimised
    // Shown before any geometry is read, so that the positions compared below are the final ones.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    struct TExpected {
        int id;
        const char* className;
        QString text;
    };
    const TExpected expected[] = {
        {IDC_RESOURCE_DIR, "QLineEdit", QString()},
        {IDC_CHOOSE_DIR, "QPushButton", QStringLiteral("&Choose the folder...")},
        {IDC_GENERATE, "QPushButton", QStringLiteral("&Make (.WPOLY) outline files")},
        {IDC_ALSO_WSHP, "QCheckBox", QStringLiteral("Also make .wshp &shapes")},
    };
    for (const TExpected& e : expected) {
        QWidget* control = dialog.Control(e.id);
        QVERIFY2(control != nullptr, qPrintable(QString::number(e.id)));
        // Compares the exact class name, so a subclass with its own Q_OBJECT would fail even
        // though it behaves alike.
        QCOMPARE(control->metaObject()->className(), e.className);
        QCOMPARE(control->property("controlId").toInt(), e.id);
        // Covers the push buttons and the check box. The line edit gives null here, and its empty
        // text is checked further down.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), e.text);
    }
    // The template's arrangement: the folder on top with its button on the
    // right, the button that starts the run below it on the right.
    const QRect folder = dialog.Control(IDC_RESOURCE_DIR)->geometry();
    const QRect choose = dialog.Control(IDC_CHOOSE_DIR)->geometry();
    const QRect generate = dialog.Control(IDC_GENERATE)->geometry();
    // QRect::right() is left + width - 1: a folder field at 10 with width 100 ends at 109, so a
    // button starting at 110 passes with no gap between them.
    QVERIFY(choose.left() > folder.right());
    QVERIFY(generate.top() > choose.bottom());
    QVERIFY(generate.left() >= folder.right());
    // Nothing of a run shows before one starts.
    QVERIFY(dialog.Control(IDC_PROGRESS)->isHidden());
    // isHidden() is true only for a control that is itself hidden, so it still tells something for
    // a child of a visible window.
    QVERIFY(dialog.Control(IDC_CANCEL_RUN)->isHidden());
    QVERIFY(!dialog.Control(IDC_ADD_TO_LIBRARY)->isEnabled());

    auto* edit = qobject_cast<QLineEdit*>(dialog.Control(IDC_RESOURCE_DIR));
    QVERIFY(edit->isReadOnly());
    QVERIFY(edit->text().isEmpty());
    QVERIFY(edit->alignment() & Qt::AlignRight);
    QVERIFY(!qobject_cast<QCheckBox*>(dialog.Control(IDC_ALSO_WSHP))->isChecked());
    QVERIFY(dialog.ResourceDir().empty());
}

void TestTracewrightDlg::labelsKeepTheTemplatesTexts()
{
    TScriptedTracewrightPrompts prompts;
    CTracewrightDlg dialog(prompts);
    // Keyed by text: labels with equal texts collapse into the last one found, and looking up a
    // missing text gives null, which the checks below catch.
    QMap<QString, QLabel*> labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels[label->text()] = label;

    QLabel* dirLabel = labels.value(QStringLiteral("Resource folder:"));
    QVERIFY(dirLabel != nullptr);
    QVERIFY(dirLabel->alignment() & Qt::AlignRight);

    // The long text is found by its opening words and then checked for fragments, so the wording
    // between them may change without breaking the test.
    QLabel* rules = nullptr;
    for (QLabel* label : labels)
        if (label->text().startsWith(QStringLiteral("A drawing is a 600 x 600 BMP of 24 or 32 bits")))
            rules = label;
    QVERIFY(rules != nullptr);
    QVERIFY(rules->wordWrap());
    for (const char* rule : {"one closed", "up to 8 pixels", "pure red dot", "apart from the curve."})
        QVERIFY2(rules->text().contains(QString::fromUtf8(rule)), rule);
}

void TestTracewrightDlg::chosenFolderIsShownAndCancelKeepsIt()
{
    TScriptedTracewrightPrompts prompts;
    // Characters outside ASCII show that the path survives the conversion from QString to the file
    // system's type.
    prompts.AnswerFolder(QStringLiteral("/data/形状/drawings"));
    prompts.CancelFolder();
    CTracewrightDlg dialog(prompts);
    auto* edit = qobject_cast<QLineEdit*>(dialog.Control(IDC_RESOURCE_DIR));

    QTest::mouseClick(dialog.Control(IDC_CHOOSE_DIR), Qt::LeftButton);
    QCOMPARE(prompts.folderTitles, QStringList{QStringLiteral("Choose the folder of the drawings")});
    QCOMPARE(edit->text(), QStringLiteral("/data/形状/drawings"));
    QCOMPARE(dialog.ResourceDir(), std::filesystem::path("/data/形状/drawings"));

    QTest::mouseClick(dialog.Control(IDC_CHOOSE_DIR), Qt::LeftButton);
    // Proves that the second click did ask. Without it, an unchanged folder could simply mean that
    // the button did nothing.
    QCOMPARE(prompts.folderTitles.size(), 2);
    QCOMPARE(edit->text(), QStringLiteral("/data/形状/drawings"));
    QCOMPARE(dialog.ResourceDir(), std::filesystem::path("/data/形状/drawings"));
    // Both questions took a queued answer; a third one would have been counted here.
    QCOMPARE(prompts.unexpected, 0);
}

void TestTracewrightDlg::longPathShowsItsEnd()
{
    // Thirty parts, /folder0 to /folder29, make 10 x 8 + 20 x 9 = 260 characters, and /END brings
    // the path to 264.
    QString longPath;
    for (int i = 0; i < 30; ++i)
        longPath += QStringLiteral("/folder%1").arg(i);
    longPath += QStringLiteral("/END");
    TScriptedTracewrightPrompts prompts;
    prompts.AnswerFolder(longPath);
    CTracewrightDlg dialog(prompts);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.ChooseResourceDir();
    auto* edit = qobject_cast<QLineEdit*>(dialog.Control(IDC_RESOURCE_DIR));
    QCOMPARE(edit->text(), longPath);
    // The precondition of the test: if the path fitted, the caret would be in view wherever it
    // stood.
    QVERIFY(edit->fontMetrics().horizontalAdvance(longPath) > edit->width());
    // Painting scrolls the text to the caret; the caret at the end must be in view.
    edit->grab();
    // The caret stands after the last character, at 264 for this path.
    QCOMPARE(edit->cursorPosition(), int(longPath.size()));
    QVERIFY(edit->rect().contains(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
}

void TestTracewrightDlg::aboutOpensFromTheWindowMenuAndF1Only()
{
    TScriptedTracewrightPrompts prompts;
    CTracewrightDlg dialog(prompts);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Clicks in the client area do nothing.
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(10, 150));
    // A double click is tried as well, since it reaches a widget as a different event from a
    // single click.
    QTest::mouseDClick(&dialog, Qt::LeftButton, {}, QPoint(10, 150));
    QCOMPARE(prompts.aboutShown, 0);

    // Sent straight to the window with the same point in local and screen coordinates. sendEvent()
    // returns only after the handler does, so the menu must open without blocking, or the test
    // would hang here.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 150), dialog.mapToGlobal(QPoint(10, 150)));
    QApplication::sendEvent(&dialog, &rightClick);
    QMenu* menu = dialog.WindowMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 1);
    QAction* about = menu->actions().front();
    QCOMPARE(about->text(), QStringLiteral("&About Tracewright..."));
    QCOMPARE(about->data().toInt(), int(IDM_ABOUTBOX));
    // Triggering the action does not close the menu, so it is hidden by hand; an open popup would
    // otherwise take the F1 key sent below.
    about->trigger();
    menu->hide();
    QCOMPARE(prompts.aboutShown, 1);

    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    // The count goes from 1 to 2, so F1 opened exactly one more About box.
    QCOMPARE(prompts.aboutShown, 2);
    QVERIFY(dialog.isVisible());
}

void TestTracewrightDlg::keysThatCloseTheWindow_data()
{
    // Each row gives the key, the control that has the focus, whether the window closes and how
    // many times the folder browser opens. The last column tells a pressed button from a key that
    // was merely ignored.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("focusId");  // 0: the read-only edit
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("foldersAsked");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(IDC_GENERATE) << true << 0;
    QTest::newRow("Enter in the edit") << int(Qt::Key_Return) << int(IDC_RESOURCE_DIR) << true << 0;
    QTest::newRow("Enter on the check box") << int(Qt::Key_Enter) << int(IDC_ALSO_WSHP) << true << 0;
    // Here Enter belongs to the focused button: the browser opens once, is cancelled, and the
    // window stays.
    QTest::newRow("Enter on a button presses it") << int(Qt::Key_Return) << int(IDC_CHOOSE_DIR) << false << 1;
}

void TestTracewrightDlg::keysThatCloseTheWindow()
{
    QFETCH(int, key);
    QFETCH(int, focusId);
    QFETCH(bool, closes);
    QFETCH(int, foldersAsked);
    TScriptedTracewrightPrompts prompts;
    // Queued for every row but used only by the one that presses the button; there the cancel lets
    // the question return at once.
    prompts.CancelFolder();
    CTracewrightDlg dialog(prompts);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QWidget* focus = dialog.Control(focusId);
    focus->setFocus();
    // Focus can arrive later than the request, and a key sent too early would test the wrong
    // control.
    QTRY_VERIFY(focus->hasFocus());

    // Goes to the focused control first, as a typed key does; what that control ignores is passed
    // up to the window.
    QTest::keyClick(focus, Qt::Key(key));
    QCOMPARE(!dialog.isVisible(), closes);
    QCOMPARE(prompts.folderTitles.size(), qsizetype(foldersAsked));
}

void TestTracewrightDlg::speaksTheChosenLanguageAndEveryTextFits_data()
{
    // The language travels as an int and is cast back to TLanguage by the test.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("about");
    QTest::newRow("Chinese") << int(TLanguage::kChinese) << QStringLiteral("轮廓(wpoly)文件生成工具")
                             << QStringLiteral("关于 Tracewright");
    QTest::newRow("English") << int(TLanguage::kEnglish) << QStringLiteral("Outline (wpoly) file maker")
                             << QStringLiteral("About Tracewright");
}

// Run by CTest at the scale factors 1, 1.5 and 2 (QT_SCALE_FACTOR).
void TestTracewrightDlg::speaksTheChosenLanguageAndEveryTextFits()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, about);
    // Must come before the two windows are built, because they take their texts in the language
    // set at that moment.
    UseProgramLanguage(TLanguage(language), QStringLiteral("tracewright"));
    TScriptedTracewrightPrompts prompts;
    CTracewrightDlg dialog(prompts);
    CAboutDlg box;
    // Set back before the first check: a failed QCOMPARE leaves the function at once, and later
    // tests would then run in Chinese.
    UseProgramLanguage(TLanguage::kEnglish, QStringLiteral("tracewright"));
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(box.windowTitle(), about);
    dialog.show();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Both windows are on screen by now, so the texts are measured against real sizes. An empty
    // list passes; otherwise the failure message names each cut text on its own line.
    const QStringList cut = CutTexts(dialog) + CutTexts(box);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTracewrightDlg)
#include "TracewrightDlgTest.moc"
