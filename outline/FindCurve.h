// Tracing the closed curve of a drawing into the outline document.
#pragma once

#include "CurveStart.h"
#include "DarknessMap.h"
#include "OutlineDoc.h"
#include "imaging/Pixels32.h"
#include "TraceNode.h"
#include "TraceRandom.h"

#include <cstddef>
#include <span>
#include <vector>

// One attempt: picks a random first column, floods the curve from the start
// pixel found there, turns each flood wave into its weighted centre, thins
// those points and builds the doc's edges. True when the doc's edges hold the
// closed outline. False when no start is found, a wave spreads over more than
// 40 pixels (debug line "find curve failed.!"), fewer than 100 ink pixels are
// reached, or the outline crosses itself. A later attempt, with another first
// column, may succeed. Thin strokes only: a stroke wider than about three
// pixels lets the flood slip round the start both ways.
bool FindCurve(TOutlineDoc& doc, const TPixels32View& pixels, TTraceRandom& random);

// The same attempt from a start already found in the map.
bool FindCurveFrom(TOutlineDoc& doc, const TDarknessMap& map, TPixelPos start);

// One weighted centre per depth, in depth order; nodes come in depth order.
std::vector<TOutlinePoint> LayerCentres(const std::vector<TTraceNode>& nodes);

// A stroke that touches itself, or one thick enough to slip round the start,
// sends the flood both ways round; the two fronts then lie far apart.
bool WaveFits(std::span<const TTraceNode> wave);

inline constexpr int32_t kMaxWaveSpan = 40;
inline constexpr size_t kMinCurvePixels = 100;
