// The plain records a shape is made of: points, polyline segments,
// polylines and one shape of the library. They live here because the
// .wshp format stores them; the engine works on the same records.
//
// All coordinates are 32-bit floats: the engine's arithmetic on them is
// single precision by design, and its output bytes depend on that.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TPointF {
    float x = 0.0f;
    float y = 0.0f;
};

// One segment of a polyline; `length` and `cumLength` are valid only
// after MeasurePolyline.
struct TSegment {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float length = 0.0f;
    float cumLength = 0.0f;  // arc length from the polyline's start to this segment's end
};

// A polyline owns its segments; copying copies the header and every segment.
struct TPolyline {
    float param = 0.0f;     // for a spoke: the fraction t it was sampled at
    float length = 0.0f;    // total arc length once measured
    float distance = 0.0f;  // for a spoke: t times the first assist polyline's length
    uint32_t spare1 = 0;
    uint32_t spare2 = 0;
    std::vector<TSegment> segments;
};

// One shape of the library. The outline and centre are in the 600 by 600
// design space; name and folder are UTF-8. `path` is the file exactly as it
// was found (any capitals in name or ending kept): it is what is read again,
// never a path rebuilt from name and folder.
struct TShapeEntry {
    std::vector<TPointF> outline;
    std::vector<std::vector<TPointF>> holes;  // closed rings in design space, where the picture does not show
    std::filesystem::path path;
    std::string name;    // file name without folder and extension
    std::string folder;  // folder holding the file, no trailing separator
    float centreX = 0.0f;
    float centreY = 0.0f;
};
