// Makes the README's screenshots on a real display (run under xvfb-run): the
// main window with a folder chosen, then the message of a complete run.
// Not a test; built with the tests because it draws its sample drawing with
// the tests' drawing maker.
//
//     cmake --build build/<preset> --target tracewright_screenshots
//     xvfb-run -s "-screen 0 1024x768x24" build/<preset>/bin/tracewright_screenshots docs
#include "ControlIds.h"
#include "QtPrompts.h"
#include "TracewrightDlg.h"
#include "desktop/ProgramLanguage.h"
#include "imaging/Translate.h"
#include "testsupport/TestDrawing.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kSettleMs = 800;  // lets the window system map and paint the windows
constexpr int kMarginPixels = 12;

// "tracewright.png" in English, "tracewright.zh_CN.png" in Chinese.
QString Named(const char* name)
{
    QString file = QString::fromLatin1(name);
    if (CurrentLanguage() != TLanguage::kEnglish)
        file.replace(QStringLiteral(".png"), QStringLiteral(".%1.png").arg(QLatin1String(LanguageCode(CurrentLanguage()))));
    return file;
}

bool GrabScreen(const QRect& area, const QString& path)
{
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                                      area.height());
    const bool saved = shot.save(path, "PNG");
    std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "cannot write", qPrintable(path));
    return saved;
}

// The program's own prompts, except that the folder is given and every box
// is photographed and then closed.
class TTourPrompts : public TQtTracewrightPrompts {
public:
    TTourPrompts(QString folder, QString outDir) : folder_(std::move(folder)), outDir_(std::move(outDir)) {}

    std::optional<QString> AskFolder(QWidget*, const QString&) override { return folder_; }

    void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override
    {
        QTimer::singleShot(kSettleMs, [this, owner] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr)
                return;
            const QRect area = owner->frameGeometry().united(box->frameGeometry());
            GrabScreen(area.adjusted(-kMarginPixels, -kMarginPixels, kMarginPixels, kMarginPixels),
                       QDir(outDir_).filePath(Named("tracewright-message.png")));
            box->close();
        });
        TQtTracewrightPrompts::ShowMessage(owner, caption, text);
    }

private:
    QString folder_;
    QString outDir_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tracewright"));
    UseProgramLanguage(LanguageOfEnvironment(), QStringLiteral("tracewright"));
    // Xvfb runs no window manager: a thin line stands in for the frame it
    // would draw round the message box.
    app.setStyleSheet(QStringLiteral("QMessageBox { border: 1px solid #7a7a7a; }"));
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    QTemporaryDir temp;
    const QString folder = QDir(temp.path()).filePath(QStringLiteral("shapes"));
    QDir().mkpath(folder);
    TTestDrawing drawing;
    drawing.Circle(300, 300, 200);
    drawing.Block(300, 300, 5);
    for (const char* name : {"circle.bmp", "moon.bmp"}) {
        if (!drawing.SaveBmp(QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(name))).toStdString()))
            return 1;
    }

    TTourPrompts prompts(folder, outDir);
    CTracewrightDlg dialog(prompts);
    dialog.move(100, 100);
    dialog.ChooseResourceDir();
    dialog.show();

    const auto grabWindow = [&](const char* name) {
        const QRect area = dialog.frameGeometry();
        GrabScreen(area.adjusted(-kMarginPixels, -kMarginPixels, kMarginPixels, kMarginPixels),
                   QDir(outDir).filePath(Named(name)));
    };
    int status = 1;
    QObject::connect(&dialog, &CTracewrightDlg::runFinished, [&](bool complete) {
        status = complete ? 0 : 1;
        // The window after the run: what it wrote, and where.
        QTimer::singleShot(kSettleMs, [&] {
            grabWindow("tracewright-done.png");
            dialog.accept();
            app.quit();
        });
    });
    QTimer::singleShot(kSettleMs, [&] {
        grabWindow("tracewright.png");
        dialog.GenerateWpolyFiles();
    });
    app.exec();
    return status;
}
