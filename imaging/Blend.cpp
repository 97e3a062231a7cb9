/*
 * Blends pixels in place over the background; count 0 changes nothing.
 */
#include "Blend.h"

void BlendOver(const TBgra32* over, TBgra32* under, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        under[i] = BlendPixel(over[i], under[i]);
}
