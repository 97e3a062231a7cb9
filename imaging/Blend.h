// Laying a picture over a background with the picture's alpha: the one
// blend used for saving (TPictureDoc::Compose) and for showing pictures.
//
// Each of the four bytes (blue, green, red and alpha alike) becomes
// (a × over + (255 − a) × under + 127) ÷ 255 with a the alpha of `over`:
// exact rounding, so alpha 255 gives the picture's byte unchanged and alpha 0
// the background's byte unchanged.
#pragma once

#include "Pixels32.h"

#include <cstddef>
#include <cstdint>

inline uint8_t BlendByte(uint8_t over, uint8_t under, uint8_t alpha)
{
    const unsigned a = alpha;
    return static_cast<uint8_t>((a * over + (255u - a) * under + 127u) / 255u);
}

inline TBgra32 BlendPixel(const TBgra32& over, const TBgra32& under)
{
    return TBgra32{BlendByte(over.b, under.b, over.a), BlendByte(over.g, under.g, over.a),
                   BlendByte(over.r, under.r, over.a), BlendByte(over.a, under.a, over.a)};
}

// under[i] = BlendPixel(over[i], under[i]) for count pixels.
void BlendOver(const TBgra32* over, TBgra32* under, size_t count);
