// SVG files drawn into pixels with librsvg: the shape of an SVG file is the
// region it paints (fills and strokes alike, by their coverage).
//
// The file is read from memory with no base location, so it cannot pull in
// other files. Its own size is its width and height in pixels (at 96 dots
// per inch), or its view box when it gives no absolute size.
#pragma once

#include "Grid.h"
#include "imaging/PixelBlock.h"
#include "imaging/Status.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// SVG files above this are refused before they are parsed.
inline constexpr size_t kMaxSvgFileBytes = size_t{32} << 20;

// The first bytes look like an SVG document (or a gzipped file, which only
// an SVG reader here takes).
bool LooksLikeSvg(const uint8_t* data, size_t size);

class TSvgDocument {
public:
    TSvgDocument();
    ~TSvgDocument();
    TSvgDocument(const TSvgDocument&) = delete;
    TSvgDocument& operator=(const TSvgDocument&) = delete;

    // Parses the file; the message of a failure is for the user.
    TStatus Read(const uint8_t* data, size_t size);

    double width() const { return width_; }
    double height() const { return height_; }

    // Draws the document so that its point p lands on device point
    // p × scale + offset, where device pixel (i, j) covers [i, i + 1) ×
    // [j, j + 1). `picture` gets the colours (rows bottom-up, not
    // premultiplied); `coverage` gets alpha from 0 to 1, rows top-down.
    TStatus DrawPicture(double scale, double offsetX, double offsetY, int32_t width, int32_t height,
                        TPixelBlock& picture) const;
    TStatus DrawCoverage(double scale, double offsetX, double offsetY, int32_t width, int32_t height,
                         TField& coverage) const;

private:
    struct THandle;
    std::unique_ptr<THandle> handle_;
    double width_ = 0.0;
    double height_ = 0.0;
};
