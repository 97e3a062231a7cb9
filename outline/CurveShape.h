// What the ink of a drawing must form before it is traced: one closed curve
// on a pure white ground, with the red dot apart from it. A drawing that
// breaks this is refused with the fault found, whatever the random start of
// the trace would have been.
#pragma once

#include "CurveStart.h"
#include "DarknessMap.h"
#include "imaging/Pixels32.h"

#include <cstdint>
#include <vector>

enum class TCurveFault {
    None,
    NoCurve,          // no grey or black ink at all
    GroundNotWhite,   // most of the drawing's edge is ink
    SeveralCurves,    // ink apart from the curve; the position is a pixel of it
    DotTouchesCurve,  // a pure red pixel next to the curve; the position is that pixel
    CutByEdge,        // the curve encloses nothing and reaches the edge there
    NotClosed,        // the curve encloses nothing
    SeveralAreas,     // the curve touches or crosses itself; the position lies in the second area
};

// Areas of white smaller than this, enclosed by the stroke, are gaps in a
// thick stroke rather than areas of the shape.
inline constexpr int32_t kSmallestArea = 25;

class TCurveShape {
public:
    enum TRegion : uint8_t { kStroke = 0, kOutside = 1, kInside = 2 };

    TCurveFault fault = TCurveFault::None;
    TPixelPos position;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Outside the drawing counts as the outside of the curve.
    TRegion region(int32_t x, int32_t y) const
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return kOutside;
        return TRegion(regions_[size_t(y) * size_t(width_) + size_t(x)]);
    }
    // The curve's ink and the small gaps in it, once the shape has no fault.
    bool isStroke(int32_t x, int32_t y) const { return fault == TCurveFault::None && region(x, y) == kStroke; }

private:
    friend TCurveShape CheckCurveShape(const TDarknessMap& map, const TPixels32View& pixels);

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> regions_;  // rows from the top
};

// Labels the ink (8-connected, pure red left out) and the white between it
// (4-connected), and tells the first fault found, in the order of the enum.
TCurveShape CheckCurveShape(const TDarknessMap& map, const TPixels32View& pixels);
