// Template coordinates are dialog units of the 9-point "宋体" font: a
// character cell of 6 by 12 pixels at 96 dpi, so one unit is a quarter of
// the cell's width across and an eighth of its height down, rounded the way
// the template loader rounds (halves away from zero).
#pragma once

#include <QRect>
#include <QSize>

inline constexpr int kDialogFontPixels = 12;

constexpr int DluToPixelsX(int units) { return (units * 6 + (units >= 0 ? 2 : -2)) / 4; }
constexpr int DluToPixelsY(int units) { return (units * 12 + (units >= 0 ? 4 : -4)) / 8; }

constexpr QSize DluSize(int width, int height) { return {DluToPixelsX(width), DluToPixelsY(height)}; }

constexpr QRect DluRect(int x, int y, int width, int height)
{
    return {DluToPixelsX(x), DluToPixelsY(y), DluToPixelsX(width), DluToPixelsY(height)};
}
