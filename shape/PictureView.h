// A picture view: shows one picture of a TPictureDoc (its source or its
// result) in a rectangle of the studio window.
//
// Render composes the picture over the process-wide background colour into
// the view's own screen-sized bitmap; Present copies the bitmap, centred in
// the view's rectangle and shifted by the panning offset, through the shared
// back buffer onto the window surface. The view owns its bitmap; the
// document, the window surface and the back buffer are borrowed.
#pragma once

#include "AnchorLayout.h"

#include <QImage>

class TPictureDoc;
class TWindowSurface;

// The one back buffer every view copies through, and the screen size the
// view bitmaps take when they are made.
struct TViewShared {
    TSize screen;
    QImage backBuffer;  // made with the first view bitmap
};

class TPictureView {
public:
    enum EWhich { kSource = 0, kResult = 1 };

    explicit TPictureView(TViewShared& shared) : shared_(shared) {}

    // Sets the window, rectangle, document and which picture; resets the
    // panning; makes the bitmap when the view has none yet. Returns 1.
    int Attach(TWindowSurface* window, int32_t x, int32_t y, int32_t width, int32_t height,
               TPictureDoc* document, int which);

    void Render();
    // Render again over a new background colour: the reduced copy of a fit
    // view is reused when it has the size Render would make, so only the
    // blend runs.
    void Recompose();
    void Present();

    void DragStart(int32_t x, int32_t y);
    void DragMove(int32_t x, int32_t y);
    void DragEnd() { dragging = false; }

    void ResetPanning() { panX = panY = 0; }

    // Fields, in the order of the view record.
    bool created = false;
    QImage bitmap;  // display rows top-down
    int32_t bitmapWidth = 0;
    int32_t bitmapHeight = 0;
    TWindowSurface* window = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t panX = 0;  // always <= 0
    int32_t panY = 0;
    TPictureDoc* document = nullptr;
    int which = kSource;
    bool dragging = false;
    int32_t lastX = 0;
    int32_t lastY = 0;
    bool fit = false;
    bool visible = true;

private:
    void CreateBitmap();
    void Compose(bool reuseReduced);
    bool HasPicture() const;
    TSize PresentedSize() const;

    TViewShared& shared_;
};
