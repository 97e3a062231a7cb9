/*
 * Keeps the colour in one atomic word with relaxed order, so a store publishes nothing but the
 * colour itself.
 */
#include "BackgroundColour.h"

#include <atomic>

namespace {

std::atomic<uint32_t> gBackgroundColour{kOpaqueWhite};

}  // namespace

uint32_t BackgroundColour()
{
    return gBackgroundColour.load(std::memory_order_relaxed);
}

void SetBackgroundColour(uint32_t value)
{
    gBackgroundColour.store(value, std::memory_order_relaxed);
}

TBgra32 BackgroundPixel()
{
    // A single load takes all four bytes from the same store.
    const uint32_t value = BackgroundColour();
    return TBgra32{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                   static_cast<uint8_t>(value >> 24)};
}
