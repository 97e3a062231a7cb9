// `plivet make-shape`: a picture, an SVG file or a text in, a .wshp shape out.
#pragma once

#include <optional>
#include <string>

struct TMakeShapeOptions {
    std::string input;   // a picture or SVG file; empty with a text
    std::string text;    // a letter, digit, sign or short word
    std::string font;    // a font file or name for the text; empty for the default
    std::string output;  // the .wshp to write
    std::optional<double> centreX, centreY;  // in the input's pixels
};

// Makes the shape and says what was done; the exit status.
int MakeShape(const TMakeShapeOptions& options);

int RunMakeShape(int argc, char** argv);
