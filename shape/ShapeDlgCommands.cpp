// The commands of the studio's main window: Apply, Open, Save, Import shape,
// the display and orientation radios, the trackbars, the full-size box, the
// library button and the picker.
#include "ShapeDlg.h"

#include "AboutDlg.h"
#include "imaging/BackgroundColour.h"
#include "imaging/ImagingMessages.h"
#include "ControlIds.h"
#include "outline/DebugLines.h"
#include "engine/DeformRun.h"
#include "PictureFilters.h"
#include "imaging/PictureType.h"
#include "NewShapeDlg.h"
#include "Prompts.h"
#include "RecentPictures.h"
#include "Resources.h"
#include "ShapeImport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

QString PathText(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// The name Save suggests: the picture's own, with "-shaped" added, in its
// folder (or the last folder saved in, for the built-in picture), so
// pressing Enter never picks the original.
QString SuggestedSaveName(const TPictureDoc& doc, const QString& suffix, const QString& saveFolder)
{
    const std::filesystem::path& source = doc.path;
    const QString ending = PictureTypeOf(source) == doc.type && source.has_extension()
                               ? PathText(source.extension())
                               : QStringLiteral(".") + suffix;
    const QString name = QString::fromStdString(doc.name) + QStringLiteral("-shaped") + ending;
    if (source.has_parent_path())
        return PathText(source.parent_path()) + QLatin1Char('/') + name;
    return saveFolder.isEmpty() ? name : saveFolder + QLatin1Char('/') + name;
}

QString FolderOf(const QString& file)
{
    return QFileInfo(file).absolutePath();
}

// Takes the picture `from` loaded as the main document's new source; the
// old result and previews go.
void AdoptPicture(TPictureDoc& to, TPictureDoc& from)
{
    to.FreeAll();
    to.source = std::move(from.source);
    to.width = from.width;
    to.height = from.height;
    to.type = from.type;
    to.bitDepth = from.bitDepth;
    to.name = from.name;
    to.path = from.path;
    to.loaded = 1;
    from.FreeAll();
}

// The picker opens at this offset from the window's top-left corner.
constexpr QPoint kPickerOffset(105, 110);

}  // namespace

