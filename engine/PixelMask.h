// One bit per pixel of a picture, by raster rows (row 0 first in memory),
// each row starting on a fresh 64-bit word: threads that work on different
// rows never share a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TPixelMask {
public:
    TPixelMask() = default;
    // All clear; throws std::bad_alloc when memory runs out.
    TPixelMask(int32_t width, int32_t height)
        : width_(width), height_(height), wordsPerRow_((size_t(width) + 63) / 64),
          words_(wordsPerRow_ * size_t(height), 0)
    {
    }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    size_t wordsPerRow() const { return wordsPerRow_; }
    bool empty() const { return words_.empty(); }

    bool Test(int32_t x, int32_t row) const { return (Word(row, x) >> (x & 63)) & 1u; }
    void Set(int32_t x, int32_t row) { words_[Index(row, x)] |= uint64_t(1) << (x & 63); }
    // Columns x0 .. x1 - 1 of one row.
    void SetSpan(int32_t row, int32_t x0, int32_t x1);

    uint64_t Word(int32_t row, int32_t x) const { return words_[Index(row, x)]; }
    const uint64_t* RowWords(int32_t row) const { return words_.data() + size_t(row) * wordsPerRow_; }
    uint64_t* RowWords(int32_t row) { return words_.data() + size_t(row) * wordsPerRow_; }

private:
    size_t Index(int32_t row, int32_t x) const { return size_t(row) * wordsPerRow_ + size_t(x >> 6); }

    int32_t width_ = 0;
    int32_t height_ = 0;
    size_t wordsPerRow_ = 0;
    std::vector<uint64_t> words_;
};
