/*
 * Blends one picture of a document over the background colour into a bitmap of the view's own, and
 * later copies that bitmap to the window. Attach comes first, since it sets the rectangle and
 * makes the bitmap; Render or Recompose then fills the bitmap, and Present puts it on the window
 * surface. Dragging changes nothing but the panning offset, which Present applies while copying,
 * so a pan needs a new Present but no new blend. The back buffer is shared between views, and
 * Present refills its own rectangle there before use.
 */
#include "PictureView.h"

#include "imaging/BackgroundColour.h"
#include "imaging/Blend.h"
#include "imaging/PictureDoc.h"
#include "WindowSurface.h"

#include <algorithm>
#include <cstring>

namespace {

// The pictures of a document a view shows.
const TPixelBlock& FullPicture(const TPictureDoc& doc, int which)
{
    return which == TPictureView::kSource ? doc.source : doc.result;
}

// Filled by MakePreview during Compose, so it can be empty or of an older size before that.
const TPixelBlock& ReducedPicture(const TPictureDoc& doc, int which)
{
    return which == TPictureView::kSource ? doc.sourcePreview : doc.resultPreview;
}

// qRgba packs the channels as 0xAARRGGBB, the pixel layout of the Format_ARGB32 bitmap written in
// Compose.
QRgb AsRgb(const TBgra32& p)
{
    return qRgba(p.r, p.g, p.b, p.a);
}

// Copies a w x h block between two images of the same format, clipped to
// both, so no copy ever reaches outside either image.
void CopyBlock(const QImage& from, int fromX, int fromY, QImage& to, int toX, int toY, int w, int h, bool opaque)
{
    // A negative start on one side moves the other side along. With toX = -5 and w = 100, the copy
    // becomes 95 wide, starts 5 columns later in the source and lands at column 0.
    if (fromX < 0) { w += fromX; toX -= fromX; fromX = 0; }
    if (fromY < 0) { h += fromY; toY -= fromY; fromY = 0; }
    if (toX < 0) { w += toX; fromX -= toX; toX = 0; }
    if (toY < 0) { h += toY; fromY -= toY; toY = 0; }
    w = std::min({w, from.width() - fromX, to.width() - toX});
    h = std::min({h, from.height() - fromY, to.height() - toY});
    // Clipping can leave a zero or negative size when the block lies wholly outside an image.
    if (w <= 0 || h <= 0)
        return;
    for (int row = 0; row < h; ++row) {
        const QRgb* src = reinterpret_cast<const QRgb*>(from.constScanLine(fromY + row)) + fromX;
        QRgb* dst = reinterpret_cast<QRgb*>(to.scanLine(toY + row)) + toX;
        if (opaque) {
            // The window shows no alpha.
            for (int col = 0; col < w; ++col)
                dst[col] = src[col] | 0xFF000000u;
        } else {
            std::memcpy(dst, src, static_cast<size_t>(w) * sizeof(QRgb));
        }
    }
}

void FillBlock(QImage& image, QRect area, QRgb colour)
{
    // QRect's bottom() is the last row inside, hence the <= below; an empty intersection has
    // bottom() above top(), so the loop doesn't run.
    area = area.intersected(image.rect());
    for (int row = area.top(); row <= area.bottom(); ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        std::fill(line + area.left(), line + area.left() + area.width(), colour);
    }
}

}  // namespace

// A view can be attached again: the bitmap is kept from the first time, and fit, visible and the
// drag state stay as they were.
int TPictureView::Attach(TWindowSurface* targetWindow, int32_t left, int32_t top, int32_t width, int32_t height,
                         TPictureDoc* doc, int whichPicture)
{
    window = targetWindow;
    x = left;
    y = top;
    viewWidth = width;
    viewHeight = height;
    document = doc;
    which = whichPicture;
    ResetPanning();
    if (!created)
        CreateBitmap();
    return 1;
}

void TPictureView::CreateBitmap()
{
    // At least 1 x 1, because a QImage of zero size is null and has no rows to write.
    bitmapWidth = std::max(shared_.screen.width, 1);
    bitmapHeight = std::max(shared_.screen.height, 1);
    bitmap = QImage(bitmapWidth, bitmapHeight, QImage::Format_ARGB32);
    bitmap.fill(kStockGrey);
    created = true;
    if (shared_.backBuffer.isNull())
        shared_.backBuffer = QImage(bitmapWidth, bitmapHeight, QImage::Format_ARGB32);
}

bool TPictureView::HasPicture() const
{
    return document != nullptr && !FullPicture(*document, which).empty();
}

// Makes the reduced copy of a fit view anew, which is needed when the picture's pixels changed but
// its size didn't.
void TPictureView::Render()
{
    Compose(false);
}

void TPictureView::Recompose()
{
    Compose(true);
}

