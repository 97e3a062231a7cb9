// Where the parallel mapper's first pass keeps, for each output pixel, the
// number of the last sample that writes it. A worker takes rays in falling
// order and a ray's samples from the rim inwards, so the first sample to
// reach a pixel is that worker's last one there: it claims the pixel, and
// later (earlier-numbered) samples on claimed pixels need not be looked at.
// Numbers are 1-based; an unclaimed pixel has none.
//
// A bit per pixel marks the claimed ones, by rows, or by columns for a picture
// taller than wide, so that the few long lines of pixels a stretch of samples
// covers on a wide or tall picture are tested a word of marks at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class TSampleClaims {
public:
    TSampleClaims() = default;
    // `numbers` holds width x height 32-bit slots by rows (any alignment),
    // `marks` a bit per pixel, zeroed.
    TSampleClaims(void* numbers, uint64_t* marks, int32_t width, int32_t height)
        : numbers_(static_cast<uint8_t*>(numbers)), marks_(marks), width_(width), height_(height), byColumns_(height > width)
    {
    }

    // The mark of column x in raster row `row`.
    ptrdiff_t MarkOf(int32_t x, int32_t row) const
    {
        return byColumns_ ? ptrdiff_t(x) * height_ + row : ptrdiff_t(row) * width_ + x;
    }

    bool Claimed(ptrdiff_t mark) const { return (marks_[size_t(mark) >> 6] >> (mark & 63)) & 1u; }

    void Claim(ptrdiff_t pixel, ptrdiff_t mark, uint32_t sample)
    {
        std::memcpy(numbers_ + size_t(pixel) * 4, &sample, 4);
        marks_[size_t(mark) >> 6] |= uint64_t(1) << (mark & 63);
    }

    // 0 when unclaimed.
    uint32_t Number(ptrdiff_t pixel, ptrdiff_t mark) const
    {
        if (!Claimed(mark))
            return 0;
        uint32_t sample;
        std::memcpy(&sample, numbers_ + size_t(pixel) * 4, 4);
        return sample;
    }

    // Every pixel of columns x0 .. x1 in raster rows row0 .. row1 claimed.
    bool AllClaimed(int32_t x0, int32_t x1, int32_t row0, int32_t row1) const
    {
        if (byColumns_) {
            for (int32_t x = x0; x <= x1; ++x)
                if (!AllMarked(MarkOf(x, row0), MarkOf(x, row1)))
                    return false;
            return true;
        }
        for (int32_t row = row0; row <= row1; ++row)
            if (!AllMarked(MarkOf(x0, row), MarkOf(x1, row)))
                return false;
        return true;
    }

    // Words of marks AllClaimed reads for such a box, about.
    int64_t BoxWords(int32_t x0, int32_t x1, int32_t row0, int32_t row1) const
    {
        const int64_t lines = byColumns_ ? x1 - x0 + 1 : row1 - row0 + 1;
        const int64_t along = byColumns_ ? row1 - row0 : x1 - x0;
        return lines * (along / 64 + 2);
    }

private:
    // Marks from .. to (inclusive) all set.
    bool AllMarked(ptrdiff_t from, ptrdiff_t to) const
    {
        for (size_t word = size_t(from) >> 6; word <= size_t(to) >> 6; ++word) {
            uint64_t want = ~uint64_t(0);
            if (word == size_t(from) >> 6)
                want &= ~uint64_t(0) << (from & 63);
            if (word == size_t(to) >> 6)
                want &= ~uint64_t(0) >> (63 - (to & 63));
            if ((marks_[word] & want) != want)
                return false;
        }
        return true;
    }

    uint8_t* numbers_ = nullptr;
    uint64_t* marks_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool byColumns_ = false;
};