void CShapeDlg::OnApply()
{
    if (applyRun_.Active())
        return;
    // Apply on the built-in picture shows it as an opened one.
    if (builtinShown_ && !mainDoc_.source.empty())
        ShowOpenedPicture();
    QWidget* wait = Control(IDC_WAIT_TEXT);
    wait->show();
    wait->repaint();  // drawn before the work starts

    if (mainDoc_.source.empty() || !mainDoc_.AllocResult(mainDoc_.width, mainDoc_.height)) {
        wait->hide();
        return;
    }
    // The run overwrites the result: what was there is gone either way.
    resultUnsaved_ = false;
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
    RequestPaint();
    // Save was chosen while leaving during the run: save, then leave.
    const bool closeNow = std::exchange(closeAfterApply_, false);
    if (!applyRun_.Failure().empty()) {
        // A half-made result must be neither shown nor saved.
        mainDoc_.FreeDerived();
        resultView_.Render();
        Control(IDC_WAIT_TEXT)->hide();
        prompts_.ShowMessage(this, PromptCaption(),
                             tr("Apply failed: %1").arg(QString::fromStdString(applyRun_.Failure())));
        return;
    }
    resultUnsaved_ = run.mapped;

    DebugLine("GenerateAssistPolyline_Dis time = " + std::to_string(run.generateMs) + ".");
    if (viewsNeedRender_) {
        viewsNeedRender_ = false;
        sourceView_.Render();
        resultView_.Render();
    }
    if (run.mapped) {
        DebugLine("MapAllPixels time = " + std::to_string(run.mapMs) + " ms.");
        resultView_.Render();
        resultView_.Present();
        if (closeNow && SaveResult()) {
            Control(IDC_WAIT_TEXT)->hide();
            close();
            return;
        }
    } else if (run.status.fault == TFault::kTooLarge || run.status.fault == TFault::kNoMemory) {
        // A shape too large for this picture, or memory refused: say so. A
        // shape without spokes leaves only the background, as it always did.
        prompts_.ShowMessage(this, PromptCaption(),
                             tr("Apply failed: %1").arg(QString::fromStdString(run.status.detail)));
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
    resultUnsaved_ = false;
    viewsNeedRender_ = false;
    RequestPaint();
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
    constexpr int kSteps = 1000;
    bar->setRange(0, kSteps);
    // Until the mapping starts counting nothing is done yet: the bar starts empty.
    const int64_t done = total > 0 ? std::min(progress.raysDone.load(), total) : 0;
    bar->setValue(total > 0 ? static_cast<int>(done * kSteps / total) : 0);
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
    // Asked before the file dialog, so Cancel there keeps the result.
    if (!ConfirmLeaveResult())
        return;
    const std::optional<QString> chosen = prompts_.AskOpenFile(this, OpenPictureFilter(), openFolder_);
    if (chosen)
        LoadPicture(*chosen);
}

bool CShapeDlg::OpenPicture(const QString& file)
{
    if (applyRun_.Active() || !ConfirmLeaveResult())
        return false;
    return LoadPicture(file);
}

bool CShapeDlg::LoadPicture(const QString& file)
{
    const std::filesystem::path path(file.toStdString());
    const TStatus loaded = trialDoc_.LoadFile(path);
    if (!loaded) {
        // The current picture stays; the user learns which file and why.
        trialDoc_.FreeAll();
        const QString reason = QString::fromStdString(loaded.message.empty() ? loaded.detail : loaded.message);
        prompts_.ShowMessage(this, PromptCaption(), tr("Cannot open the picture %1\n%2").arg(PathText(path), reason));
        recent_->Remove(file);
        return false;
    }
    AdoptPicture(mainDoc_, trialDoc_);
    resultUnsaved_ = false;
    openFolder_ = FolderOf(file);
    recent_->Add(QFileInfo(file).absoluteFilePath());
    ShowOpenedPicture();
    return true;
}

void CShapeDlg::AdoptBuiltinPicture()
{
    if (builtinDoc_.source.empty())
        return;
    const QByteArray builtin = BuiltinPictureBytes();
    if (!mainDoc_.LoadMemory(reinterpret_cast<const uint8_t*>(builtin.constData()), static_cast<size_t>(builtin.size()),
                             kPicturePng))
        return;
    mainDoc_.name = "plivet";  // saved as plivet-shaped.png
    workDoc_.MakeWorkingCopy(mainDoc_);
    PlacePreviewView();
    SetPreviewPending();
}

void CShapeDlg::ShowOpenedPicture()
{
    workDoc_.MakeWorkingCopy(mainDoc_);
    PlacePreviewView();
    if (builtinShown_) {
        FillArea(PictureArea(), kStockGrey);
        Control(IDC_PICTURE_FRAME)->repaint();
    }
    FillArea(kOpenClearRect, kStockGrey);
    FillArea(PreviewArea(), kStockGrey);
    sourceView_.Render();
    resultView_.Render();
    SetPreviewPending();
    LeaveBuiltinPicture();
}

void CShapeDlg::OnSave()
{
    SaveResult();
}

bool CShapeDlg::SaveResult()
{
    if (mainDoc_.result.empty()) {
        prompts_.ShowMessage(this, PromptCaption(), QString::fromUtf8(NoResultMessage()));
        return false;
    }
    const TSaveChoice choice = SaveChoiceFor(mainDoc_.type);
    const std::optional<TSaveAnswer> chosen =
        prompts_.AskSaveFile(this, choice.filter, choice.suffix, SuggestedSaveName(mainDoc_, choice.suffix, saveFolder_));
    if (!chosen)
        return false;
    const QString target = SaveTargetFor(chosen->path, chosen->typeSuffix);
    // The dialog asked about the name it gave; an ending added here makes another file.
    if (target != chosen->path && QFileInfo::exists(target) &&
        prompts_.AskChoice(this, PromptCaption(), tr("%1 exists already. Replace it?").arg(target),
                           {tr("&Replace"), tr("Cancel")}) != 0)
        return false;
    const std::filesystem::path path(target.toStdString());
    if (PictureTypeOf(path) == kPictureBmp) {
        const std::optional<int> option = prompts_.AskBmpOption(this, 0);
        if (!option)
            return false;
        mainDoc_.bmpOption = *option;
    }
    const TStatus saved = mainDoc_.Save(path);
    // A failed write is said, so nobody believes in a file that is not there.
    if (!saved) {
        prompts_.ShowMessage(this, PromptCaption(),
                             QString::fromStdString(saved.message.empty() ? saved.detail : saved.message));
        return false;
    }
    resultUnsaved_ = false;
    saveFolder_ = FolderOf(target);
    return true;
}

void CShapeDlg::OnImportShape()
{
    const std::optional<QString> chosen = prompts_.AskOpenFile(this, ImportShapeFilter(), {});
    if (!chosen)
        return;
    const std::filesystem::path source(chosen->toStdString());
    const std::filesystem::path target = ImportedShapePath(source, userLibraryFolder_);
    std::error_code error;
    if (std::filesystem::exists(target, error)) {
        const int choice =
            prompts_.AskChoice(this, PromptCaption(), tr("The shape %1 exists already. Replace it?").arg(PathText(target)),
                               {tr("&Replace"), tr("Cancel")});
        if (choice != 0)
            return;
    }
    QWidget* wait = Control(IDC_WAIT_TEXT);
    wait->show();
    wait->repaint();  // tracing a drawing takes a moment
    const TShapeImport imported = ImportShape(source, userLibraryFolder_);
    wait->hide();
    if (!imported.ok) {
        prompts_.ShowMessage(this, PromptCaption(), QString::fromStdString(imported.message));
        return;
    }
    ReloadLibraryAt(imported.shape);
}

void CShapeDlg::OnNewShape()
{
    // Window-modal and not waited for: the window keeps painting while a
    // shape is found and compiled.
    auto* dialog = new CNewShapeDlg(prompts_, userLibraryFolder_, openFolder_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { ReloadLibraryAt(dialog->AddedShape()); });
    dialog->open();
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
    RequestPaint();
}

void CShapeDlg::OnDisplaySource()
{
    sourceView_.visible = true;
    PlaceSourceView();
    sourceView_.Render();
    resultView_.visible = false;
    RequestPaint();
}

void CShapeDlg::OnDisplayResult()
{
    resultView_.visible = true;
    PlaceResultView();
    resultView_.Render();
    sourceView_.visible = false;
    RequestPaint();
}

void CShapeDlg::OnOrientation(int horizontal)
{
    engine_.horizontal = horizontal;
    SetPreviewPending();
}

void CShapeDlg::OnTrackbar(int id)
{
    const auto* slider = controls_.As<QSlider>(id);
    if (slider == nullptr)
        return;
    if (id == IDC_ANGLE) {
        engine_.angle = slider->value();
        SetText(IDC_ANGLE_VALUE, QString::number(slider->value()));
        SetPreviewPending();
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
    // Composing is cheap: the views show the new colour at once, as Save
    // will write it.
    sourceView_.Recompose();
    resultView_.Recompose();
    if (!mainDoc_.result.empty())
        resultUnsaved_ = true;
    SetPreviewPending();
}

void CShapeDlg::OnFullSizeClicked()
{
    const bool fit = !IsChecked(IDC_FULL_SIZE);
    for (TPictureView* view : {&sourceView_, &resultView_}) {
        view->fit = fit;
        view->ResetPanning();
        view->Render();
    }
    RequestPaint();
}

void CShapeDlg::OnDownload()
{
    // The shapes a user makes or imports live there.
    OpenUserLibrary(prompts_, this, PathText(userLibraryFolder_));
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
    picker_.MarkCurrent(engine_.selected);
    SetPreviewPending();
}

void CShapeDlg::ReloadLibraryAt(const std::filesystem::path& file)
{
    LoadLibrary();
    int index = -1;
    for (size_t i = 0; i < engine_.shapes.size(); ++i) {
        const TShapeEntry& entry = engine_.shapes[i];
        std::error_code error;
        if (std::filesystem::equivalent(std::filesystem::path(entry.folder) / (entry.name + ".wshp"), file, error))
            index = static_cast<int>(i);
    }
    picker_.BuildThumbnails(engine_);
    MakeCurrent(index >= 0 ? index : engine_.selected);
}

void CShapeDlg::MakeCurrent(int index)
{
    // The library was read again: indexes (and a replaced file's contents)
    // may have changed under the spokes the engine keeps, so forget them.
    const int32_t previous = engine_.selected;
    engine_.selected = -1;
    engine_.previewSet.key = TSpokeSetKey{};
    engine_.fullSet.key = TSpokeSetKey{};
    if (engine_.SelectShape(index) != 1 && previous >= 0 && previous < static_cast<int>(engine_.shapes.size()))
        engine_.SelectShape(previous);
    picker_.MarkCurrent(engine_.selected);
    SetPreviewPending();
}
