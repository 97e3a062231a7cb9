// The commands of the studio's main window: Apply, Open, Save, the display
// and orientation radios, the trackbars, the full-size box, the download
// link and the picker.
#include "ShapeDlg.h"

#include "BackgroundColour.h"
#include "ControlIds.h"
#include "DeformRun.h"
#include "PictureType.h"
#include "Prompts.h"
#include "Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>

#include <algorithm>
#include <cstdio>

namespace {

const QString kOpenFilter = QStringLiteral("BMP PNG JPG (*.bmp *.png *.jpg)");
const QString kNoResultMessage = QStringLiteral("必须先生成变形图像.\r\nPlease generate deformed image first.");

struct TSaveChoice {
    QString suffix;
    QString filter;
};

// The filter of the opened picture's own type comes first.
TSaveChoice SaveChoiceFor(int32_t type)
{
    if (type == kPicturePng)
        return {QStringLiteral("png"), QStringLiteral("PNG(*.png);;JPG(*.jpg);;BMP(*.bmp)")};
    if (type == kPictureJpeg)
        return {QStringLiteral("jpg"), QStringLiteral("JPG(*.jpg);;PNG(*.png);;BMP(*.bmp)")};
    return {QStringLiteral("bmp"), QStringLiteral("BMP(*.bmp);;PNG(*.png);;JPG(*.jpg)")};
}

// The picker opens at this offset from the window's top-left corner.
constexpr QPoint kPickerOffset(105, 110);

}  // namespace

void CShapeDlg::OnApply()
{
    if (applyRun_.Active())
        return;
    QWidget* wait = Control(IDC_WAIT_TEXT);
    wait->show();
    wait->repaint();  // drawn before the work starts

    if (mainDoc_.source.empty() || !mainDoc_.AllocResult(mainDoc_.width, mainDoc_.height)) {
        wait->hide();
        return;
    }
    // The worker posts its end to this thread; the window reads the engine
    // and the main document again only then.
    const bool started =
        applyRun_.Start(engine_, mainDoc_.width, mainDoc_.height, mainDoc_.source.data(), mainDoc_.result.data(),
                        [this] { QMetaObject::invokeMethod(this, &CShapeDlg::OnApplyEnded, Qt::QueuedConnection); });
    if (!started) {
        wait->hide();
        return;
    }
    PlaceApplyProgress();
    UpdateApplyProgress();
    Control(IDC_APPLY_PROGRESS)->show();
    UpdateControlStates();
}

void CShapeDlg::OnApplyEnded()
{
    // Already ended by a close that waited for it.
    if (!applyRun_.Active())
        return;
    const TDeformRunResult run = applyRun_.Wait();
    Control(IDC_APPLY_PROGRESS)->hide();
    UpdateControlStates();

    std::fprintf(stderr, "GenerateAssistPolyline_Dis time = %d.\n", static_cast<int>(run.generateMs));
    if (viewsNeedRender_) {
        viewsNeedRender_ = false;
        sourceView_.Render();
        resultView_.Render();
    }
    if (run.mapped) {
        std::fprintf(stderr, "MapAllPixels time = %d ms.\n", static_cast<int>(run.mapMs));
        resultView_.Render();
        resultView_.Present();
    }
    Control(IDC_WAIT_TEXT)->hide();
}

void CShapeDlg::StopApply()
{
    if (!applyRun_.Active())
        return;
    applyRun_.RequestStop();
    applyRun_.Wait();
    // A run told to stop may have left the result half mapped: nobody
    // may save or show it.
    mainDoc_.FreeDerived();
    viewsNeedRender_ = false;
    Control(IDC_APPLY_PROGRESS)->hide();
    Control(IDC_WAIT_TEXT)->hide();
    UpdateControlStates();
}

void CShapeDlg::UpdateApplyProgress()
{
    auto* bar = controls_.As<QProgressBar>(IDC_APPLY_PROGRESS);
    if (!applyRun_.Active())
        return;
    const TDeformProgress& progress = applyRun_.Progress();
    const int64_t total = progress.raysTotal.load();
    if (total <= 0) {
        bar->setRange(0, 0);  // busy: the mapping has not started counting
        return;
    }
    constexpr int kSteps = 1000;
    const int64_t done = std::min(progress.raysDone.load(), total);
    bar->setRange(0, kSteps);
    bar->setValue(static_cast<int>(done * kSteps / total));
}

void CShapeDlg::PlaceApplyProgress()
{
    // Across the middle of the view where the result will appear.
    const TPictureView& where = resultView_.visible ? resultView_ : sourceView_;
    constexpr int kBarHeight = 18;
    const int width = std::max(40, std::min(320, where.viewWidth - 40));
    Control(IDC_APPLY_PROGRESS)
        ->setGeometry(where.x + (where.viewWidth - width) / 2, where.y + (where.viewHeight - kBarHeight) / 2, width,
                      kBarHeight);
}

