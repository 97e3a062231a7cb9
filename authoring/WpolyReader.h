// Reads .wpoly outline files: the centre and closed outline of one traced
// drawing, in the 600 by 600 design space.
//
// Files are untrusted. A file is accepted only when its length is exactly
// 52 + 16 * n bytes for the vertex count n stored at offset 48, n >= 3, and
// every coordinate is finite. The first 32 bytes (lead word, time stamp,
// reserved words) carry nothing and are not interpreted.
#pragma once

#include "PlaneGeometry.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

struct TWpoly {
    TVec2 centre;
    TPolygon outline;  // vertices in file order; the last joins the first
};

// True and the outline on success; false and a one-line reason otherwise,
// with `out` untouched.
bool ReadWpolyBytes(std::span<const uint8_t> bytes, TWpoly& out, std::string& reason);
bool ReadWpolyFile(const std::filesystem::path& path, TWpoly& out, std::string& reason);
