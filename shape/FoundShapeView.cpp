/*
 * Draws a picture with the outline, holes and centre found in it, and lets the mouse and the arrow
 * keys move the centre. Show replaces picture, input size and shape together, and the geometry
 * stays in input coordinates. Scale and Origin are worked out afresh from the widget's size, and
 * ToWidget and ToInput both use them, so drawing and clicks agree after a resize. Mouse and keys
 * end in MoveCentre, which alone emits centreMoved.
 */
#include "FoundShapeView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double kMargin = 6.0;  // widget points round the picture
constexpr double kCentreRadius = 5.0;

// Light squares under the picture, so its transparent part shows as such.
QBrush CheckerBrush()
{
    // Two squares a side make the tile repeat without a seam: (8, 0) falls in a darker square, (8,
    // 8) in a light one again.
    constexpr int kSquare = 8;
    QImage tile(2 * kSquare, 2 * kSquare, QImage::Format_RGB32);
    tile.fill(QColor(250, 250, 250));
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            if ((x / kSquare + y / kSquare) % 2 == 1)
                tile.setPixel(x, y, qRgb(222, 222, 222));
    return QBrush(tile);
}

}  // namespace

TFoundShapeView::TFoundShapeView(QWidget* parent) : QWidget(parent)
{
    // Arrow keys reach the widget only while it has focus, which it can take by Tab as well as by
    // click.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The centre starts again from the shape's own, so a place the user chose is lost, and centreMoved
// is not emitted. A null shape shows the picture alone. The picture is stretched over inputSize
// when painted, so its own pixel size may differ.
void TFoundShapeView::Show(QImage picture, QSizeF inputSize, std::shared_ptr<const TFoundShape> found)
{
    picture_ = std::move(picture);
    inputSize_ = inputSize;
    found_ = std::move(found);
    centre_ = found_ ? found_->centre : TVec2{};
    update();
}

void TFoundShapeView::Clear()
{
    Show({}, {}, nullptr);
}

// Only the outer outline is tested, so a place inside a hole is accepted. A refused place changes
// nothing and sends no signal.
bool TFoundShapeView::MoveCentre(TVec2 at)
{
    if (!found_ || !PointInPolygon(found_->outer, at))
        return false;
    centre_ = at;
    update();
    emit centreMoved();
    return true;
}

double TFoundShapeView::Scale() const
{
    // There is nothing to fit yet; 1.0 avoids dividing by an empty size here and keeps the scale
    // usable as a divisor in ToInput.
    if (inputSize_.isEmpty())
        return 1.0;
    // The floor of 1.0 keeps the scale above zero when the widget is smaller than its margins.
    const double w = std::max(1.0, width() - 2.0 * kMargin);
    const double h = std::max(1.0, height() - 2.0 * kMargin);
    // The smaller ratio fits both sides without distortion: a widget of 412 x 212 with an input of
    // 200 x 200 gives min(2, 1) = 1.
    return std::min(w / inputSize_.width(), h / inputSize_.height());
}

// Centres the scaled picture, so the side with room to spare gets more than the margin: 412 x 212
// with 200 x 200 at scale 1 starts at (106, 6).
QPointF TFoundShapeView::Origin() const
{
    const double scale = Scale();
    return {(width() - inputSize_.width() * scale) / 2.0, (height() - inputSize_.height() * scale) / 2.0};
}

QPointF TFoundShapeView::ToWidget(TVec2 input) const
{
    // Input pixel centres sit on whole numbers: the picture starts at -0.5.
    const double scale = Scale();
    return Origin() + QPointF((input.x + 0.5) * scale, (input.y + 0.5) * scale);
}

// The exact inverse of ToWidget; the half pixel must change in both together, or a click would set
// the centre beside the pointer.
TVec2 TFoundShapeView::ToInput(QPointF point) const
{
    const double scale = Scale();
    const QPointF from = point - Origin();
    return {from.x() / scale - 0.5, from.y() / scale - 0.5};
}

void TFoundShapeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    if (inputSize_.isEmpty())
        return;
    const QRectF place(Origin(), inputSize_ * Scale());
    painter.fillRect(place, CheckerBrush());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, picture_);
    if (!found_)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    DrawPolygon(painter, found_->outer, QColor(0, 150, 255), Qt::SolidLine);
    for (const TPolygon& hole : found_->holes)
        DrawPolygon(painter, hole, QColor(255, 140, 0), Qt::DashLine);
    DrawCentre(painter);
}

void TFoundShapeView::DrawPolygon(QPainter& painter, const TPolygon& polygon, const QColor& colour,
                                  Qt::PenStyle style) const
{
    QPolygonF shown;
    shown.reserve(static_cast<qsizetype>(polygon.size()));
    for (TVec2 p : polygon)
        shown << ToWidget(p);
    // A light edge under the line keeps it visible on dark pictures and light ones.
    painter.setPen(QPen(Qt::white, 4.0));
    // The white pen is 4 wide and the coloured one 2, which leaves 1 on either side; on dashed
    // holes the white also fills the gaps.
    painter.drawPolygon(shown);
    painter.setPen(QPen(colour, 2.0, style));
    painter.drawPolygon(shown);
}

void TFoundShapeView::DrawCentre(QPainter& painter) const
{
    const QPointF at = ToWidget(centre_);
    painter.setPen(QPen(Qt::white, 2.0));
    painter.setBrush(QColor(230, 0, 0));
    painter.drawEllipse(at, kCentreRadius, kCentreRadius);
    painter.setPen(QPen(Qt::black, 1.0));
    // With the brush still set, the larger ring would be filled and cover the dot's white edge.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, kCentreRadius + 1.5, kCentreRadius + 1.5);
}

void TFoundShapeView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    MoveCentre(ToInput(event->position()));
}

// Tests buttons() because a move event reports no single button of its own.
void TFoundShapeView::mouseMoveEvent(QMouseEvent* event)
{
    // Past the outline the centre waits at the last place inside it.
    if (event->buttons() & Qt::LeftButton)
        MoveCentre(ToInput(event->position()));
}

// The step is divided by the scale to turn screen points into input units: at scale 0.5 one press
// moves the centre by 2 input pixels. Arrow keys are accepted even with no shape or a refused
// move, so they do not pass on to the parent.
void TFoundShapeView::keyPressEvent(QKeyEvent* event)
{
    // One screen point a press, ten with Shift.
    const double step = ((event->modifiers() & Qt::ShiftModifier) ? 10.0 : 1.0) / Scale();
    TVec2 by;
    switch (event->key()) {
    case Qt::Key_Left: by = {-step, 0.0}; break;
    case Qt::Key_Right: by = {step, 0.0}; break;
    case Qt::Key_Up: by = {0.0, -step}; break;
    case Qt::Key_Down: by = {0.0, step}; break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (found_)
        MoveCentre(centre_ + by);
    event->accept();
}
