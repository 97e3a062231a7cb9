#include "ShapeLayout.h"

#include <algorithm>
#include <array>

#include "LittleEndian.h"

TShapeHeader DecodeShapeHeader(std::span<const uint8_t> stored, TShapeKeyCursor& cursor)
{
    std::array<uint8_t, kShapeHeaderBytes> plain{};
    std::copy_n(stored.begin(), std::min<size_t>(stored.size(), plain.size()), plain.begin());
    cursor.Unscramble(plain);
    return {LoadI32(plain.data() + kShapeCountNOffset), LoadI32(plain.data() + kShapeCountMOffset)};
}
