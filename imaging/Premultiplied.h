// Pictures some decoders give with premultiplied ("associated") alpha,
// where the rest of the product takes straight alpha.
#pragma once

#include "PixelBlock.h"

// Divides each colour by its alpha, rounding; fully opaque and fully
// transparent pixels stay as they are.
void Unpremultiply(TPixelBlock& pixels);
