// Where the parallel mapper's first pass keeps, for each output pixel, the
// number of the last sample that writes it. A worker takes rays in falling
// order and a ray's samples from the rim inwards, so the first sample to
// reach a pixel is that worker's last one there: it claims the pixel, and
// later (earlier-numbered) samples on claimed pixels need not be looked at.
// Numbers are 1-based; an unclaimed pixel has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class TSampleClaims {
public:
    TSampleClaims() = default;
    // `numbers` holds `pixels` 32-bit slots (any alignment), `marks` a bit per pixel, zeroed.
    TSampleClaims(void* numbers, uint64_t* marks, int32_t width) : numbers_(static_cast<uint8_t*>(numbers)), marks_(marks), width_(width) {}

    bool Claimed(ptrdiff_t pixel) const { return (marks_[size_t(pixel) >> 6] >> (pixel & 63)) & 1u; }

    void Claim(ptrdiff_t pixel, uint32_t sample)
    {
        std::memcpy(numbers_ + size_t(pixel) * 4, &sample, 4);
        marks_[size_t(pixel) >> 6] |= uint64_t(1) << (pixel & 63);
    }

    // 0 when unclaimed.
    uint32_t Number(ptrdiff_t pixel) const
    {
        if (!Claimed(pixel))
            return 0;
        uint32_t sample;
        std::memcpy(&sample, numbers_ + size_t(pixel) * 4, 4);
        return sample;
    }

    // Every pixel of columns x0 .. x1 in raster rows row0 .. row1 claimed.
    bool AllClaimed(int32_t x0, int32_t x1, int32_t row0, int32_t row1) const
    {
        for (int32_t row = row0; row <= row1; ++row) {
            const uint64_t from = uint64_t(row) * uint64_t(width_) + uint64_t(x0);
            const uint64_t to = uint64_t(row) * uint64_t(width_) + uint64_t(x1);  // inclusive
            for (uint64_t word = from >> 6; word <= to >> 6; ++word) {
                uint64_t want = ~uint64_t(0);
                if (word == from >> 6)
                    want &= ~uint64_t(0) << (from & 63);
                if (word == to >> 6)
                    want &= ~uint64_t(0) >> (63 - (to & 63));
                if ((marks_[word] & want) != want)
                    return false;
            }
        }
        return true;
    }

private:
    uint8_t* numbers_ = nullptr;
    uint64_t* marks_ = nullptr;
    int32_t width_ = 0;
};
