// Why an outline makes no shape, in words a user acts on: which part of the
// outline is at fault, where (in the 600 by 600 square; WithPlacesMoved
// takes it to the user's own coordinates), and what to change.
// The compiler's own terms (levels, spokes, bands) stay out of them.
#pragma once

#include "PlaneGeometry.h"
#include "ShapeChecks.h"
#include "imaging/Status.h"

#include <functional>
#include <string>

// A part too narrow, or bending too sharply, for the picture to follow it.
TStatus RefuseNarrowPart(TVec2 where);

// An arm too long and narrow to be filled from the centre; `where` is its
// far end.
TStatus RefuseLongArm(TVec2 where);

// A part so far from the centre, along the inside, that the picture would
// leave gaps in it.
TStatus RefuseFarPart(TVec2 where);

// The refusal for an outline the compiler cannot map at all; `why` stays
// as the detail for logs.
TStatus RefuseUnmappable(const TStatus& why);

// The refusal for a shape that failed its final checks.
TStatus RefuseFailedChecks(const TCheckReport& report);

// The refusal with every place "(x, y)" it names moved by `toUser` out of
// the 600 by 600 square the compiler works in, into the coordinates the
// user knows the outline by (the pixels of the picture it was found in).
TStatus WithPlacesMoved(TStatus refusal, const std::function<TVec2(TVec2)>& toUser);

// The status of a compile stopped on the user's word, and the test for it.
TStatus CompileStopped();
bool IsCompileStopped(const TStatus& status);

// The refusal of a centre the user gave, saying that the shape can be made
// with its centre at `works` (already in the user's coordinates).
TStatus WithWorkingCentre(TStatus refusal, TVec2 works);

// The point of `level` farthest from `centre`: where a level that gets no
// nearer the centre is stuck.
TVec2 FarthestPoint(const TPolygon& level, TVec2 centre);
