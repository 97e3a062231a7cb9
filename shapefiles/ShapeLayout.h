// Layout of a .wshp file:
//
//   offset 0        44 bytes   header, scrambled (n at 32, m at 36)
//   offset 44       16 (n+1)   outline section, scrambled: centre, then n points
//                              (x, y as 64-bit floats)
//   offset 60+16n              assist section, plain: m polylines, each
//                              k (int32), x base, y base (float32), then k steps
//                              of int16 dx, dy in units of 1/10000
//   after the assist section   tagged sections (ShapeHoles.h), or nothing
//
// Point i of a stored polyline is the base plus steps 0 to i, decoded in
// single precision with DecodeStep.
#pragma once

#include <cstdint>
#include <span>

#include "ShapeKey.h"

inline constexpr uint64_t kShapeHeaderBytes = 44;
inline constexpr uint64_t kShapeRecordBytes = 16;
inline constexpr uint64_t kShapeCountNOffset = 32;
inline constexpr uint64_t kShapeCountMOffset = 36;
inline constexpr uint64_t kAssistPolylineHeadBytes = 12;  // k, x base, y base
inline constexpr uint64_t kAssistStepBytes = 4;
inline constexpr float kAssistStepUnitsPerOne = 10000.0f;

// Larger files are refused before they are read into memory.
inline constexpr uint64_t kMaxShapeFileBytes = uint64_t(1) << 26;

struct TShapeHeader {
    int32_t n = 0;  // outline points
    int32_t m = 0;  // stored polylines
};

// Unscrambles up to 44 header bytes with the cursor; missing bytes count as
// stored zero bytes. The cursor ends at index 44 either way.
TShapeHeader DecodeShapeHeader(std::span<const uint8_t> stored, TShapeKeyCursor& cursor);

// Byte count of header plus outline section for n outline points (n >= 0).
inline constexpr uint64_t OutlineSectionEnd(int32_t n)
{
    return kShapeHeaderBytes + kShapeRecordBytes * (uint64_t(n) + 1);
}

// Where the m assist polylines end, from their point counts alone; false
// when the header is negative or short, or a polyline runs past the bytes.
bool FindAssistSectionEnd(std::span<const uint8_t> bytes, uint64_t& end);

// One decoding step of a stored polyline; the writer uses the same function
// so that what it checks is what the reader will see.
inline float DecodeStep(float running, int16_t step)
{
    return running + static_cast<float>(step) / kAssistStepUnitsPerOne;
}
