/*
 * Shows the shared window surface on screen and passes mouse and size events to handlers, any of
 * which may be unset. The surface is held by reference, so it must outlive this widget.
 */
#include "StudioClient.h"

#include "WindowSurface.h"

#include <QMouseEvent>
#include <QPainter>

TStudioClient::TStudioClient(TWindowSurface& surface, QWidget* parent)
    : QWidget(parent), surface_(surface)
{
    // The surface covers every pixel: nothing underneath needs drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TStudioClient::paintEvent(QPaintEvent* event)
{
    // Source mode copies the pixels without blending. The same rectangle serves as target and
    // source, so widget and surface share one coordinate system and only the part to be repainted
    // is copied.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(event->rect(), surface_.Image(), event->rect());
}

void TStudioClient::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Accepted either way: the window keeps the mouse until the release.
    if (handlers_.leftPress)
        handlers_.leftPress(event->position().toPoint());
    event->accept();
}

void TStudioClient::mouseMoveEvent(QMouseEvent* event)
{
    if (handlers_.move)
        handlers_.move(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TStudioClient::mouseReleaseEvent(QMouseEvent* event)
{
    // Other buttons neither start nor end a drag here.
    if (event->button() == Qt::LeftButton && handlers_.leftRelease)
        handlers_.leftRelease();
    QWidget::mouseReleaseEvent(event);
}

void TStudioClient::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (handlers_.resized)
        handlers_.resized();
}
