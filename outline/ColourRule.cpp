/*
 * Rejects a drawing at its first pixel that is neither grey nor pure red, or when it has none.
 */
#include "ColourRule.h"

bool CheckColours(const TPixels32View& pixels)
{
    if (pixels.empty())
        return false;
    for (int32_t y = 0; y < pixels.height; ++y) {
        for (int32_t x = 0; x < pixels.width; ++x) {
            const TBgra32& p = pixels.pixel(x, y);
            if (!IsGrey(p) && !IsPureRed(p))
                return false;
        }
    }
    return true;
}
