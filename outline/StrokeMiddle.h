// The region a hand-drawn closed line stands for, up to the middle of its
// stroke. Across the stroke the field runs from 0 on the outer side to 1 on
// the inner side (the distance to the outside over the sum of the distances
// to the outside and to the inside), so its level 0.5 lies half way across
// the stroke, whatever its width, and bars or blobs inside count as inside.
#pragma once

#include "Grid.h"
#include "MaskComponents.h"

// A field over part of the working grid.
struct TFieldPatch {
    int32_t left = 0, top = 0;
    TField field;
};

// The middle-of-stroke field of part `label` of `parts`: 0 outside the line,
// 1 in what it encloses (holes and everything in them).
TFieldPatch StrokeMiddleField(const TComponents& parts, int32_t label);

// Part `label` as a filled region, its edge softened by a blur.
TFieldPatch FilledPartField(const TComponents& parts, int32_t label);

// The two ends of a line that does not close: the pixels of the part
// farthest apart along the line (grid samples).
struct TLineEnds {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
TLineEnds FindLineEnds(const TComponents& parts, int32_t label);
