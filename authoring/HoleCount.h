// Counts the pixels inside a shape's outline that no sample of the engine
// reaches (holes, which the engine can only fill from their neighbours),
// for a square picture of one size turned by one angle: the sweep's samples
// and then the supplementary ones (engine/SupplementarySamples.h), so a hole
// lies between neighbouring spokes, where a plan can close it.
//
// Only where the samples land matters, so the mapping is simulated without
// reading or writing any picture: the engine's own ray angles, spoke choice,
// arc-length lookups, rounding of the destination and pixels inside, in its
// single precision and order. A spoke gives the same samples whichever ray
// takes it, so each spoke is walked once.
#pragma once

#include "PlaneGeometry.h"
#include "imaging/Status.h"
#include "shapefiles/Polyline.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct THoleCount {
    size_t inside = 0;  // pixels whose centre lies inside the outline (outside its holes)
    size_t holes = 0;   // of those, pixels no sample reaches
    TVec2 worst;        // design units: the hole with the most holes near it
    size_t worstCluster = 0;    // holes within two pixels of that one, itself included
    double longestSpoke = 0.0;  // design units
    size_t spokesUnused = 0;    // spokes no ray takes: there are more spokes than rays
    double deepestHole = 0.0;   // pixels of this size: the largest distance of a hole from the outline
};

// `spokes` are the engine's spokes for a `size` by `size` picture, `shape`
// the shape's outline, holes and centre (design units). `angle` in whole
// degrees as the engine takes it. Throws std::bad_alloc when memory runs out.
THoleCount CountHoles(const std::vector<TPolyline>& spokes, const TShapeEntry& shape, int size, int angle);

// The same for the shape in `bytes` (a .wshp), its spokes built by the
// engine. Fails when the shape does not read back.
TStatus CountShapeHoles(std::span<const uint8_t> bytes, int size, int angle, THoleCount& count);
