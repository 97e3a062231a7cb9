// The main window without runs: template 102's controls, the folder
// browser, the About item and the keys that close the window.
#include "ControlIds.h"
#include "ScriptedPrompts.h"
#include "TracewrightDlg.h"
#include "TracewrightTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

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
};

void TestTracewrightDlg::controlsKeepTheTemplatesTextsAndPlaces()
{
    TScriptedTracewrightPrompts prompts;
    CTracewrightDlg dialog(prompts);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("轮廓(wpoly)文件生成工具"));
    // 525 by 117 dialog units of a 6 by 12 pixel font cell, halves rounded up.
    QCOMPARE(dialog.minimumSize(), QSize(788, 176));
    QCOMPARE(dialog.maximumSize(), QSize(788, 176));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!dialog.windowIcon().isNull());  // shown when the window is minimised

    struct TExpected {
        int id;
        const char* className;
        QString text;
        QRect pixels;
    };
    const TExpected expected[] = {
        {IDC_RESOURCE_DIR, "QLineEdit", QString(), QRect(92, 9, 543, 23)},
        {IDC_CHOOSE_DIR, "QPushButton", QStringLiteral("设置资源所在目录..."), QRect(647, 5, 132, 29)},
        {IDC_GENERATE, "QPushButton", QStringLiteral("生成(.WPOLY)轮廓文件"), QRect(599, 122, 168, 47)},
        {IDC_ALSO_WSHP, "QCheckBox", QStringLiteral("同时生成.WSHP形状文件(also make .wshp shapes)"),
         QRect(30, 138, 450, 15)},
    };
    for (const TExpected& e : expected) {
        QWidget* control = dialog.Control(e.id);
        QVERIFY2(control != nullptr, qPrintable(QString::number(e.id)));
        QCOMPARE(control->metaObject()->className(), e.className);
        QCOMPARE(control->geometry(), e.pixels);
        QCOMPARE(control->property("controlId").toInt(), e.id);
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), e.text);
    }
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
    QMap<QString, QLabel*> labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels[label->text()] = label;
    QCOMPARE(labels.size(), 2);

    QLabel* dirLabel = labels.value(QStringLiteral("资源目录："));
    QVERIFY(dirLabel != nullptr);
    QCOMPARE(dirLabel->geometry(), QRect(5, 14, 81, 12));
    QVERIFY(dirLabel->alignment() & Qt::AlignRight);

    QLabel* rules = labels.value(QString::fromUtf8(texts::kDrawingRules));
    QVERIFY(rules != nullptr);
    QVERIFY(rules->text().startsWith(QStringLiteral("轮廓图片必须是BMP格式文件，24位或者32位都可以。 尺寸固定为 600 X 600 ")));
    for (const char* rule : {"一条封闭曲线", "8 像素", "纯红色中心点", "one closed", "up to 8 pixels", "pure red dot"})
        QVERIFY2(rules->text().contains(QString::fromUtf8(rule)), rule);
    QCOMPARE(rules->geometry(), QRect(30, 54, 558, 81));
}

void TestTracewrightDlg::chosenFolderIsShownAndCancelKeepsIt()
{
    TScriptedTracewrightPrompts prompts;
    prompts.AnswerFolder(QStringLiteral("/data/形状/drawings"));
    prompts.CancelFolder();
    CTracewrightDlg dialog(prompts);
    auto* edit = qobject_cast<QLineEdit*>(dialog.Control(IDC_RESOURCE_DIR));

    QTest::mouseClick(dialog.Control(IDC_CHOOSE_DIR), Qt::LeftButton);
    QCOMPARE(prompts.folderTitles, QStringList{QStringLiteral("请选择文件所在的目录")});
    QCOMPARE(edit->text(), QStringLiteral("/data/形状/drawings"));
    QCOMPARE(dialog.ResourceDir(), std::filesystem::path("/data/形状/drawings"));

    QTest::mouseClick(dialog.Control(IDC_CHOOSE_DIR), Qt::LeftButton);
    QCOMPARE(prompts.folderTitles.size(), 2);
    QCOMPARE(edit->text(), QStringLiteral("/data/形状/drawings"));
    QCOMPARE(dialog.ResourceDir(), std::filesystem::path("/data/形状/drawings"));
    QCOMPARE(prompts.unexpected, 0);
}

void TestTracewrightDlg::longPathShowsItsEnd()
{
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
    QVERIFY(edit->fontMetrics().horizontalAdvance(longPath) > edit->width());
    // Painting scrolls the text to the caret; the caret at the end must be in view.
    edit->grab();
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
    QTest::mouseDClick(&dialog, Qt::LeftButton, {}, QPoint(10, 150));
    QCOMPARE(prompts.aboutShown, 0);

    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 150), dialog.mapToGlobal(QPoint(10, 150)));
    QApplication::sendEvent(&dialog, &rightClick);
    QMenu* menu = dialog.WindowMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 1);
    QAction* about = menu->actions().front();
    QCOMPARE(about->text(), QStringLiteral("关于 Tracewright(&A)..."));
    QCOMPARE(about->data().toInt(), int(IDM_ABOUTBOX));
    about->trigger();
    menu->hide();
    QCOMPARE(prompts.aboutShown, 1);

    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(prompts.aboutShown, 2);
    QVERIFY(dialog.isVisible());
}

void TestTracewrightDlg::keysThatCloseTheWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("focusId");  // 0: the read-only edit
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("foldersAsked");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(IDC_GENERATE) << true << 0;
    QTest::newRow("Enter in the edit") << int(Qt::Key_Return) << int(IDC_RESOURCE_DIR) << true << 0;
    QTest::newRow("Enter on the check box") << int(Qt::Key_Enter) << int(IDC_ALSO_WSHP) << true << 0;
    QTest::newRow("Enter on a button presses it") << int(Qt::Key_Return) << int(IDC_CHOOSE_DIR) << false << 1;
}

void TestTracewrightDlg::keysThatCloseTheWindow()
{
    QFETCH(int, key);
    QFETCH(int, focusId);
    QFETCH(bool, closes);
    QFETCH(int, foldersAsked);
    TScriptedTracewrightPrompts prompts;
    prompts.CancelFolder();
    CTracewrightDlg dialog(prompts);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QWidget* focus = dialog.Control(focusId);
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());

    QTest::keyClick(focus, Qt::Key(key));
    QCOMPARE(!dialog.isVisible(), closes);
    QCOMPARE(prompts.folderTitles.size(), qsizetype(foldersAsked));
}

QTEST_MAIN(TestTracewrightDlg)
#include "TracewrightDlgTest.moc"
