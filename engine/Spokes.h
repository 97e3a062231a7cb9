// Spokes: a spoke joins the points at one common arc-length fraction t of
// every assist polyline, from the first to the last. Each spoke has exactly
// N segments for N assist polylines; the last stays all zero (a zero-length
// entry at the origin) and every spoke carries it.
#pragma once

#include <cstdint>
#include <vector>

#include "Polyline.h"

// A spoke set holding more spoke segments than this is refused: no sane
// shape comes near it, and it bounds the memory a hostile shape can claim.
inline constexpr uint64_t kMaxSpokeSegments = uint64_t(1) << 25;

// Measures every polyline of `assist` in place and replaces `spokes` with
// the spokes for t = 0, step, 2 step, ... while t <= 1 (step = 0.5 / L0 in
// single precision, accumulated), then t = 1 once more. With no assist
// polylines returns true and leaves `spokes` untouched. Returns false, with
// `spokes` emptied, when the set would exceed kMaxSpokeSegments.
bool BuildSpokes(std::vector<TPolyline>& assist, std::vector<TPolyline>& spokes);

// Writes segments 0 to N - 2 of `spoke` for fraction t of the measured
// assist polylines. A failed lookup takes the previous point (the origin for
// the first polyline). `spoke` is given N segments if it has fewer.
void SampleSpoke(float t, const std::vector<TPolyline>& assist, TPolyline& spoke);
