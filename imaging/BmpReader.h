// Reading BMP files into TBgra32 rasters.
//
// The reader works on bytes in memory; ReadBmpFile is a thin wrapper that
// reads the whole file first. Bytes are untrusted: every offset and size is
// checked against the data before it is used, and an uncompressed pixel
// block must be all there before the picture's memory is taken.
//
// Pictures (ReadBmpPicture) may be of every kind common programs write:
// Windows info headers of 40 bytes and more (V2 to V5) and OS/2 headers (12
// bytes, and 16 to 64); 1, 2, 4 and 8 bits with a palette, uncompressed or
// RLE8 and RLE4; 16 bits (5-5-5 unless bit-field masks say otherwise); 24
// bits; 32 bits uncompressed or with bit-field masks; 64 bits (linear light,
// brought to sRGB); rows bottom-up or top-down. Any size within the picture
// budget of PictureBudget.h is taken. The fourth byte of 32 bits, or an
// alpha mask, gives alpha only where some pixel has a non-zero one (most
// programs leave it at 0 when they mean no alpha); pixels an RLE picture
// skips are transparent. A V5 header's embedded ICC profile is handed back.
//
// Drawings (ReadBmp) keep the outline tool's rules: 24 or 32 bits
// uncompressed or with bit fields, Windows headers, sides in a given range.
//
// Refused, each with its true reason: embedded JPEG or PNG data, OS/2
// Huffman and RLE24 compression, depths a BMP cannot have, masks that
// select no bits, overlap or are not one run of bits, palette indexes past
// the palette, RLE runs and moves past the row or the picture.
#pragma once

#include "DecodedPicture.h"
#include "PixelBlock.h"
#include "Status.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

struct TBmpHeader {
    uint32_t fileSize = 0;     // bfSize, as stated; never trusted for reading
    uint32_t pixelOffset = 0;  // bfOffBits
    uint32_t infoSize = 0;     // biSize: 12 and 16 to 64 (but 40, 52, 56) OS/2, 40 and more Windows
    int32_t width = 0;         // biWidth
    int32_t height = 0;        // biHeight as stored; negative for top-down rows
    uint16_t bitCount = 0;     // biBitCount
    uint32_t compression = 0;  // biCompression
    uint32_t coloursUsed = 0;  // biClrUsed: palette entries, 0 for all that the depth allows
    // Bit-field masks in the order red, green, blue, alpha; all 0 unless the
    // file uses bit fields (an alpha mask of 0 means no alpha).
    uint32_t masks[4] = {0, 0, 0, 0};
};

inline constexpr uint32_t kBmpRgb = 0;
inline constexpr uint32_t kBmpRle8 = 1;
inline constexpr uint32_t kBmpRle4 = 2;
inline constexpr uint32_t kBmpBitFields = 3;
inline constexpr uint32_t kBmpJpeg = 4;
inline constexpr uint32_t kBmpPng = 5;
inline constexpr uint32_t kBmpAlphaBitFields = 6;

// Bytes from one row start to the next in the file: width × bits per pixel,
// rounded up to a multiple of 4 bytes.
int64_t BmpRowStride(int32_t width, uint16_t bitCount);

struct TBmpSideRange {
    int32_t min;
    int32_t max;
};

// Reads a drawing from `size` bytes at `data`. Checks come in this order:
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

// Reads a picture of any kind listed above. Faults: kBadContent (not "BM";
// masks, palette indexes or RLE codes that make no picture), kTruncated,
// kBadDepth (a kind not read), kNoMemory, and the budget's refusal
// (PictureTooLarge) for a picture beyond it or with a side of 0. On success
// `picture` holds the pixels, whether they carry alpha and any embedded
// profile; otherwise it is left as it was.
TStatus ReadBmpPicture(const uint8_t* data, size_t size, TBmpHeader& header, TDecodedPicture& picture);
