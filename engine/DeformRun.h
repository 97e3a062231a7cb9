// One whole deformation run, shared by the studio, the command line and the
// benchmarks: Prepare, GenerateAssistPolyline_Dis on the given set, then
// MapAllPixels when the set has scaled assist polylines and spokes.
#pragma once

#include <cstdint>

#include "DeformEngine.h"

struct TDeformRunResult {
    int prepared = 0;         // Prepare's result: 1 when a valid shape is current
    bool mapped = false;      // false: the output holds only the background
    TStatus status;       // when not mapped: why, for the user
    int64_t generateMs = 0;   // GenerateAssistPolyline_Dis, milliseconds
    int64_t mapMs = 0;        // MapAllPixels, milliseconds (0 when not mapped)
    int64_t pinholes = 0;     // pixels inside the outline no sample reached, supplementary ones included (filled unless fillPinholes is off)
};

// `set` is engine.previewSet or engine.fullSet; both rasters hold
// width x height pixels.
TDeformRunResult RunDeformation(TDeformEngine& engine, TSpokeSet& set, int32_t width, int32_t height,
                                const TBgra32* source, TBgra32* output);
