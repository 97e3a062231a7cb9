/*
 * Builds the key table and applies it, with the cursor's index running on from call to call.
 */
#include "ShapeKey.h"

#include <cstddef>

namespace {

constexpr std::array<uint8_t, 256> MakeShapeKey()
{
    std::array<uint8_t, 256> key{};
    for (unsigned i = 0; i < 256; ++i)
        key[i] = uint8_t(37 * i * i + 101 * i + 59);
    return key;
}

}  // namespace

const std::array<uint8_t, 256> kShapeKey = MakeShapeKey();

void TShapeKeyCursor::Scramble(std::span<uint8_t> bytes)
{
    for (uint8_t& b : bytes)
        b = uint8_t(b + kShapeKey[index_++]);
}

void TShapeKeyCursor::Unscramble(std::span<uint8_t> bytes)
{
    // Undoes Scramble modulo 256: with key byte 59, plain 200 is stored as 3, and 3 - 59 wraps
    // back to 200.
    for (uint8_t& b : bytes)
        b = uint8_t(b - kShapeKey[index_++]);
}
