// Writing a traced outline as a .wpoly file.
//
// Layout, all little-endian, 52 + 16 × n bytes for n vertices:
//   0  u32      0
//   4  8 × u16  creation time in UTC: year, month, day of the week
//               (0 = Sunday), day, hour, minute, second, millisecond
//   20 3 × u32  0xFFFFFFFF
//   32 f64 × 2  centre x, y
//   48 u32      n
//   52 n × (f64 x, f64 y) the vertices in order; the closing edge back to
//               the first vertex is implicit
// Coordinates are drawing pixels (column from the left, row from the top),
// written exactly as given.
#pragma once

#include "FileStatus.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

struct TWpolyPoint {
    double x = 0;
    double y = 0;
};

// The eight time fields of the header for the given moment, in UTC.
std::array<uint16_t, 8> WpolyTimeFields(std::chrono::system_clock::time_point when);

// The whole file for the given moment. The vertex count must fit 32 bits.
std::vector<uint8_t> WpolyBytes(const TWpolyPoint& centre, std::span<const TWpolyPoint> vertices,
                                std::chrono::system_clock::time_point when);

// Writes the file stamped with the current time, replacing any file of that
// name whole (by way of WriteFileAtomically): on any failure (full disk,
// read-only folder, a folder of that name) no partial file is left and an
// earlier file stays as it was, and the status carries a one-line English
// reason. A device or pipe of that name is written to in place. Fails for an
// empty path and for more vertices than the count field holds.
TFileStatus WriteWpoly(const std::filesystem::path& path, const TWpolyPoint& centre,
                       std::span<const TWpolyPoint> vertices);
