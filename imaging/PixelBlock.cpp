#include "PixelBlock.h"

#include "HugePages.h"

#include <cstdlib>
#include <limits>

bool TPixelBlock::allocate(int32_t width, int32_t height)
{
    release();
    if (width < 1 || height < 1)
        return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Views address rows with 32-bit byte widths and intptr_t offsets.
    if (static_cast<uint64_t>(width) * 4 > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ||
        count > std::numeric_limits<size_t>::max() / sizeof(TBgra32))
        return false;
    // Zeroed pages that the system hands out on first touch: a block that a
    // decoder abandons after a few rows (a file cut short behind a header
    // that claims a large picture) costs no more memory than those rows.
    pixels_.reset(static_cast<TBgra32*>(std::calloc(count, sizeof(TBgra32))));
    if (!pixels_)
        return false;
    AdviseHugePages(pixels_.get(), count * sizeof(TBgra32));
    width_ = width;
    height_ = height;
    return true;
}

void TPixelBlock::TFreePixels::operator()(TBgra32* pixels) const
{
    std::free(pixels);
}

void TPixelBlock::release()
{
    pixels_.reset();
    width_ = 0;
    height_ = 0;
}

TPixels32View TPixelBlock::view() const
{
    if (!pixels_)
        return TPixels32View{};
    return TPixels32View{reinterpret_cast<uint8_t*>(pixels_.get()), width_ * 4, width_, height_};
}
