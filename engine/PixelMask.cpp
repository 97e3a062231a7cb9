/*
 * Sets a run of pixels in a mask row, one word at a time.
 */
#include "PixelMask.h"

void TPixelMask::SetSpan(int32_t row, int32_t x0, int32_t x1)
{
    uint64_t* words = RowWords(row);
    for (int32_t x = x0; x < x1;) {
        const int32_t inWord = x & 63;
        const int32_t count = x1 - x < 64 - inWord ? x1 - x : 64 - inWord;
        // Shifting by 64 is undefined, so a full word needs its own case.
        const uint64_t bits = count == 64 ? ~uint64_t(0) : ((uint64_t(1) << count) - 1) << inWord;
        words[x >> 6] |= bits;
        x += count;
    }
}
