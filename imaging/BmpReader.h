// Reading uncompressed 24- and 32-bit BMP files into TBgra32 rasters.
//
// The reader works on bytes in memory; ReadBmpFile is a thin wrapper that
// reads the whole file first. Bytes are untrusted: every offset and size is
// checked against the data before it is used, and the pixel block must be
// all there before the picture's memory is taken.
//
// Taken: Windows info headers of 40 bytes and more (V2 to V5 included),
// 24 bits uncompressed, 32 bits uncompressed or with bit-field masks
// (compression 3, or 6 with an alpha mask), rows bottom-up or top-down
// (negative height; the picture still comes out upright). The pixel block is
// read by the size that width, height and bit depth require, starting at the
// stated pixel offset: a file too short for that fails, a longer one is read
// only as far as needed. 24-bit pixels get alpha 255; a 32-bit picture whose
// alpha is 0 in every pixel is taken as opaque (most programs leave the
// fourth byte at 0 when they mean no alpha).
//
// Refused, each with its true reason: OS/2 headers, palettes and RLE
// (fewer than 24 bits), 16 bits, other compressions, masks whose bits are
// not one run.
#pragma once

#include "PixelBlock.h"
#include "Status.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

struct TBmpHeader {
    uint32_t fileSize = 0;     // bfSize, as stated; never trusted for reading
    uint32_t pixelOffset = 0;  // bfOffBits
    uint32_t infoSize = 0;     // biSize: 12 and 64 are OS/2, 40 to 124 Windows
    int32_t width = 0;         // biWidth
    int32_t height = 0;        // biHeight as stored; negative for top-down rows
    uint16_t bitCount = 0;     // biBitCount
    uint32_t compression = 0;  // biCompression
    // Bit-field masks in the order red, green, blue, alpha; all 0 unless the
    // file uses bit fields (an alpha mask of 0 means no alpha).
    uint32_t masks[4] = {0, 0, 0, 0};
};

inline constexpr uint32_t kBmpRgb = 0;
inline constexpr uint32_t kBmpRle8 = 1;
inline constexpr uint32_t kBmpRle4 = 2;
inline constexpr uint32_t kBmpBitFields = 3;
inline constexpr uint32_t kBmpAlphaBitFields = 6;

// Bytes from one row start to the next in the file: width × bytes per pixel,
// rounded up to a multiple of 4.
int64_t BmpRowStride(int32_t width, uint16_t bitCount);

struct TBmpSideRange {
    int32_t min;
    int32_t max;
};

// Reads a BMP from `size` bytes at `data`. Checks come in this order:
// headers, kind (header size, bit depth, compression, masks), sides, pixels.
// On success `pixels` holds the picture with row 0 at the bottom; otherwise
// it is left as it was and the fault is kBadContent (not starting with "BM"),
// kTruncated (the headers, masks or pixel block are not all there),
// kBadDepth (every kind of BMP not read here: OS/2 headers, palettes, RLE,
// 16 bits, other compressions, masks that are not one run of bits),
// kBadSize (a side outside the range) or kNoMemory, with a short English
// detail giving the header's figures where they explain it. `header` is
// filled as far as the headers could be read.
TStatus ReadBmp(const uint8_t* data, size_t size, TBmpSideRange sides, TBmpHeader& header, TPixelBlock& pixels);

// The same for a whole regular file; the file layer's faults come through.
TStatus ReadBmpFile(const std::filesystem::path& path, TBmpSideRange sides, TBmpHeader& header,
                    TPixelBlock& pixels);
