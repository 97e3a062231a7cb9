// The pixels of the studio's client area as the window paints them itself
// (opaque RGB32: like a screen, the window ignores alpha).
// Fills and view copies land here and stay until something overwrites them,
// as on a window whose background is never erased; the client widget shows
// the surface on every paint and draws the controls on top.
#pragma once

#include "AnchorLayout.h"

#include <QImage>
#include <QRgb>

class QWidget;

// The grey of the stock brush with which empty picture areas are filled.
inline constexpr QRgb kStockGrey = 0xFF808080u;

class TWindowSurface {
public:
    // The widget that shows the surface; asked to repaint what changed.
    void SetWidget(QWidget* widget) { widget_ = widget; }

    // New size; what was painted stays at the top left, the rest shows `face`.
    void Resize(int width, int height, QRgb face);

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    void FillRect(const TRect& rect, QRgb colour);

    // The rectangle changed: show it on the next paint. Ignored while the
    // widget paints, so a paint never schedules another one.
    void Touch(const TRect& rect);

    void SetPainting(bool painting) { painting_ = painting; }

private:
    QImage image_;
    QWidget* widget_ = nullptr;
    bool painting_ = false;
};
