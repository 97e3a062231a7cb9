// Reading .wpoly outline files (layout in WpolyLayout.h): the centre and
// closed outline of one traced drawing.
//
// Files are untrusted. A file is accepted only when its length is exactly
// 52 + 16 * n bytes for the vertex count n stored at offset 48, n >= 3, and
// every coordinate is finite. The first 32 bytes (lead word, time stamp,
// reserved words) carry nothing and are not interpreted.
#pragma once

#include "imaging/Status.h"
#include "WpolyLayout.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

struct TWpoly {
    TWpolyPoint centre;
    std::vector<TWpolyPoint> outline;  // vertices in file order; the last joins the first
};

// On failure a one-line reason, with `out` untouched.
TStatus ReadWpolyBytes(std::span<const uint8_t> bytes, TWpoly& out);
TStatus ReadWpolyFile(const std::filesystem::path& path, TWpoly& out);
