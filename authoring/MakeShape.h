// Making a shape in one step from what a user has: a picture (with
// transparency, or a drawing, scan or photo of dark marks on light paper),
// an SVG file, or a text in a font.
//
// Two steps, for a window that shows the outline and lets the user move the
// centre before compiling, and for `plivet make-shape` alike:
//   1. FindShape: the outline (outer edge, holes), the pieces left out, what
//      the cleaning did and a suggested centre, in the input's pixels and in
//      design units (the 600 by 600 space of the compiler);
//   2. CompileFoundShape: the .wshp bytes for a chosen centre, in stages a
//      window can show and stop.
// Refusals carry the user's text in the status's `message` (where, and what
// to do); the `detail` is for logs.
#pragma once

#include "PlaneGeometry.h"
#include "ShapeCompiler.h"
#include "outline/FoundRegion.h"
#include "outline/ShapeRegionFinder.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Input pixels to design units: the outer edge's box is fitted, with its
// proportions, into the design square less a margin, and centred in it.
struct TDesignFit {
    double scale = 1.0;
    TVec2 offset;

    TVec2 ToDesign(TVec2 p) const { return p * scale + offset; }
    TVec2 ToInput(TVec2 d) const { return (d - offset) * (1.0 / scale); }
};

// The free border round a made shape in the design square.
inline constexpr double kDesignMargin = 20.0;

struct TFoundShape {
    TStatus status;
    TPixelBlock picture;  // the input as read (TFoundRegion)
    double pictureScale = 1.0;  // pixels of `picture` per input pixel
    TPolygon outer;       // input pixels, clockwise on screen
    std::vector<TPolygon> holes;
    TPolygon designOuter;  // the same in design units, thinned for the compiler
    std::vector<TPolygon> designHoles;
    TDesignFit fit;
    std::vector<TLeftOutPiece> leftOut;
    std::vector<std::string> notes;  // what the cleaning did, in the user's words
    TVec2 centre;                    // suggested (CentreChoice.h), in input pixels
    bool centreMarked = false;       // the picture's red dot gave the centre instead
    std::vector<TVec2> otherCentres; // input pixels: tried in turn where the suggested one is refused
};

TFoundShape FindShape(const TShapeSource& source);

// The same for a region found already (tests, and callers that found it
// themselves).
TFoundShape ShapeFromRegion(TFoundRegion region);

// The stages of compiling, in order.
enum class TMakeStage { kChecking, kCompiling, kDone };

// Called as each stage starts; returning false stops there (nothing is
// made). Empty: runs to the end.
using TMakeProgress = std::function<bool(TMakeStage stage)>;

// The .wshp bytes of a found shape with its centre at `centre` (input
// pixels), holes included. Refuses a centre outside the outer edge; a centre
// in a hole is fine (the picture is warped into the outer edge, the holes
// only mask it). Where `centre` is the suggested one and the compiler
// refuses it, the other centres are tried; `centreUsed` (if given) is set
// to the centre the bytes have. A refusal names the suggested centre's
// fault; a refusal of any other centre (a red dot, one the user gave) also
// says where a centre the shape would choose makes it, when one does.
TCompileResult CompileFoundShape(const TFoundShape& found, TVec2 centre, const TMakeProgress& progress = {},
                                 const TCompileOptions& options = {}, TVec2* centreUsed = nullptr);

// One step: finds the shape, compiles it with the given centre (input
// pixels) or the suggested one, and writes `output` (whole or not at all).
struct TMadeShape {
    TStatus status;
    TFoundShape found;
    TCompileResult compiled;
    TVec2 centre;  // the centre used, in input pixels
};
// `options` reach the compiler (its steps for a progress line); only the
// hard checks run whatever they say.
TMadeShape MakeShapeFile(const TShapeSource& source, const std::optional<TVec2>& centre,
                         const std::filesystem::path& output, const TMakeProgress& progress = {},
                         TCompileOptions options = {});
