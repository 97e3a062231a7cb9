// The .wshp writer: the exact inverse of the outline and assist readers.
//
// Centre and outline are stored as 64-bit floats, so they read back as the
// nearest 32-bit floats. Each assist ring is stored as a base plus 16-bit
// steps of 1/10000: every decoded point lies within 1/10000 of its input,
// and where two consecutive points lie too far apart for one step,
// intermediate points are inserted on the straight segment between them.
// The closing edge from the last point back to the first is implicit.
// Holes, when there are any, follow as ShapeHoles.h lays them out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "imaging/Status.h"

struct TShapeContent {
    struct TPoint {
        double x = 0.0;
        double y = 0.0;
    };
    double centreX = 0.0;
    double centreY = 0.0;
    std::vector<TPoint> outline;              // design space
    std::vector<std::vector<TPoint>> assist;  // closed rings, first point not repeated
    std::vector<std::vector<TPoint>> holes;   // design space, closed rings; none for most shapes (ShapeHoles.h)
};

// Largest distance a stored coordinate may lie from its input.
inline constexpr double kAssistTolerance = 1e-4;

// Fails (without output) on non-finite values, on counts beyond 32 bits, on
// coordinates too large to be held within kAssistTolerance, and on a shape
// whose file would exceed kMaxShapeFileBytes, which the readers refuse.
TStatus EncodeShape(const TShapeContent& content, std::vector<uint8_t>& bytes);

// Encodes, then replaces the file only when every byte was written.
TStatus WriteShapeFile(const std::filesystem::path& path, const TShapeContent& content);
