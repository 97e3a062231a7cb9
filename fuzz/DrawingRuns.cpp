/*
 * Starts from a block of opaque white and paints the runs over it, so input of any length, even
 * none, gives a complete drawing.
 */
#include "DrawingRuns.h"

#include <algorithm>

bool DecodeDrawingRuns(const uint8_t* data, size_t size, TDrawingInput& drawing)
{
    if (!drawing.pixels.allocate(kDrawingSide, kDrawingSide))
        return false;
    const TBgra32 white{255, 255, 255, 255};
    std::fill(drawing.pixels.data(), drawing.pixels.data() + drawing.pixels.pixelCount(), white);
    drawing.seed = 0;
    for (size_t i = 0; i < 4 && i < size; ++i)
        drawing.seed |= uint32_t(data[i]) << (8 * i);

    const size_t total = drawing.pixels.pixelCount();
    size_t painted = 0;
    for (size_t at = 4; at + 5 <= size && painted < total; at += 5) {
        // A count of 0 paints nothing but still uses up its five bytes.
        const size_t count = std::min<size_t>(size_t(data[at]) | size_t(data[at + 1]) << 8, total - painted);
        const TBgra32 colour{data[at + 2], data[at + 3], data[at + 4], 255};
        for (size_t k = 0; k < count; ++k, ++painted) {
            const auto x = static_cast<int32_t>(painted % kDrawingSide);
            const auto yFromTop = static_cast<int32_t>(painted / kDrawingSide);
            // Reading order is flipped to bottom-up rows: painted = 601 is x 1, yFromTop 1, and
            // lands in row 598.
            drawing.pixels.row(kDrawingSide - 1 - yFromTop)[x] = colour;
        }
    }
    return true;
}
