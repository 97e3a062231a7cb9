// Painting of the studio's main window: where the views sit, the paint
// sequence with the live preview, the shape mark, and dragging the views.
#include "ShapeDlg.h"

#include "ControlIds.h"
#include "engine/DeformRun.h"

#include <QCheckBox>

void CShapeDlg::PlaceSourceView()
{
    const TRect area = PictureArea();
    TRect r = area;
    if (IsChecked(IDC_SHOW_BOTH))
        r.right = area.left - 5 + area.Width() / 2;
    sourceView_.Attach(&surface_, r.left, r.top, r.Width(), r.Height(), &mainDoc_, TPictureView::kSource);
}

void CShapeDlg::PlaceResultView()
{
    const TRect area = PictureArea();
    TRect r = area;
    if (IsChecked(IDC_SHOW_BOTH))
        r.left = area.right - area.Width() / 2 + 5;
    resultView_.Attach(&surface_, r.left, r.top, r.Width(), r.Height(), &mainDoc_, TPictureView::kResult);
}

void CShapeDlg::PlacePreviewView()
{
    // The whole box: the working copy keeps the picture's proportions and
    // is shown centred in it, on grey.
    const TRect area = PreviewArea();
    previewView_.Attach(&surface_, area.left, area.top, area.Width(), area.Height(), &workDoc_,
                        TPictureView::kResult);
}

void CShapeDlg::PlaceBuiltinView()
{
    // Centred at full size, even when larger than the area.
    const TRect area = PictureArea();
    const int32_t w = builtinDoc_.width;
    const int32_t h = builtinDoc_.height;
    builtinView_.Attach(&surface_, area.left + (area.right - w - area.left) / 2,
                        area.top + (area.bottom - h - area.top) / 2, w, h, &builtinDoc_, TPictureView::kSource);
}

void CShapeDlg::FillArea(const TRect& area, QRgb colour)
{
    surface_.FillRect(area, colour);
}

QRgb CShapeDlg::SwatchRgb() const
{
    // The swatch colour is 0x00BBGGRR.
    return qRgb(static_cast<int>(swatchColour_ & 0xFF), static_cast<int>((swatchColour_ >> 8) & 0xFF),
                static_cast<int>((swatchColour_ >> 16) & 0xFF));
}

void CShapeDlg::OnPaint()
{
    if (isMinimized())
        return;
    paintPending_ = false;
    ++paintCount_;
    surface_.SetPainting(true);
    if (!firstPaintDone_) {
        firstPaintDone_ = true;
        FillArea(PictureArea(), kStockGrey);
    }
    if (builtinShown_) {
        builtinView_.Present();
    } else {
        sourceView_.Present();
        resultView_.Present();
    }
    FillArea(SwatchArea(), SwatchRgb());
    // The engine belongs to a running Apply; the preview waits for it.
    if (previewPending_ && !workDoc_.source.empty() && !applyRun_.Active())
        RunLivePreview();
    previewView_.Present();
    DrawShapeMark();
    surface_.SetPainting(false);
}

void CShapeDlg::RunLivePreview()
{
    previewPending_ = false;
    // A block left from a working copy of another size is never reused.
    workDoc_.AllocResult(workDoc_.width, workDoc_.height);
    RunDeformation(engine_, engine_.previewSet, workDoc_.width, workDoc_.height, workDoc_.source.data(),
                   workDoc_.result.data());
    if (engine_.previewSet.scaledAssist.empty())
        return;  // no shape: the preview keeps what it showed
    previewView_.Render();
    previewView_.Present();
}

void CShapeDlg::DrawShapeMark()
{
    if (engine_.selected < 0 || !picker_.HasImageList())
        return;
    const QImage mark = picker_.Thumbnail(engine_.selected);
    if (mark.isNull())
        return;
    const TRect area = ShapeMarkArea();
    QImage& window = surface_.Image();
    for (int row = 0; row < mark.height() && area.top + row < window.height(); ++row) {
        if (area.top + row < 0)
            continue;
        const QRgb* src = reinterpret_cast<const QRgb*>(mark.constScanLine(row));
        QRgb* dst = reinterpret_cast<QRgb*>(window.scanLine(area.top + row));
        for (int col = 0; col < mark.width(); ++col) {
            const int x = area.left + col;
            if (x >= 0 && x < window.width())
                dst[x] = src[col] | 0xFF000000u;
        }
    }
    surface_.Touch(area);
}

bool CShapeDlg::OnLeftPress(QPoint at)
{
    // A click on the window itself while the picker is open only closes it.
    if (picker_.IsVisible()) {
        picker_.Hide();
        return true;
    }
    const bool inside = at.x() >= kDragRect.left && at.x() < kDragRect.right && at.y() >= kDragRect.top &&
                        at.y() < kDragRect.bottom;
    if (inside) {
        sourceView_.DragStart(at.x(), at.y());
        resultView_.DragStart(at.x(), at.y());
    }
    return false;
}

void CShapeDlg::OnMouseMove(QPoint at)
{
    if (!sourceView_.dragging && !resultView_.dragging)
        return;
    sourceView_.DragMove(at.x(), at.y());
    resultView_.DragMove(at.x(), at.y());
    RequestPaint();
}

void CShapeDlg::OnLeftRelease()
{
    sourceView_.DragEnd();
    resultView_.DragEnd();
}

void CShapeDlg::LeaveBuiltinPicture()
{
    builtinView_.visible = false;
    builtinShown_ = false;
    if (IsChecked(IDC_SHOW_BOTH) || IsChecked(IDC_SHOW_SRC))
        sourceView_.visible = true;
    if (IsChecked(IDC_SHOW_BOTH) || IsChecked(IDC_SHOW_DST))
        resultView_.visible = true;
}
