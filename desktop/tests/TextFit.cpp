/*
 * Compares the size each descendant's text needs with the size its widget has, and returns a line
 * for each that falls short. Group boxes are judged by their title's width alone, labels and
 * buttons by width and height. Sizes are read as they stand, so the window's layout must be done
 * before the call.
 */
#include "TextFit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {

QString Shortfall(const QString& text, QSize needs, QSize has)
{
    return QStringLiteral("%1: needs %2 x %3, has %4 x %5")
        .arg(text)
        .arg(needs.width())
        .arg(needs.height())
        .arg(has.width())
        .arg(has.height());
}

// A wrapping label needs its height at its width; any other widget its size hint.
QSize Needs(const QWidget& widget)
{
    const auto* label = qobject_cast<const QLabel*>(&widget);
    if (label != nullptr && label->wordWrap())
        return {0, label->heightForWidth(label->width())};
    return widget.sizeHint();
}

QString TextOf(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    return {};
}

}  // namespace

QStringList CutTexts(const QWidget& window)
{
    QStringList cut;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto* box = qobject_cast<const QGroupBox*>(widget); box != nullptr && !box->title().isEmpty()) {
            // A title 90 wide with an average character of 7 needs 90 + 2 * 7 = 104.
            const int needs = box->fontMetrics().horizontalAdvance(box->title()) + 2 * box->fontMetrics().averageCharWidth();
            if (needs > box->width())
                cut << Shortfall(box->title(), {needs, 0}, box->size());
            continue;
        }
        const QString text = TextOf(*widget);
        if (text.isEmpty())
            continue;
        const QSize needs = Needs(*widget);
        if (needs.width() > widget->width() || needs.height() > widget->height())
            cut << Shortfall(text, needs, widget->size());
    }
    return cut;
}
