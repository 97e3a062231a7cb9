// The engine's 50 by 50 drawing surface for shape thumbnails: our own small
// rasteriser with a 2-pixel solid pen.
//
// Drawing coordinates run right and down from the top-left pixel. Memory
// holds the rows bottom-up (row 0 of memory is drawing row 49), the layout
// of a bottom-up 32-bit bitmap. Lines may run anywhere; only the part on the
// canvas is drawn.
//
// Pen footprint: a line visits, with both end points included, one pixel
// per step along its longer axis (the other coordinate rounded to nearest,
// halves upward); each visited pixel (x, y) paints the 2 by 2 block
// x..x+1, y..y+1.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Pixels32.h"

class TThumbnailCanvas {
public:
    static constexpr int32_t kSide = 50;
    // Colour value 0x00FF0000 in red-green-blue order: pure blue, alpha 0.
    static constexpr TBgra32 kPen{0xFF, 0x00, 0x00, 0x00};

    void Create();
    void Destroy();
    bool HasPixels() const { return !pixels_.empty(); }

    void Fill(TBgra32 colour);
    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void ForceOpaque();

    // Copies the 50 rows top row first: 50 rows of 200 bytes.
    void CopyTopRowFirst(uint8_t* destination) const;

private:
    void Stamp(int64_t x, int64_t y);

    std::vector<TBgra32> pixels_;  // bottom-up
    int32_t penX_ = 0;
    int32_t penY_ = 0;
};
