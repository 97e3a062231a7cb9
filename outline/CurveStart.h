// Where the trace of a drawing's closed curve starts.
#pragma once

#include "DarknessMap.h"
#include "TraceRandom.h"

#include <cstdint>
#include <optional>

struct TPixelPos {
    int32_t x = 0;  // column from the left
    int32_t y = 0;  // row from the top
};

// The first column of a search, uniform over 0 to 299, after a reseed.
int32_t DrawStartColumn(TTraceRandom& random);

// Searches the columns firstColumn to width − 2, each from the top row down to
// height − 2, for the first ink pixel with ink among the three pixels above it
// and among the three below it: a place where the curve runs up and down.
std::optional<TPixelPos> FindCurveStart(const TDarknessMap& map, int32_t firstColumn);
