// The shape compiler: a closed outline and its centre in the 600 by 600
// design space in, the bytes of a .wshp shape out.
//
// The outline section holds the centre and the prepared outline (started on
// the ray to the right of the centre, running right, up, left on screen).
// The assist section holds P0, the outline itself in assist units
// ((point - centre) / 2), then levels nested toward the centre, the last a
// tiny ring around it. A shape is returned only when it passes every hard
// check of ShapeChecks.h; otherwise the compiler fails with the reason.
// The same input always gives the same bytes.
#pragma once

#include "DiscMap.h"
#include "LevelFlow.h"
#include "LevelPlanner.h"
#include "PlaneGeometry.h"
#include "ShapeChecks.h"
#include "shapefiles/ShapeHoles.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct TWpoly;

// Which plans of levels an outline that straight spokes do not serve may
// get: levels along the disc map's rays are quick to plan and spread a
// picture best, so a caller with several centres to try may try them all
// along the rays before the rest.
enum class TPlans { All, AlongRays, AllButAlongRays };

struct TCompileOptions {
    TDiscMapOptions mesh;
    TLevelOptions levels;
    TFlowOptions flow;
    TCheckOptions checks;
    int refineRounds = 4;  // times folded bands may be split by extra levels
    TPlans plans = TPlans::All;
    // Plans along the rays too large for this many bytes are made coarser:
    // a caller that adds holes after compiling leaves room for them.
    size_t largestFileBytes = 256 * 1024;
    // Along the rays, also after offsets that round the inward corners:
    // slower, and they spread the picture less evenly.
    bool offsetRoutes = true;
    // Told each step as it starts, in the user's language, for a progress
    // line: compiling a hard outline takes half a minute.
    std::function<void(const char* step)> onStep;
};

struct TCompileResult {
    TStatus status;              // why no shape was made (its detail), when failed
    std::vector<uint8_t> bytes;  // the .wshp file, when the status is ok
    TCheckReport report;         // filled whenever checks ran
    std::vector<std::string> notes;  // what was changed to make the shape, in the user's words
    TVec2 centre;                    // the centre it was compiled with (design units)
};

TCompileResult CompileShape(TVec2 centre, const TPolygon& outline, const TCompileOptions& options = {});

// Compiles with each of `centres` (design units) in turn until one passes:
// every centre along the rays first (quick, and the evenest spread), then
// every centre with the other plans, as far as `options.plans` allows; `go`
// is asked before each compile and stops the run when it says no. The
// refusal is the first centre's; a shape made says its centre. Every
// centre's checks run in full, whatever rival `options` name.
TCompileResult CompileWithCentres(const TPolygon& outline, const std::vector<TVec2>& centres,
                                  const std::function<bool()>& go, const TCompileOptions& options);

// The refusal of `refused`, a centre given with the outline, and where a
// centre the outline would choose for itself makes the shape (told through
// `toUser`), if one does. Stops, with `go`, like CompileWithCentres.
TStatus WithCentreThatWorks(TStatus refusal, TVec2 refused, const TPolygon& outline, const std::function<bool()>& go,
                            const TCompileOptions& options, const std::function<TVec2(TVec2)>& toUser);

// Polygons as a shape file's rings (holes, masks).
TShapeRings RingsOf(const std::vector<TPolygon>& polygons);

// One compile CompileFillingNotchTipsWhereNeeded asks for, of the outline as
// it is or with notch tips filled.
struct TFillTry {
    size_t maskBytes = 0;  // what the masks stored after the levels take
    // Finite for a try at a better spread alone, which keeps nothing spread
    // no more evenly than this (SpreadPenalty): such plans need not be
    // checked to the end, and the slow routes after offsets are left out.
    double rivalPenalty = INFINITY;
};
using TOutlineCompile = std::function<TCompileResult(const TPolygon& outline, const TFillTry& fill)>;

// `options` for such a compile, leaving room for `holeBytes` more.
TCompileOptions OptionsForTry(const TCompileOptions& options, const TFillTry& fill, size_t holeBytes = 0);

// Compiles `outline` by `compile` and, where that is refused, with the tips
// of the notches and inner corners too tight for the picture filled
// (NotchFilling.h), the least filling that passes; where the shape then (or
// the outline as it is) squeezes the picture short of the spread targets,
// larger fillings that hide little of the shape are tried with the quick
// routes, and the clearly better shape is kept. When that is a filled one,
// its notes say so, placed through `toUser`, and `masks` get the filled
// parts, to be stored as the shape's holes; a refusal is the outline's own
// (or a stop).
TCompileResult CompileFillingNotchTipsWhereNeeded(const TPolygon& outline, const TOutlineCompile& compile,
                                                 const std::function<TVec2(TVec2)>& toUser,
                                                 std::vector<TPolygon>& masks);

// Compiles the outline and centre of a .wpoly file: along the rays, where
// needed with notch tips filled and masked, then with the other plans. A
// refusal also says where a centre the outline would choose makes it, when
// one does.
TCompileResult CompileWpoly(const TWpoly& wpoly, const TCompileOptions& options = {});

// Reads a .wpoly file, compiles it and writes the .wshp (replacing the file
// only once every byte is written). The status's detail names what failed.
TCompileResult CompileWpolyFile(const std::filesystem::path& input, const std::filesystem::path& output,
                                const TCompileOptions& options = {});
