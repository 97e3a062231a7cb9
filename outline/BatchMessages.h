// The user texts of the batch run, in the chosen language (imaging/Translate.h).
// The patterns are printf patterns, translated when a message is made; paths
// and reasons are always arguments, never part of a pattern.
#pragma once

#include "imaging/Translate.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Standard boxes, titled with the program's name.
inline constexpr const char* kNoResourceDirMessage = N_("Choose the folder of the drawings first.");
inline constexpr const char* kNoDrawingsMessage = N_("The folder holds no .bmp files.");

// "提示" boxes; the first %s is the drawing's full path, a second one a
// position "(x, y)" in pixels from the top left, or a reason.
inline constexpr const char* kBadColoursPattern =
    N_("The picture %s has colours that are not allowed: only black or grey (and white) for the curve, pure red "
       "for the centre dot.");
inline constexpr const char* kBadCurvePattern =
    N_("The curve of the picture %s cannot be followed round: somewhere it comes too close to itself or turns "
       "too sharply. Smooth it and try again.");
inline constexpr const char* kNoCentrePattern =
    N_("The picture %s has no centre dot: draw a pure red dot, about 5 pixels wide, inside the closed curve.");
inline constexpr const char* kCentreOutsidePattern =
    N_("The red centre dot of the picture %s is not inside the closed curve.");

// What the ink of a drawing must form (see CurveShape.h).
inline constexpr const char* kNoCurvePattern = N_("The picture %s holds no curve: draw one closed curve in black or grey.");
inline constexpr const char* kGroundNotWhitePattern =
    N_("The ground of the picture %s is not pure white: use white (255, 255, 255) for the ground.");
inline constexpr const char* kSeveralCurvesPattern =
    N_("The picture %s holds more than one curve: there is other ink at %s. Draw exactly one closed curve.");
inline constexpr const char* kDotTouchesCurvePattern =
    N_("The red centre dot of the picture %s touches the curve at %s: draw the dot inside the curve, apart from "
       "it.");
inline constexpr const char* kCutByEdgePattern =
    N_("The curve of the picture %s is cut by the edge of the picture at %s: draw the whole curve inside the "
       "picture.");
inline constexpr const char* kNotClosedPattern = N_("The curve of the picture %s is not closed: join its two ends.");
inline constexpr const char* kSeveralAreasPattern =
    N_("The curve of the picture %s touches or crosses itself and encloses more than one area (another one at "
       "%s): draw one curve that does not touch itself.");

// Failures the run must not keep quiet: %s is a path, then a reason.
inline constexpr const char* kUnreadableDrawingPattern = N_("Cannot read the picture %s: %s");
inline constexpr const char* kDrawingLoadPattern = N_("Cannot load the picture %s: %s.");
inline constexpr const char* kWriteFailedPattern = N_("Cannot write the outline file %s: %s");
inline constexpr const char* kDrawingStepFailedPattern = N_("Processing the picture %s failed: %s");
inline constexpr const char* kShapeFailedPattern = N_("The outline of the picture %s cannot be made into a shape: %s");

// The pattern translated, its first %s the path, its second the reason.
std::string FillMessage(const char* pattern, std::string_view path, std::string_view reason = {});

// Two drawings that would write the same outline file.
std::string NameCollisionMessage(std::string_view first, std::string_view second, std::string_view wpoly);

// The final count of outline files; with a shape count, the wording that
// also counts shapes.
std::string FinalCountMessage(size_t drawings, std::optional<size_t> shapes = std::nullopt);

// "(x, y)": a pixel of a drawing, x from the left, y from the top.
std::string PositionText(int x, int y);
