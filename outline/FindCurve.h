// Tracing the closed curve of a drawing into the outline document.
#pragma once

#include "OutlineDoc.h"
#include "Pixels32.h"
#include "TraceRandom.h"

#include <cstddef>

// One attempt: picks a random first column, floods the curve from the start
// pixel found there, turns each flood wave into its weighted centre, thins
// those points and builds the doc's edges. True when the doc's edges hold the
// closed outline. False when no start is found, a wave spreads over more than
// 40 pixels ("find curve failed.!" on standard error), fewer than 100 ink
// pixels are reached, or the outline crosses itself. A later attempt, with
// another first column, may succeed.
bool FindCurve(TOutlineDoc& doc, const TPixels32View& pixels, TTraceRandom& random);

inline constexpr int32_t kMaxWaveSpan = 40;
inline constexpr size_t kMinCurvePixels = 100;
