// The holes of a shape (the counters of A, B, O, 8, the middle of a ring):
// closed rings in the design space of the outline, where the picture does
// not show.
//
// They are stored after the assist section, in a tagged section that
// readers which know nothing of holes never reach (they read m assist
// polylines and stop), so a file with holes still reads as a plain shape,
// and a shape without holes is exactly the file it always was:
//
//   offset E (end of the m assist polylines)
//     4 bytes   tag "HOLE"
//     4 bytes   payload byte count (uint32)
//     payload:  h (int32, at least 1), then h rings, each
//               k (int32, at least 3) and k records of x, y (64-bit floats)
//
// Any other tag with its byte count is skipped, so more sections may follow
// later; bytes after the assist section that do not form a section are
// ignored, as they always were. The first "HOLE" section counts; one whose
// payload does not match what it announces is refused.
//
// Ring points read back as the nearest 32-bit floats, as outline points do.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/Status.h"
#include "Polyline.h"
#include "ShapeWriter.h"

using TShapeRings = std::vector<std::vector<TShapeContent::TPoint>>;

// The holes of the shape in `bytes` (empty when it has none). Fails only on a
// damaged holes section; a file whose assist section cannot be walked has no
// holes here (the assist reader refuses such a file on its own).
TStatus ReadShapeHoles(std::span<const uint8_t> bytes, std::vector<std::vector<TPointF>>& holes);

// Appends `holes` to the bytes of a shape that has none (as EncodeShape
// writes it), which is how the shape maker adds them after compiling. No
// holes leaves the bytes as they are. Fails, with `bytes` untouched, on a
// shape that does not read, already holds holes or ends in bytes that are
// not sections; on a ring of fewer than 3 points, a point that is not a
// finite number, or a file that would grow past kMaxShapeFileBytes.
TStatus AppendShapeHoles(std::vector<uint8_t>& bytes, const TShapeRings& holes);

// The bytes AppendShapeHoles adds for `holes` (none for no holes).
uint64_t ShapeHolesBytes(const TShapeRings& holes);
