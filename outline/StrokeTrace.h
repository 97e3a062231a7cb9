// Tracing a closed curve of any stroke width along the middle of the stroke.
//
// The flood of the thin trace leaves its start upward and relies on the few
// blocked pixels round the start to stop it from running the other way; a
// stroke wider than about three pixels slips past them. Here the whole width
// of the stroke is cut across at the start instead: a row's run of stroke
// from the outside of the curve to its inside. The flood leaves the cut
// upward, runs once round the curve and stops at the blocked pixels under
// the cut, and each wave lies across the stroke, so its weighted centre lies
// on the middle of the stroke whatever its width.
#pragma once

#include "CurveShape.h"
#include "DarknessMap.h"
#include "OutlineDoc.h"

#include <optional>

struct TStrokeCut {
    int32_t row = 0;
    int32_t first = 0;  // columns of the run, both included
    int32_t last = 0;
};

// The shortest run of stroke, in any row, with the outside of the curve at
// one end and its inside at the other; the topmost of equals. None for a
// shape with a fault.
std::optional<TStrokeCut> FindStrokeCut(const TCurveShape& shape);

// Traces the curve of a drawing whose shape has no fault and builds the doc's
// edges from the layer centres, thinned as the thin trace thins them. False
// when a wave does not fit in 40 pixels, the flood does not come back round
// to the cut, or the outline crosses itself. Needs no random start: every
// call gives the same outline.
bool TraceStroke(TOutlineDoc& doc, const TDarknessMap& map, const TCurveShape& shape);
