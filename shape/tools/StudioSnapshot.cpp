// studio_snapshot: pictures of the studio as a user sees it, for the
// README and for machines without a display (run it under Xvfb).
//
//   studio_snapshot screen OUT.png
//       saves the whole screen (e.g. a running `shape` on a virtual display)
//   studio_snapshot tour PICTURE OUTDIR
//       opens the studio window on the shipped library, and saves
//       studio-start.png, studio-applying.png, studio-applied.png and
//       studio-picker.png into OUTDIR; in Chinese (LANGUAGE=zh_CN) the names
//       end in .zh_CN.png
//
// Not installed: a tool for documentation and the run script.
#include "ControlIds.h"
#include "shapefiles/LibraryFolder.h"
#include "Prompts.h"
#include "ShapeDlg.h"
#include "desktop/ProgramLanguage.h"
#include "imaging/Translate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Answers the Open question with one picture; every other question is
// cancelled and every message is printed.
class TTourPrompts : public IPrompts {
public:
    explicit TTourPrompts(QString picture) : picture_(std::move(picture)) {}

    std::optional<QString> AskOpenFile(QWidget*, const QString&, const QString&) override { return picture_; }
    std::optional<TSaveAnswer> AskSaveFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> AskFolder(QWidget*, const QString&) override { return std::nullopt; }
    int AskChoice(QWidget*, const QString&, const QString&, const QStringList& choices) override
    {
        return static_cast<int>(choices.size()) - 1;
    }
    std::optional<int> AskBmpOption(QWidget*, int) override { return std::nullopt; }
    void ShowMessage(QWidget*, const QString& caption, const QString& text) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    }
    bool OpenLink(const QString&) override { return true; }
    void ShowAbout(QWidget*, const QString&) override {}

private:
    QString picture_;
};

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// "studio-start.png" in English, "studio-start.zh_CN.png" in Chinese.
bool Save(QWidget& window, const QString& folder, const char* name)
{
    QString file = QString::fromLatin1(name);
    if (CurrentLanguage() != TLanguage::kEnglish)
        file.replace(QStringLiteral(".png"), QStringLiteral(".%1.png").arg(QLatin1String(LanguageCode(CurrentLanguage()))));
    const QString path = folder + QStringLiteral("/") + file;
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "studio_snapshot: cannot write %s\n", path.toUtf8().constData());
        return false;
    }
    std::printf("%s\n", path.toUtf8().constData());
    return true;
}

int Screen(const char* out)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || !screen->grabWindow(0).save(QString::fromLocal8Bit(out))) {
        std::fprintf(stderr, "studio_snapshot: cannot grab the screen into %s\n", out);
        return 1;
    }
    return 0;
}

int Tour(const char* picture, const char* folder)
{
    TTourPrompts prompts(QString::fromLocal8Bit(picture));
    CShapeDlg dlg(prompts, StudioLibraryFolder(), UserLibraryFolder());
    dlg.show();
    Wait(1000);  // the deferred start-up and a few paints
    const QString out = QString::fromLocal8Bit(folder);
    bool ok = Save(dlg, out, "studio-start.png");

    dlg.OnCommand(ID_FILE_OPEN);
    Wait(300);
    qobject_cast<QAbstractButton*>(dlg.Control(IDC_APPLY))->click();
    Wait(150);
    if (dlg.ApplyRunning())
        ok = Save(dlg, out, "studio-applying.png") && ok;
    QElapsedTimer waited;
    waited.start();
    while (dlg.ApplyRunning() && waited.elapsed() < 600000)
        Wait(50);
    Wait(300);
    ok = Save(dlg, out, "studio-applied.png") && ok;

    qobject_cast<QAbstractButton*>(dlg.Control(IDC_PICKER_TOGGLE))->click();
    Wait(300);
    ok = Save(dlg, out, "studio-picker.png") && ok;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    UseProgramLanguage(LanguageOfEnvironment(), QStringLiteral("shape"));
    if (argc == 3 && std::strcmp(argv[1], "screen") == 0)
        return Screen(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "tour") == 0)
        return Tour(argv[2], argv[3]);
    std::fprintf(stderr, "usage: studio_snapshot screen OUT.png | tour PICTURE OUTDIR\n");
    return 2;
}
