// Reading uncompressed 24- and 32-bit BMP files into TBgra32 rasters.
//
// Files are untrusted. The pixel block is read by the size that width,
// height and bit depth require (rows of 24-bit files padded to 4 bytes),
// starting at the stated pixel offset: a file too short for that fails, a
// longer one is read only as far as needed. Rows keep the file's order, so a
// bottom-up BMP gives row 0 at the bottom; 24-bit pixels get alpha 255 and
// 32-bit pixels are taken as they are, fourth byte included.
#pragma once

#include "PixelBlock.h"
#include "Status.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct TBmpHeader {
    uint32_t fileSize = 0;     // bfSize, as stated; never trusted for reading
    uint32_t pixelOffset = 0;  // bfOffBits
    int32_t width = 0;         // biWidth
    int32_t height = 0;        // biHeight; negative (top-down) files are refused by the side range
    uint16_t bitCount = 0;     // biBitCount
};

// The file header (14 bytes), the info header (40) and the 4 bytes after it
// must all be present, as every loader reads them in one go.
inline constexpr size_t kBmpProbeBytes = 58;

// False unless the bytes start with "BM"; fills the header fields.
bool ParseBmpHeader(const uint8_t (&bytes)[kBmpProbeBytes], TBmpHeader& header);

// Bytes from one row start to the next in the file: width × bytes per pixel,
// rounded up to a multiple of 4.
int64_t BmpRowStride(int32_t width, uint16_t bitCount);

struct TBmpSideRange {
    int32_t min;
    int32_t max;
};

// Reads a BMP from the current position of `file` (the start of the file).
// Checks come in this order: headers, bit depth, sides. On success `pixels`
// holds the picture; otherwise it is left as it was, and the fault is
// kBadContent (shorter than the headers, or not starting with "BM"),
// kBadDepth (bits per pixel neither 24 nor 32), kBadSize (width or height
// outside the side range), kTruncated (the pixel block is not all there) or
// kNoMemory, with a short English reason giving the header's figures where
// they explain it. `header` is filled as far as the headers could be read.
TStatus ReadBmp(std::FILE* file, TBmpSideRange sides, TBmpHeader& header, TPixelBlock& pixels);
