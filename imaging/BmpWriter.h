// Writing pictures as uncompressed bottom-up BMP files.
//
// Header (little-endian): "BM", bfSize = 54 + pixel bytes, 0, bfOffBits 54;
// biSize 40, biWidth, biHeight (positive: row 0 of the raster is the file's
// first row), planes 1, biBitCount, no compression, biSizeImage = pixel
// bytes, resolution and colour counts 0. Files are written with
// TReplacingFile, so a failed write keeps the previous file.
#pragma once

#include "Status.h"
#include "Pixels32.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

// The 54 header bytes for a picture of width × height at 24 or 32 bits;
// false when the file would not fit the format's 32-bit sizes.
bool MakeBmpFileHeader(int32_t width, int32_t height, uint16_t bitCount, std::array<uint8_t, 54>& header);

// Blue, green and red of each pixel, the fourth byte dropped; each row
// padded with zeros to a multiple of 4 bytes.
TStatus WriteBmp24(const std::filesystem::path& path, const TBgra32* pixels, int32_t width, int32_t height);

// All four bytes of each pixel, rows without padding.
TStatus WriteBmp32(const std::filesystem::path& path, const TBgra32* pixels, int32_t width, int32_t height);

// The same file, 24 or 32 bits, as bytes in memory (for standard output).
TStatus EncodeBmp(const TBgra32* pixels, int32_t width, int32_t height, uint16_t bitCount, std::vector<uint8_t>& bytes);
