// The .wpoly outline file, one layout for its writer and its reader.
//
// All little-endian, 52 + 16 × n bytes for n vertices:
//   0  u32      0
//   4  8 × u16  creation time in UTC: year, month, day of the week
//               (0 = Sunday), day, hour, minute, second, millisecond
//   20 3 × u32  0xFFFFFFFF
//   32 f64 × 2  centre x, y
//   48 u32      n
//   52 n × (f64 x, f64 y) the vertices in order; the closing edge back to
//               the first vertex is implicit
// Coordinates are drawing pixels (column from the left, row from the top)
// in the 600 by 600 design space, stored exactly as given.
#pragma once

#include <cstddef>
#include <cstdint>

struct TWpolyPoint {
    double x = 0;
    double y = 0;
};

inline constexpr size_t kWpolyTimeOffset = 4;
inline constexpr size_t kWpolyCentreOffset = 32;
inline constexpr size_t kWpolyCountOffset = 48;
inline constexpr size_t kWpolyHeaderBytes = 52;
inline constexpr size_t kWpolyVertexBytes = 16;
inline constexpr uint32_t kWpolyReservedWord = 0xFFFFFFFF;
