// Writing a traced outline as a .wpoly file (layout in WpolyLayout.h).
#pragma once

#include "imaging/Status.h"
#include "WpolyLayout.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// The eight time fields of the header for the given moment, in UTC.
std::array<uint16_t, 8> WpolyTimeFields(std::chrono::system_clock::time_point when);

// The whole file for the given moment. The vertex count must fit 32 bits.
std::vector<uint8_t> WpolyBytes(const TWpolyPoint& centre, std::span<const TWpolyPoint> vertices,
                                std::chrono::system_clock::time_point when);

// Writes the file stamped with the current time, replacing any file of that
// name whole (by way of ReplaceFile): on any failure (full disk, read-only
// folder, a folder, pipe or device of that name) no partial file is left
// and an earlier file stays as it was, and the status carries a one-line
// English reason. Fails for an empty path and for more vertices than the
// count field holds.
TStatus WriteWpoly(const std::filesystem::path& path, const TWpolyPoint& centre,
                       std::span<const TWpolyPoint> vertices);
