// Finds the region that becomes a shape in what a user has: a picture with
// transparency (its opaque part, alpha at least half), an SVG file (the
// region it paints), a picture without transparency (dark marks on a light
// ground, cleaned by ScanCleaner.h), or a text in a font.
//
// When the region has several pieces the largest is used and the others
// are named; holes are kept. Everything comes back in the input's pixels
// (TFoundRegion): a picture's pixels, an SVG file's own units, the pixels of
// the drawing of a text. Refusals carry the user's text in the status's `message`,
// saying where and what to do.
#pragma once

#include "FoundRegion.h"
#include "Grid.h"
#include "PictureSampler.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

struct TShapeSource {
    std::filesystem::path file;  // a picture or an SVG file, when `text` is empty
    std::string text;            // a letter, digit, sign or short word
    std::string font;            // for a text: a font file or name; empty for the default
};

TFoundRegion FindShapeRegion(const TShapeSource& source);

// The same for what is already in memory.
TFoundRegion FindRegionInPicture(TPixelBlock picture);
TFoundRegion FindRegionInSvg(const uint8_t* data, size_t size);
TFoundRegion FindRegionInText(const std::string& text, const std::string& font);

// The region of a field on a working grid (at least 0.5 inside): its
// largest piece with its holes goes into `found`, smaller pieces are named
// as left out, specks and pinholes dropped.
void TakeLargestPiece(const TField& field, const TPlacement& placement, TFoundRegion& found);
