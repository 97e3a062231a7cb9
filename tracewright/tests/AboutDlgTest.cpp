// The About box of template 100.
#include "AboutDlg.h"
#include "ControlIds.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestAboutDlg : public QObject {
    Q_OBJECT
private slots:
    void showsTheTemplatesTextsAndIcon();
    void okCloses();
};

void TestAboutDlg::showsTheTemplatesTextsAndIcon()
{
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Tracewright"));
    QVERIFY(about.minimumSize().width() >= 353);  // at least 235 by 55 dialog units

    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    // One version everywhere: the project's, as --version says it.
    QCOMPARE(texts.value(0), QStringLiteral("Tracewright version " PLIVET_VERSION_STRING));
    QVERIFY(texts.value(1).startsWith(QStringLiteral("GPL-3.0-or-later")));

    auto* icon = qobject_cast<QLabel*>(about.Control(IDC_ABOUT_ICON));
    QVERIFY(icon != nullptr);
    QCOMPARE(icon->pixmap().size(), QSize(32, 32));
    // The icon is drawn, not an empty placeholder: its middle holds the red dot.
    const QImage picture = icon->pixmap().toImage();
    QCOMPARE(picture.pixelColor(16, 16), QColor(255, 0, 0));

    auto* ok = qobject_cast<QPushButton*>(about.Control(IDOK));
    QVERIFY(ok != nullptr);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
}

void TestAboutDlg::okCloses()
{
    CAboutDlg about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(about.Control(IDOK), Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestAboutDlg)
#include "AboutDlgTest.moc"
