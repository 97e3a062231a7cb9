// Bringing a picture with an embedded ICC colour profile to sRGB, the
// colours every screen and every other part of the product assume.
#pragma once

#include "PixelBlock.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum class ProfileOutcome {
    Converted,
    NoProfile,    // nothing given: the pixels stay as they are
    Unusable,     // not an ICC profile Little CMS can read, or not for RGB
                  // pixels (grey, CMYK): the pixels stay as they are
};

// Converts every pixel of `pixels` from the colours of `profile` to sRGB
// with Little CMS (perceptual intent); alpha is kept. A profile that cannot
// be used leaves the picture as decoded rather than refusing it, as
// browsers and viewers do.
ProfileOutcome ConvertToSrgb(TPixelBlock& pixels, const uint8_t* profile, size_t size);

// Converts pixels that hold C, M, Y, K in their four bytes (as the JPEG
// decoder gives them; `inverted` when stored as 255 minus the ink, as Adobe
// writes them) from a CMYK profile to sRGB (perceptual intent), alpha 255.
// False, leaving the pixels as they were, when the profile is not a CMYK
// profile Little CMS can use.
bool ConvertCmykToSrgb(TPixelBlock& pixels, bool inverted, const uint8_t* profile, size_t size);

// Where a picture's red, green, blue and white lie (CIE xy), for formats
// that state their primaries instead of embedding a profile.
struct TChromaticities {
    double redX, redY, greenX, greenY, blueX, blueY, whiteX, whiteY;
};

// An ICC profile for those primaries with the sRGB tone curve, which
// ConvertToSrgb takes like any embedded one; empty when Little CMS cannot
// make it.
std::vector<uint8_t> RgbProfileFor(const TChromaticities& chromaticities);
