// Drawings made in the test: a white 600 by 600 ground, grey or black strokes
// one pixel wide or as wide as a paint program's pen, a red dot. Coordinates are columns from the left and rows
// from the top, as the tracer counts them.
#pragma once

#include "imaging/PixelBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

inline constexpr TBgra32 kWhite{255, 255, 255, 255};
inline constexpr TBgra32 kBlack{0, 0, 0, 255};
inline constexpr TBgra32 kRed{0, 0, 255, 255};

class TTestDrawing {
public:
    explicit TTestDrawing(int32_t side = 600, TBgra32 ground = kWhite)
    {
        block_.allocate(side, side);
        for (size_t i = 0; i < block_.pixelCount(); ++i)
            block_.data()[i] = ground;
    }

    int32_t side() const { return block_.width(); }
    TPixels32View view() const { return block_.view(); }

    void Set(int32_t x, int32_t y, TBgra32 colour)
    {
        if (x >= 0 && y >= 0 && x < side() && y < side())
            block_.row(side() - 1 - y)[x] = colour;
    }

    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, TBgra32 colour = kBlack)
    {
        const int32_t dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int32_t dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int32_t err = dx + dy;
        while (true) {
            Set(x0, y0, colour);
            if (x0 == x1 && y0 == y1)
                return;
            const int32_t e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
    }

    void Polygon(const std::vector<std::pair<int32_t, int32_t>>& corners, TBgra32 colour = kBlack)
    {
        for (size_t i = 0; i < corners.size(); ++i) {
            const auto& [x0, y0] = corners[i];
            const auto& [x1, y1] = corners[(i + 1) % corners.size()];
            Line(x0, y0, x1, y1, colour);
        }
    }

    // Midpoint circle: one pixel wide, 8-connected.
    void Circle(int32_t cx, int32_t cy, int32_t r, TBgra32 colour = kBlack)
    {
        int32_t x = r, y = 0, err = 1 - r;
        while (x >= y) {
            for (const auto& [px, py] : {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}})
                Set(cx + px, cy + py, colour);
            ++y;
            if (err < 0) {
                err += 2 * y + 1;
            } else {
                --x;
                err += 2 * (y - x) + 1;
            }
        }
    }

    // A pen of `width` pixels drawn along the closed or open path (points in
    // drawing pixels): every pixel whose middle lies within width / 2 of the
    // path is inked. Anti-aliased: the ink fades over one pixel at the edges
    // of the stroke, as paint programs draw it, to the level of `colour`.
    void Stroke(const std::vector<std::pair<double, double>>& path, double width, bool closed,
                bool antiAliased = false, TBgra32 colour = kBlack)
    {
        std::vector<float> distance(size_t(side()) * size_t(side()), 1e9f);
        const double reach = width / 2 + 1;
        const size_t segments = closed ? path.size() : path.size() - 1;
        for (size_t i = 0; i < segments; ++i) {
            const auto [ax, ay] = path[i];
            const auto [bx, by] = path[(i + 1) % path.size()];
            const int32_t x0 = std::max(0, int32_t(std::floor(std::min(ax, bx) - reach)));
            const int32_t x1 = std::min(side() - 1, int32_t(std::ceil(std::max(ax, bx) + reach)));
            const int32_t y0 = std::max(0, int32_t(std::floor(std::min(ay, by) - reach)));
            const int32_t y1 = std::min(side() - 1, int32_t(std::ceil(std::max(ay, by) + reach)));
            const double vx = bx - ax, vy = by - ay, length2 = vx * vx + vy * vy;
            for (int32_t y = y0; y <= y1; ++y) {
                for (int32_t x = x0; x <= x1; ++x) {
                    const double t = length2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / length2, 0.0, 1.0) : 0;
                    const auto d = float(std::hypot(x - ax - t * vx, y - ay - t * vy));
                    float& best = distance[size_t(y) * size_t(side()) + size_t(x)];
                    best = std::min(best, d);
                }
            }
        }
        for (int32_t y = 0; y < side(); ++y) {
            for (int32_t x = 0; x < side(); ++x) {
                const double d = distance[size_t(y) * size_t(side()) + size_t(x)];
                const double cover = antiAliased ? std::clamp(width / 2 + 0.5 - d, 0.0, 1.0) : (d <= width / 2 ? 1 : 0);
                if (cover <= 0)
                    continue;
                const auto level = uint8_t(std::lround(255 - cover * (255 - colour.r)));
                Set(x, y, TBgra32{level, level, level, 255});
            }
        }
    }

    // A size × size block whose top-left pixel is (x, y).
    void Block(int32_t x, int32_t y, int32_t size, TBgra32 colour = kRed)
    {
        for (int32_t dy = 0; dy < size; ++dy)
            for (int32_t dx = 0; dx < size; ++dx)
                Set(x + dx, y + dy, colour);
    }

    // Writes an uncompressed bottom-up BMP of 24 or 32 bits per pixel.
    bool SaveBmp(const std::filesystem::path& path, int bits = 24) const
    {
        const int32_t w = side(), h = side();
        const uint32_t stride = bits == 32 ? uint32_t(w) * 4 : (uint32_t(w) * 3 + 3) & ~3u;
        const uint32_t imageSize = stride * uint32_t(h);
        std::vector<uint8_t> bytes;
        auto u16 = [&](uint32_t v) { bytes.push_back(uint8_t(v)); bytes.push_back(uint8_t(v >> 8)); };
        auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
        bytes.push_back('B');
        bytes.push_back('M');
        u32(54 + imageSize); u32(0); u32(54);
        u32(40); u32(uint32_t(w)); u32(uint32_t(h)); u16(1); u16(uint32_t(bits));
        u32(0); u32(imageSize); u32(2835); u32(2835); u32(0); u32(0);
        for (int32_t row = 0; row < h; ++row) {
            const size_t rowStart = bytes.size();
            for (int32_t x = 0; x < w; ++x) {
                const TBgra32& p = block_.row(row)[x];
                bytes.insert(bytes.end(), {p.b, p.g, p.r});
                if (bits == 32)
                    bytes.push_back(p.a);
            }
            bytes.resize(rowStart + stride, 0);
        }
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        return std::fclose(file) == 0 && written;
    }

private:
    TPixelBlock block_;
};
