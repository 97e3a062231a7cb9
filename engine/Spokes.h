// Spokes: a spoke joins the points at one common arc-length fraction t of
// every assist polyline, from the first to the last. Each spoke has exactly
// N segments for N assist polylines; the last stays all zero (a zero-length
// entry at the origin) and every spoke carries it.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Status.h"
#include "shapefiles/Polyline.h"

// A spoke set that would hold more than this many bytes is refused: no sane
// shape comes near it at any picture size the product opens, and it bounds
// the memory and time a hostile shape can claim.
inline constexpr uint64_t kMaxSpokeSetBytes = uint64_t(256) << 20;

// Bytes one spoke of `assistCount` segments takes in a spoke set.
uint64_t SpokeBytes(size_t assistCount);

// How many spokes BuildSpokes appends for a first assist polyline of length
// l0 (the loop over t, then t = 1), counted without building any; 0 when the
// count would exceed `limit` or the loop over t would never end (a step too
// small to move t on).
uint64_t CountSpokes(float l0, uint64_t limit);

// Measures every polyline of `assist` in place and replaces `spokes` with
// the spokes for t = 0, step, 2 step, ... while t <= 1 (step = 0.5 / L0 in
// single precision, accumulated), then t = 1 once more. With no assist
// polylines succeeds and leaves `spokes` untouched. Fails, with `spokes`
// emptied and a reason for the user, when the set would exceed
// kMaxSpokeSetBytes or its loop would never end. Memory is claimed once,
// after the count is known; an allocation failure is the caller's to catch.
TStatus BuildSpokes(std::vector<TPolyline>& assist, std::vector<TPolyline>& spokes);

// Writes segments 0 to N - 2 of `spoke` for fraction t of the measured
// assist polylines. A failed lookup takes the previous point (the origin for
// the first polyline). `spoke` is given N segments if it has fewer.
void SampleSpoke(float t, const std::vector<TPolyline>& assist, TPolyline& spoke);
