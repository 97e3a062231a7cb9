// The stretch of up to eight samples of a sweep at once: each lane gives the
// offsets SqueezedOffsets gives for its sample, wherever that sample's own
// chord has width. The wide form does the same single- and double-precision
// steps in 256-bit registers (division and square root are correctly
// rounded there as in the scalar forms), so the bytes do not change; it is
// chosen only at run time on processors that have AVX2.
#pragma once

#include <cstdint>

#include "SweepPlan.h"

inline constexpr int32_t kStretchLanes = 8;

// Inputs and results of one call, lane by lane; unused lanes hold any finite value.
struct TStretchLanes {
    float rimX[kStretchLanes];
    float rimY[kStretchLanes];
    float fraction[kStretchLanes];
    float xo[kStretchLanes];
    float yo[kStretchLanes];
};

// Fills xo and yo; returns a bit per lane whose chord has width. The other
// lanes' offsets are carried from earlier samples: the caller takes them from
// SqueezedOffsets instead.
using TStretchKernel = uint32_t (*)(const TSweepPlan& plan, TStretchLanes& lanes);

uint32_t StretchLanesPlain(const TSweepPlan& plan, TStretchLanes& lanes);
uint32_t StretchLanesAvx2(const TSweepPlan& plan, TStretchLanes& lanes);

// The AVX2 form when allowed and available, else the plain one.
TStretchKernel ChooseStretchKernel(bool allowWide);
