// The picture a shape is being made from, with the outline found in it, its
// holes and the centre drawn over it. The user moves the centre with the
// mouse (a press or a drag) or the arrow keys; it never leaves the outer
// outline. Everything is kept in the input's pixels (MakeShape.h) and fitted
// into the widget, proportions kept.
#pragma once

#include "authoring/MakeShape.h"

#include <QImage>
#include <QWidget>

#include <memory>

class TFoundShapeView : public QWidget {
    Q_OBJECT
public:
    explicit TFoundShapeView(QWidget* parent = nullptr);

    // `picture` shows the input, `inputSize` wide and high in input pixels;
    // `found` gives the outline and the centre to start from, or nothing
    // (a refusal) to show the picture alone.
    void Show(QImage picture, QSizeF inputSize, std::shared_ptr<const TFoundShape> found);
    void Clear();

    bool HasOutline() const { return found_ != nullptr; }
    TVec2 Centre() const { return centre_; }
    // Moves the centre to `at` (input pixels) when it lies inside the outer
    // outline; false, and the centre stays, when it does not.
    bool MoveCentre(TVec2 at);

    // Between input pixels and the widget's points.
    QPointF ToWidget(TVec2 input) const;
    TVec2 ToInput(QPointF point) const;

    QSize sizeHint() const override { return {420, 320}; }
    QSize minimumSizeHint() const override { return {200, 150}; }

signals:
    // The centre was moved (not set anew by Show).
    void centreMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Widget points per input pixel, and where input (-0.5, -0.5), the
    // picture's top-left corner, lands.
    double Scale() const;
    QPointF Origin() const;
    void DrawPolygon(QPainter& painter, const TPolygon& polygon, const QColor& colour, Qt::PenStyle style) const;
    void DrawCentre(QPainter& painter) const;

    QImage picture_;
    QSizeF inputSize_;
    std::shared_ptr<const TFoundShape> found_;
    TVec2 centre_;
};