void CShapeDlg::OnOpen()
{
    const std::optional<QString> chosen = prompts_.AskOpenFile(this, kOpenFilter);
    if (!chosen)
        return;
    const TStatus loaded = mainDoc_.LoadFile(std::filesystem::path(chosen->toStdString()));
    if (!loaded) {
        // Only the two BMP messages are shown; other failures are silent.
        if (!loaded.message.empty())
            prompts_.ShowMessage(this, kPromptCaption, QString::fromStdString(loaded.message));
        return;
    }
    workDoc_.MakeWorkingCopy(mainDoc_);
    PlacePreviewView();
    if (builtinShown_) {
        FillArea(PictureArea(), kStockGrey);
        Control(IDC_PICTURE_FRAME)->repaint();
    }
    FillArea(kOpenClearRect, kStockGrey);
    FillArea(PreviewArea(), kStockGrey);
    sourceView_.Render();
    previewPending_ = true;
    LeaveBuiltinPicture();
}

void CShapeDlg::OnSave()
{
    if (mainDoc_.result.empty()) {
        prompts_.ShowMessage(this, kPromptCaption, kNoResultMessage);
        return;
    }
    const TSaveChoice choice = SaveChoiceFor(mainDoc_.type);
    const std::optional<QString> chosen =
        prompts_.AskSaveFile(this, choice.filter, choice.suffix, QString::fromStdString(mainDoc_.name));
    if (!chosen)
        return;
    const std::filesystem::path path(chosen->toStdString());
    if (PictureTypeOf(path) == kPictureBmp) {
        const std::optional<int> option = prompts_.AskBmpOption(this, 0);
        if (!option)
            return;
        mainDoc_.bmpOption = *option;
    }
    const TStatus saved = mainDoc_.Save(path);
    // A failed write is said, so nobody believes in a file that is not there.
    if (!saved)
        prompts_.ShowMessage(this, kPromptCaption,
                             QString::fromStdString(saved.message.empty() ? saved.detail : saved.message));
}

void CShapeDlg::OnDisplayBoth()
{
    FillArea(PictureArea(), kStockGrey);
    sourceView_.visible = true;
    PlaceSourceView();
    sourceView_.Render();
    resultView_.visible = true;
    PlaceResultView();
    resultView_.Render();
}

void CShapeDlg::OnDisplaySource()
{
    sourceView_.visible = true;
    PlaceSourceView();
    sourceView_.Render();
    resultView_.visible = false;
}

void CShapeDlg::OnDisplayResult()
{
    resultView_.visible = true;
    PlaceResultView();
    resultView_.Render();
    sourceView_.visible = false;
}

void CShapeDlg::OnOrientation(int horizontal)
{
    engine_.horizontal = horizontal;
    previewPending_ = true;
}

void CShapeDlg::OnTrackbar(int id)
{
    const auto* slider = controls_.As<QSlider>(id);
    if (slider == nullptr)
        return;
    if (id == IDC_ANGLE) {
        engine_.angle = slider->value();
        SetText(IDC_ANGLE_VALUE, QString::number(slider->value()));
        previewPending_ = true;
        return;
    }
    const int valueLabel = id == IDC_RED ? IDC_RED_VALUE : id == IDC_GREEN ? IDC_GREEN_VALUE : IDC_BLUE_VALUE;
    SetText(valueLabel, QString::number(slider->value()));
    const auto r = static_cast<uint32_t>(controls_.As<QSlider>(IDC_RED)->value());
    const auto g = static_cast<uint32_t>(controls_.As<QSlider>(IDC_GREEN)->value());
    const auto b = static_cast<uint32_t>(controls_.As<QSlider>(IDC_BLUE)->value());
    engine_.backgroundColour = (r << 16) | (g << 8) | b;
    SetBackgroundColour(engine_.backgroundColour);
    swatchColour_ = r | (g << 8) | (b << 16);
    previewPending_ = true;
}

void CShapeDlg::OnFullSizeClicked()
{
    const bool fit = !IsChecked(IDC_FULL_SIZE);
    for (TPictureView* view : {&sourceView_, &resultView_}) {
        view->fit = fit;
        view->ResetPanning();
        view->Render();
    }
}

void CShapeDlg::OnDownload()
{
    prompts_.OpenLink(QString::fromUtf8(settings::kDownloadLink));
}

void CShapeDlg::OnTogglePicker()
{
    if (applyRun_.Active())
        return;
    if (picker_.IsVisible()) {
        picker_.Hide();
        return;
    }
    if (!picker_.Exists())
        picker_.Create(this);
    picker_.Show(kPickerOffset);
    UpdateControlStates();
}

void CShapeDlg::OnShapeChosen(int index)
{
    // The run reads the selected shape; the picker is disabled meanwhile.
    if (applyRun_.Active())
        return;
    engine_.SelectShape(index);
    previewPending_ = true;
}
