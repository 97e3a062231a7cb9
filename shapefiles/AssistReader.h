// The assist reader: the stored polylines of a .wshp shape.
//
// Shape files are untrusted. On failure the output list is left exactly as
// it was and the status carries a one-line reason. Each stored polyline of
// k >= 2 points becomes k segments, the last closing the ring; one of 0 or
// 1 point becomes an entry without segments. Headers and engine fields of
// the entries are zero.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "imaging/Status.h"
#include "Polyline.h"

TStatus ReadAssistPolylines(std::span<const uint8_t> bytes, std::vector<TPolyline>& polylines);
TStatus ReadAssistPolylinesFile(const std::filesystem::path& path, std::vector<TPolyline>& polylines);

// The decoded points of every stored polyline, in file order, before any
// segment is formed.
TStatus ReadAssistPoints(std::span<const uint8_t> bytes, std::vector<std::vector<TPointF>>& rings);

// The segments a stored ring of points becomes (see above).
TPolyline RingToPolyline(const std::vector<TPointF>& ring);
