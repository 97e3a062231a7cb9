// Builds .wshp bytes by hand, independently of the writer, so the readers
// can be fed exact and deliberately broken files.
#pragma once

#include <cstdint>
#include <vector>

#include "LittleEndian.h"
#include "ShapeKey.h"

struct TRawPolyline {
    int32_t k;  // as stored; may disagree with steps
    float baseX;
    float baseY;
    std::vector<std::pair<int16_t, int16_t>> steps;
};

struct TRawShape {
    int32_t n = 0;  // as stored; may disagree with outline
    int32_t m = 0;
    double centreX = 0.0;
    double centreY = 0.0;
    std::vector<std::pair<double, double>> outline;
    std::vector<TRawPolyline> assist;
};

inline std::vector<uint8_t> BuildShapeBytes(const TRawShape& shape)
{
    std::vector<uint8_t> out(32, 0xA5);  // bytes the readers ignore
    AppendI32(out, shape.n);
    AppendI32(out, shape.m);
    AppendU32(out, 0x12345678);
    AppendF64(out, shape.centreX);
    AppendF64(out, shape.centreY);
    for (const auto& [x, y] : shape.outline) {
        AppendF64(out, x);
        AppendF64(out, y);
    }
    TShapeKeyCursor cursor;
    cursor.Scramble(out);
    for (const TRawPolyline& p : shape.assist) {
        AppendI32(out, p.k);
        AppendF32(out, p.baseX);
        AppendF32(out, p.baseY);
        for (const auto& [dx, dy] : p.steps) {
            AppendI16(out, dx);
            AppendI16(out, dy);
        }
    }
    return out;
}
