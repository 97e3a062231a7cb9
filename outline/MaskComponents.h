// Connected parts of a mask: every pixel gets the number of its part, and
// each part its size and box. Marks join by their eight neighbours; the
// ground between them by four, so a diagonal line of ink closes it off.
#pragma once

#include "Grid.h"

#include <cstdint>
#include <vector>

struct TComponent {
    int64_t area = 0;  // pixels
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // box, all included
    int32_t firstX = 0, firstY = 0;  // first pixel in reading order
    double sumX = 0.0, sumY = 0.0;
    bool touchesBorder = false;

    int32_t boxWidth() const { return right - left + 1; }
    int32_t boxHeight() const { return bottom - top + 1; }
    int32_t longerSide() const { return boxWidth() > boxHeight() ? boxWidth() : boxHeight(); }
    double middleX() const { return area > 0 ? sumX / double(area) : 0.0; }
    double middleY() const { return area > 0 ? sumY / double(area) : 0.0; }
};

struct TComponents {
    TGrid<int32_t> labels;  // -1 where the mask does not hold `value`
    std::vector<TComponent> parts;
};

// Parts of the marked pixels (mask not 0), or with `marks` false of the
// unmarked ones, joined by eight neighbours or by four.
TComponents LabelComponents(const TMask& mask, bool eightNeighbours, bool marks = true);
