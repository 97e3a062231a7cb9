/*
 * Reads the two counts from the scrambled header and finds where the assist section ends by
 * hopping over its polylines without decoding them.
 */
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

bool FindAssistSectionEnd(std::span<const uint8_t> bytes, uint64_t& end)
{
    if (bytes.size() < kShapeHeaderBytes)
        return false;
    TShapeKeyCursor cursor;
    const TShapeHeader header = DecodeShapeHeader(bytes.first(kShapeHeaderBytes), cursor);
    if (header.n < 0 || header.m < 0)
        return false;
    uint64_t pos = OutlineSectionEnd(header.n);
    for (int32_t i = 0; i < header.m; ++i) {
        // The size is compared before subtracting, since an outline announced longer than the file
        // would make the difference wrap.
        if (bytes.size() < pos || bytes.size() - pos < kAssistPolylineHeadBytes)
            return false;
        const int32_t k = LoadI32(bytes.data() + pos);
        pos += kAssistPolylineHeadBytes;
        if (k < 0 || (bytes.size() - pos) / kAssistStepBytes < uint64_t(k))
            return false;
        pos += uint64_t(k) * kAssistStepBytes;
    }
    // With m = 0 the loop checks nothing, so this alone catches a cut-off outline: n = 2 needs 92
    // bytes.
    if (bytes.size() < pos)
        return false;
    end = pos;
    return true;
}
