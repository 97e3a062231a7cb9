/*
 * Turns premultiplied colours back into straight ones, in place.
 */
#include "Premultiplied.h"

void Unpremultiply(TPixelBlock& pixels)
{
    TBgra32* p = pixels.data();
    for (size_t i = 0, n = pixels.pixelCount(); i < n; ++i) {
        const unsigned a = p[i].a;
        if (a == 0 || a == 255)
            continue;
        for (uint8_t* c : {&p[i].b, &p[i].g, &p[i].r}) {
            // Adding a / 2 rounds: 64 at alpha 128 gives 128. Colours above their alpha stop at
            // 255.
            const unsigned v = (*c * 255u + a / 2) / a;
            *c = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}
