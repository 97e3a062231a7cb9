// What the outline finder found in a picture, an SVG file or a text: the
// outline of the region that becomes the shape, its holes, what was left
// out and what the cleaning did, in the input's pixels (x from the left,
// y from the top, pixel centres on whole numbers).
#pragma once

#include "MaskTracer.h"
#include "imaging/PixelBlock.h"
#include "imaging/Status.h"

#include <optional>
#include <string>
#include <vector>

// A mark or piece of the input that is not part of the shape.
struct TLeftOutPiece {
    TOutlinePoint middle;  // the middle of its box
    double width = 0.0, height = 0.0;
    std::string description;  // in the user's words, with its place
};

struct TFoundRegion {
    TStatus status;  // a refusal's `message` says where and what to do
    // The input as it was read: the picture itself, an SVG file drawn, a
    // text drawn in its font.
    TPixelBlock picture;
    // Pixels of `picture` per input pixel: 1 but for an SVG file, whose own
    // units are its pixels and which is drawn larger or smaller for showing.
    double pictureScale = 1.0;
    TContour outer;              // clockwise on screen
    std::vector<TContour> holes;  // counter-clockwise on screen
    std::vector<TLeftOutPiece> leftOut;
    std::vector<std::string> notes;  // what the cleaning did, in the user's words
    std::optional<TOutlinePoint> markedCentre;  // the red dot, when there is one
};
