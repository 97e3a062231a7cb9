// Small helpers shared by the imaging tests: a scratch folder and BMP bytes.
#pragma once

#include "Pixels32.h"
#include "testsupport/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Replaces a file that already exists. The folder must be there, since opening a stream creates
// none.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that is missing or cannot be opened gives an empty vector, so tests check the size before
// they index into it where that matters.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // istreambuf_iterator takes the raw bytes; istream_iterator would skip those that look like
    // white space.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the low byte first: 150 becomes 150, 0, 0, 0. The vector must already reach offset + 4,
// as nothing is appended.
inline void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void PutU16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t value = 0;
    // The byte is widened before the shift; as a plain int, a high byte shifted by 24 could run
    // into the sign bit.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

// A well-formed bottom-up BMP of 24 or 32 bits; colour(x, y) gives each
// pixel with y counted from the bottom. 24-bit rows are padded with zeros.
inline std::vector<uint8_t> MakeBmpBytes(int32_t width, int32_t height, uint16_t bitCount,
                                         const std::function<TBgra32(int32_t, int32_t)>& colour)
{
    const size_t bytesPerPixel = bitCount / 8;
    // Rounds the row up to a multiple of four: 15 pixels of 24 bits are 45 bytes, and (45 + 3) / 4
    // * 4 = 48.
    const size_t stride = (static_cast<size_t>(width) * bytesPerPixel + 3) / 4 * 4;
    // Starting from zeros supplies the row padding and the header fields not set below, such as no
    // compression.
    std::vector<uint8_t> bytes(54 + stride * static_cast<size_t>(height), 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    PutU32(bytes, 10, 54);
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, static_cast<uint32_t>(width));
    PutU32(bytes, 22, static_cast<uint32_t>(height));
    PutU16(bytes, 26, 1);
    PutU16(bytes, 28, bitCount);
    PutU32(bytes, 34, static_cast<uint32_t>(stride * static_cast<size_t>(height)));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const TBgra32 p = colour(x, y);
            uint8_t* at = bytes.data() + 54 + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * bytesPerPixel;
            at[0] = p.b;
            at[1] = p.g;
            at[2] = p.r;
            if (bytesPerPixel == 4)
                at[3] = p.a;
        }
    return bytes;
}

// A colour that differs at every position of a picture up to 256 pixels a side.
inline TBgra32 PositionColour(int32_t x, int32_t y)
{
    // Blue and green hold x and y directly, so positions stay distinct until a byte wraps at 256.
    // Alpha runs from 200 to 249, never fully opaque.
    return TBgra32{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y),
                   static_cast<uint8_t>(200 + (x + y) % 50)};
}

inline bool SamePixel(const TBgra32& a, const TBgra32& b)
{
    return a.b == b.b && a.g == b.g && a.r == b.r && a.a == b.a;
}
