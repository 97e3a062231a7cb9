// Locating the red centre dot of a drawing.
#pragma once

#include "OutlineDoc.h"
#include "imaging/Pixels32.h"
#include "TraceRandom.h"

enum class TCentreError {
    None = 0,
    NoRedDot = 1,   // no pure red pixel in the drawing
    NotInside = 2,  // the dot's centre is on a vertex, on an edge or outside
};

// Floods the 8-connected pure red blob holding the topmost, then leftmost,
// pure red pixel, stores its weighted centre (weight = red / 255) in the doc,
// and tests it against the doc's current outline. Call after a successful
// FindCurve on the same drawing. The centre is stored even when the inside
// test fails.
bool FindCentre(TOutlineDoc& doc, const TPixels32View& pixels, TTraceRandom& random,
                TCentreError& error);
