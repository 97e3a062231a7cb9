// Inputs shared by the benchmarks: a photograph-like picture and a circle
// shape with concentric assist rings, both generated the same way every run.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/DeformEngine.h"

// Smooth colour gradients with fine noise, opaque; width x height pixels.
std::vector<TBgra32> PhotoLikePicture(int32_t width, int32_t height);

// Assist polylines of a circle: 12 rings of 256 points, from radius 140
// down to a tiny one, in shape space.
std::vector<TPolyline> RingAssistPolylines();

// An engine holding the ring shape (centre 300, 300, an outline on the
// outermost ring) as its current shape.
void SelectRingShape(TDeformEngine& engine);
