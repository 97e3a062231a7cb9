/*
 * Lays out TBgra32 rasters as uncompressed BMP bytes, in a file or in a vector. Both file writers
 * start with CheckedStart, which validates the input and builds the header before it opens the
 * file; they then write rows from row 0 up and return what Commit reports. EncodeBmp produces the
 * same layout in memory. Sizes come from RowBytes and MakeBmpFileHeader in each path, so the size
 * fields in the header and the bytes that follow agree.
 */
#include "BmpWriter.h"

#include "ReplacingFile.h"
#include "Translate.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

namespace {

// Shifts instead of copying memory, so the low byte comes first whatever the byte order of the
// machine.
void PutU16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Rounds up to a multiple of 4: 5 pixels at 24 bits are 15 bytes, and (15 + 3) / 4 * 4 = 16. At 32
// bits the rounding changes nothing. The width is widened first because width * 4 can exceed 32
// bits.
uint64_t RowBytes(int32_t width, uint16_t bitCount)
{
    return (static_cast<uint64_t>(width) * (bitCount / 8) + 3) / 4 * 4;
}

// On success the file is open and holds the header, so the caller must continue with the first
// pixel row.
TStatus CheckedStart(const std::filesystem::path& path, const TBgra32* pixels, int32_t width, int32_t height,
                          uint16_t bitCount, TReplacingFile& file)
{
    std::array<uint8_t, 54> header;
    if (!pixels || width < 1 || height < 1)
        return TStatus::Failure(Format(Tr("no picture to write to %s"), path.c_str()));
    // Null pixels and sides below 1 are already handled and the callers pass 24 or 32, so a
    // refusal here can only mean size.
    if (!MakeBmpFileHeader(width, height, bitCount, header))
        return TStatus::Failure(Format(Tr("picture too large for a BMP file: %s"), path.c_str()));
    TStatus status = file.Open();
    if (status)
        file.Write(header.data(), header.size());
    return status;
}

// Blue, green and red of each pixel into `line`, already padded with zeros.
void PackRow24(const TBgra32* row, int32_t width, std::vector<uint8_t>& line)
{
    // Touches just the first 3 * width bytes, so the zero padding survives and one buffer serves
    // each row.
    for (int32_t x = 0; x < width; ++x) {
        line[3 * static_cast<size_t>(x)] = row[x].b;
        line[3 * static_cast<size_t>(x) + 1] = row[x].g;
        line[3 * static_cast<size_t>(x) + 2] = row[x].r;
    }
}

}  // namespace

bool MakeBmpFileHeader(int32_t width, int32_t height, uint16_t bitCount, std::array<uint8_t, 54>& header)
{
    if (width < 1 || height < 1 || (bitCount != 24 && bitCount != 32))
        return false;
    // Cannot wrap: even 4 * (2^31 - 1)^2 plus the 54 header bytes stays below 2^64, so the
    // comparison sees the true size.
    const uint64_t pixelBytes = RowBytes(width, bitCount) * static_cast<uint64_t>(height);
    if (pixelBytes + 54 > std::numeric_limits<uint32_t>::max())
        return false;
    // Callers pass an uninitialised array, and the fields not set below must read as zero.
    header.fill(0);
    header[0] = 'B';
    header[1] = 'M';
    // For 5 × 2 pixels at 24 bits this is 54 + 2 * 16 = 86.
    PutU32(&header[2], static_cast<uint32_t>(54 + pixelBytes));
    PutU32(&header[10], 54);
    PutU32(&header[14], 40);
    PutU32(&header[18], static_cast<uint32_t>(width));
    PutU32(&header[22], static_cast<uint32_t>(height));
    PutU16(&header[26], 1);
    PutU16(&header[28], bitCount);
    PutU32(&header[34], static_cast<uint32_t>(pixelBytes));
    return true;
}

TStatus WriteBmp24(const std::filesystem::path& path, const TBgra32* pixels, int32_t width, int32_t height)
{
    TReplacingFile file(path);
    TStatus status = CheckedStart(path, pixels, width, height, 24, file);
    if (!status)
        return status;
    std::vector<uint8_t> line;
    try {
        line.assign(static_cast<size_t>(RowBytes(width, 24)), 0);
    } catch (const std::bad_alloc&) {
        return TStatus::Failure(Format(Tr("not enough memory to write %s"), path.c_str()));
    }
    for (int32_t y = 0; y < height; ++y) {
        PackRow24(pixels + static_cast<size_t>(y) * static_cast<size_t>(width), width, line);
        // A failed write ends the loop early; the status still comes from Commit.
        if (!file.Write(line.data(), line.size()))
            break;
    }
    return file.Commit();
}

TStatus WriteBmp32(const std::filesystem::path& path, const TBgra32* pixels, int32_t width, int32_t height)
{
    TReplacingFile file(path);
    TStatus status = CheckedStart(path, pixels, width, height, 32, file);
    if (!status)
        return status;
    // Rows of four-byte pixels need no padding, so the raster's memory already has the file's
    // layout and goes out in one piece.
    file.Write(pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(TBgra32));
    return file.Commit();
}

TStatus EncodeBmp(const TBgra32* pixels, int32_t width, int32_t height, uint16_t bitCount, std::vector<uint8_t>& bytes)
{
    std::array<uint8_t, 54> header;
    if (!pixels || !MakeBmpFileHeader(width, height, bitCount, header))
        return TStatus::Failure("no picture, or one too large for a BMP file");
    const size_t rowBytes = static_cast<size_t>(RowBytes(width, bitCount));
    try {
        bytes.assign(header.begin(), header.end());
        bytes.resize(header.size() + rowBytes * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        // Drops the header that may already be there, so a failure does not hand back half a file.
        bytes.clear();
        return TStatus::Failure(TFault::kNoMemory, "not enough memory for the BMP file");
    }
    std::vector<uint8_t> line(rowBytes, 0);
    for (int32_t y = 0; y < height; ++y) {
        const TBgra32* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        // Rows follow the header without gaps: with 16-byte rows, row 1 starts at 54 + 16 = 70.
        uint8_t* at = bytes.data() + header.size() + rowBytes * static_cast<size_t>(y);
        if (bitCount == 24) {
            PackRow24(row, width, line);
            std::copy(line.begin(), line.end(), at);
        } else {
            // At 32 bits rowBytes equals width * 4, exactly the bytes of the source row.
            std::copy_n(reinterpret_cast<const uint8_t*>(row), rowBytes, at);
        }
    }
    return TStatus::Success();
}
