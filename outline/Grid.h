// A plane of values over a grid of pixels, rows from the top, used by the
// outline finder for masks (uint8_t), fields (float) and labels (int32_t).
// Sample (x, y) stands for the point (x, y): pixel centres lie on whole
// numbers, as in every other outline coordinate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T>
class TGrid {
public:
    TGrid() = default;
    TGrid(int32_t width, int32_t height, T fill = T{})
        : width_(width > 0 && height > 0 ? width : 0),
          height_(width > 0 && height > 0 ? height : 0),
          values_(size_t(width_) * size_t(height_), fill)
    {
    }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // No bounds check: callers keep x and y inside.
    T& at(int32_t x, int32_t y) { return values_[index(x, y)]; }
    const T& at(int32_t x, int32_t y) const { return values_[index(x, y)]; }
    size_t index(int32_t x, int32_t y) const { return size_t(y) * size_t(width_) + size_t(x); }

    T* data() { return values_.data(); }
    const T* data() const { return values_.data(); }
    T& operator[](size_t i) { return values_[i]; }
    const T& operator[](size_t i) const { return values_[i]; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<T> values_;
};

using TMask = TGrid<uint8_t>;
using TField = TGrid<float>;
