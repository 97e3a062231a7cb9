/*
 * Keeps the painted pixels across size changes and asks the attached widget to repaint the
 * rectangles that change.
 */
#include "WindowSurface.h"

#include <QPainter>
#include <QWidget>

void TWindowSurface::Resize(int width, int height, QRgb face)
{
    if (width == image_.width() && height == image_.height())
        return;
    // A QImage with a zero side is null and cannot be painted on, hence at least 1 x 1.
    QImage resized(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    resized.fill(face);
    if (!image_.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
}

void TWindowSurface::FillRect(const TRect& rect, QRgb colour)
{
    if (image_.isNull())
        return;
    // Clipping keeps the raw row pointers inside the image; for a rectangle wholly outside, the
    // loop does not run.
    const QRect area = QRect(rect.left, rect.top, rect.Width(), rect.Height()).intersected(image_.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + area.left(), row + area.left() + area.width(), colour);
    }
    Touch(rect);
}

void TWindowSurface::Touch(const TRect& rect)
{
    if (widget_ != nullptr && !painting_)
        widget_->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}
