// The outline reader: the centre, outline points and holes of a .wshp shape.
//
// Shape files are untrusted. On failure the entry is left exactly as it was
// and the status carries a one-line reason; on success the entry's outline,
// holes (ShapeHoles.h), centreX and centreY are replaced and nothing else of
// it is touched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "imaging/Status.h"
#include "Polyline.h"

TStatus ReadShapeOutline(std::span<const uint8_t> bytes, TShapeEntry& entry);

// Reads the file, up to kMaxShapeFileBytes of it.
TStatus ReadShapeOutlineFile(const std::filesystem::path& path, TShapeEntry& entry);
