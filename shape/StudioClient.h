// The client area of the studio window (everything below the menu bar):
// shows the window surface and hands its mouse and size events to the
// window.
#pragma once

#include <QWidget>

#include <functional>

class TWindowSurface;

class TStudioClient : public QWidget {
    Q_OBJECT
public:
    struct THandlers {
        std::function<bool(QPoint)> leftPress;  // true: consumed (no drag starts)
        std::function<void(QPoint)> move;
        std::function<void()> leftRelease;
        std::function<void()> resized;
    };

    TStudioClient(TWindowSurface& surface, QWidget* parent);

    void SetHandlers(THandlers handlers) { handlers_ = std::move(handlers); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TWindowSurface& surface_;
    THandlers handlers_;
};
