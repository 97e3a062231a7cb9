/*
 * Lists the pixels set in one mask but not in another, then grows colour into them from their
 * reached neighbours. The list seeds the first layer, and each layer is averaged, written, marked
 * as reached and then searched for the next. The picture and the mapped mask must change together,
 * because a set bit is what lets a pixel's colour count in later averages.
 */
#include "PinholeFill.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

constexpr int kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

class TFill {
public:
    TFill(TBgra32* output, const TPixelMask& inside, TPixelMask& mapped)
        : output_(output), inside_(inside), mapped_(mapped), width_(inside.width()), height_(inside.height())
    {
    }

    void Run(const std::vector<ptrdiff_t>& pinholes)
    {
        std::vector<ptrdiff_t> layer;
        for (ptrdiff_t pixel : pinholes)
            if (HasReachedNeighbour(pixel))
                layer.push_back(pixel);
        std::vector<TBgra32> values;
        while (!layer.empty()) {
            values.clear();
            // Averages for the whole layer are taken before any is stored, so pixels of one layer
            // never feed each other and their order has no effect.
            for (ptrdiff_t pixel : layer)
                values.push_back(Average(pixel));
            for (size_t i = 0; i < layer.size(); ++i) {
                output_[layer[i]] = values[i];
                mapped_.Set(X(layer[i]), Row(layer[i]));
            }
            // The layer must be marked by now, or NextLayer would return its own pixels again.
            layer = NextLayer(layer);
        }
    }

private:
    int32_t X(ptrdiff_t pixel) const { return int32_t(pixel % width_); }
    int32_t Row(ptrdiff_t pixel) const { return int32_t(pixel / width_); }

    // Calls visit(neighbour index, reached) for each neighbour inside the outline.
    template <typename Visit>
    void ForNeighbours(ptrdiff_t pixel, Visit visit) const
    {
        const int32_t x = X(pixel), row = Row(pixel);
        for (const auto& d : kNeighbours) {
            const int32_t nx = x + d[0], nrow = row + d[1];
            // The bounds tests come first because the mask checks no index: x = -1 would read
            // another word.
            if (nx < 0 || nrow < 0 || nx >= width_ || nrow >= height_ || !inside_.Test(nx, nrow))
                continue;
            visit(ptrdiff_t(nrow) * width_ + nx, mapped_.Test(nx, nrow));
        }
    }

    bool HasReachedNeighbour(ptrdiff_t pixel) const
    {
        bool any = false;
        ForNeighbours(pixel, [&](ptrdiff_t, bool reached) { any = any || reached; });
        return any;
    }

    TBgra32 Average(ptrdiff_t pixel) const
    {
        uint32_t count = 0, alpha = 0, colour[3] = {0, 0, 0};
        ForNeighbours(pixel, [&](ptrdiff_t n, bool reached) {
            if (!reached)
                return;
            const TBgra32 p = output_[n];
            ++count;
            alpha += p.a;
            colour[0] += uint32_t(p.b) * p.a;
            colour[1] += uint32_t(p.g) * p.a;
            colour[2] += uint32_t(p.r) * p.a;
        });
        // count is at least 1, since Run passes only pixels with a reached neighbour. Adding half
        // of it rounds to nearest: alphas 255 and 0 give (255 + 1) / 2 = 128.
        const auto averageAlpha = uint8_t((alpha + count / 2) / count);
        if (averageAlpha == 0)
            return {0, 0, 0, 0};
        // Dividing by the alpha sum undoes the weighting: blue 200 at alpha 255 beside a
        // transparent pixel gives (51000 + 127) / 255 = 200. A nonzero average alpha guarantees a
        // nonzero sum.
        auto byte = [&](uint32_t sum) { return uint8_t((sum + alpha / 2) / alpha); };
        return {byte(colour[0]), byte(colour[1]), byte(colour[2]), averageAlpha};
    }

    // Pinholes beside the pixels just filled.
    std::vector<ptrdiff_t> NextLayer(const std::vector<ptrdiff_t>& filled) const
    {
        std::vector<ptrdiff_t> next;
        for (ptrdiff_t pixel : filled)
            ForNeighbours(pixel, [&](ptrdiff_t n, bool reached) {
                if (!reached)
                    next.push_back(n);
            });
        // Several filled pixels can share a neighbour, and unique drops only adjacent duplicates.
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        return next;
    }

    TBgra32* output_;
    const TPixelMask& inside_;
    TPixelMask& mapped_;
    int32_t width_;
    int32_t height_;
};

}  // namespace

std::vector<ptrdiff_t> FindPinholes(const TPixelMask& inside, const TPixelMask& mapped)
{
    std::vector<ptrdiff_t> pinholes;
    for (int32_t row = 0; row < inside.height(); ++row) {
        const uint64_t* in = inside.RowWords(row);
        const uint64_t* done = mapped.RowWords(row);
        for (size_t w = 0; w < inside.wordsPerRow(); ++w) {
            // Clearing the lowest set bit each time visits just the missing pixels: 1100 in binary
            // gives bit 2, then bit 3.
            for (uint64_t bits = in[w] & ~done[w]; bits != 0; bits &= bits - 1) {
                const auto x = int32_t(w * 64 + size_t(std::countr_zero(bits)));
                pinholes.push_back(ptrdiff_t(row) * inside.width() + x);
            }
        }
    }
    return pinholes;
}

void FillPinholes(TBgra32* output, const TPixelMask& inside, TPixelMask& mapped, const std::vector<ptrdiff_t>& pinholes)
{
    TFill(output, inside, mapped).Run(pinholes);
}