// Each early return leaves the bitmap with its former pixels.
void TPictureView::Compose(bool reuseReduced)
{
    if (document == nullptr || !document->loaded || !HasPicture() || !created)
        return;

    const int32_t pw = document->width;
    const int32_t ph = document->height;
    int32_t w = pw;
    int32_t h = ph;
    const TPixelBlock* picture = &FullPicture(*document, which);
    if (fit) {
        if (viewWidth <= 0 || viewHeight <= 0)
            return;  // a window too small to hold the view
        // Quotients in single precision, the reduced size in double: these
        // decide which pixels the view shows.
        const float sx = static_cast<float>(pw) / static_cast<float>(viewWidth);
        // The tighter side decides. A 4000 x 3000 picture in an 800 x 500 view gives sx = 5, sy =
        // 6, so s = 6 and the reduced size is 666 x 500.
        const float sy = static_cast<float>(ph) / static_cast<float>(viewHeight);
        const float s = std::max(sx, sy);
        // With s at or below 1 the picture already fits and keeps its size; a fit view doesn't
        // enlarge.
        if (s > 1.0f) {
            w = static_cast<int32_t>(static_cast<double>(pw) / static_cast<double>(s));
            h = static_cast<int32_t>(static_cast<double>(ph) / static_cast<double>(s));
        }
        picture = &ReducedPicture(*document, which);
        if (!reuseReduced || picture->width() != w || picture->height() != h)
            document->MakePreview(w, h, which == kSource ? 1 : 0);
    }
    // Also catches a reduced copy that MakePreview didn't deliver in the wanted size; the loop
    // below relies on w and h.
    if (picture->empty() || picture->width() != w || picture->height() != h)
        return;

    const int32_t n = std::min(bitmapWidth, w);
    const int32_t m = std::min(bitmapHeight, h);
    const TBgra32 background = BackgroundPixel();
    // The block's rows run bottom-up: with h = 500, display row 0 reads row 499.
    for (int32_t i = 0; i < m; ++i) {
        // Display row i is the picture's i-th row from the top.
        const TBgra32* src = picture->row(h - 1 - i);
        QRgb* dst = reinterpret_cast<QRgb*>(bitmap.scanLine(i));
        for (int32_t j = 0; j < n; ++j)
            dst[j] = AsRgb(BlendPixel(src[j], background));
    }
}

// Reads the document without a null check, so Present tests that first.
TSize TPictureView::PresentedSize() const
{
    if (fit) {
        const TPixelBlock& reduced = ReducedPicture(*document, which);
        return TSize{reduced.width(), reduced.height()};
    }
    return TSize{document->width, document->height};
}

void TPictureView::Present()
{
    if (!visible || document == nullptr || window == nullptr || !created)
        return;
    const TSize picture = PresentedSize();
    // A smaller picture is centred: 666 wide in a view of 800 gives ox = 67. A larger one starts
    // at 0 and is cut to the view.
    const int32_t ox = viewWidth > picture.width ? (viewWidth - picture.width) / 2 : 0;
    const int32_t oy = viewHeight > picture.height ? (viewHeight - picture.height) / 2 : 0;
    const int32_t bw = std::min(picture.width, viewWidth);
    const int32_t bh = std::min(picture.height, viewHeight);

    QImage& back = shared_.backBuffer;
    // A window larger than the screen (a small or virtual screen) would
    // lose every view beyond the screen's size: grow once to the window.
    const QImage& surface = window->Image();
    // The new buffer loses the old contents, which does no harm: this view's rectangle is filled
    // next.
    if (back.width() < surface.width() || back.height() < surface.height())
        back = QImage(std::max(back.width(), surface.width()), std::max(back.height(), surface.height()),
                      QImage::Format_ARGB32);
    FillBlock(back, QRect(x, y, viewWidth, viewHeight), kStockGrey);
    if (HasPicture())
        CopyBlock(bitmap, -panX, -panY, back, x + ox, y + oy, bw, bh, false);
    CopyBlock(back, x, y, window->Image(), x, y, viewWidth, viewHeight, true);
    window->Touch(TRect{x, y, x + viewWidth, y + viewHeight});
}

void TPictureView::DragStart(int32_t atX, int32_t atY)
{
    lastX = atX;
    lastY = atY;
    dragging = true;
}

void TPictureView::DragMove(int32_t atX, int32_t atY)
{
    if (!dragging)
        return;
    const int32_t dx = atX - lastX;
    const int32_t dy = atY - lastY;
    // Updated even when the view can't pan, so a later move measures from the last pointer
    // position and doesn't jump.
    lastX = atX;
    lastY = atY;
    if (fit || document == nullptr)
        return;
    // The picture may be pulled until its far edge meets the view's, never
    // past its own top-left corner.
    auto pan = [](int32_t current, int32_t delta, int32_t view, int32_t picture) {
        if (picture <= view)
            return 0;
        // A 1000 wide picture in a view of 800 may pan from -200 to 0: from -150, a move of -100
        // stops at -200 and one of +200 stops at 0.
        const int32_t moved = std::max(current + delta, view - picture);
        return moved > 0 ? 0 : moved;
    };
    panX = pan(panX, dx, viewWidth, document->width);
    panY = pan(panY, dy, viewHeight, document->height);
}
