// A letter, digit, sign or short word drawn from a font's outlines with
// FreeType, as coverage on a grid: the outlines are scaled so the text's
// longer side spans a given number of samples (no hinting, so the letter
// keeps the font's own shape), and overlapping letters join.
//
// The font is a font file, or a fontconfig name ("DejaVu Sans:bold"); the
// default is the bold sans-serif font installed with the package.
#pragma once

#include "Grid.h"
#include "imaging/Status.h"

#include <string>

inline constexpr char kDefaultFont[] = "DejaVu Sans:bold";

struct TTextCoverage {
    TField coverage;       // 0 to 1, rows top-down
    std::string fontFile;  // the font file used
};

// The text on a grid with `span` samples on its longer side and `margin`
// free samples round it. Refuses an empty text, bytes that are not UTF-8,
// a font that cannot be found or read and a character the font lacks.
TStatus DrawTextCoverage(const std::string& text, const std::string& font, int32_t span, int32_t margin,
                         TTextCoverage& out);
