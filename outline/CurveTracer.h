// The curve step of the batch run: the thin trace with its random starts
// first, the stroke trace when no start gives a faithful outline.
//
// The thin trace of a thin stroke is kept exactly (the same drawing and seeds
// give the same outline as they always have); a thick stroke, or a start the
// thin trace can never leave cleanly, falls to the stroke trace, which needs
// no luck. Call only for a drawing whose curve shape has no fault.
#pragma once

#include "CurveShape.h"
#include "DarknessMap.h"
#include "OutlineDoc.h"
#include "TraceRandom.h"

inline constexpr int kCurveAttempts = 51;

// True when the doc's edges hold the drawing's outline. Draws one start
// column per thin attempt, kCurveAttempts at most, as the thin trace always
// has; a start already tried is not traced again.
bool TraceDrawingCurve(TOutlineDoc& doc, const TDarknessMap& map, const TCurveShape& shape, TTraceRandom& random);

// The thin trace's outline is only taken when its start is on the curve
// itself (not the red dot) and every vertex lies on the stroke or next to it:
// a flood that slipped round both ways leaves vertices between the strokes.
bool ThinTraceFaithful(const TOutlineDoc& doc, const TCurveShape& shape, TPixelPos start);
