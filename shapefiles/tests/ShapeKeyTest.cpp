#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "ShapeKey.h"

// Zeros scramble to the key itself, so this shows which key byte each file
// offset uses: the index wraps at 256 and carries on across calls.
TEST(ShapeKey, RunningIndexWrapsAndContinuesAcrossSections)
{
    std::vector<uint8_t> header(44, 0);
    std::vector<uint8_t> section(16 * 20, 0);
    TShapeKeyCursor cursor;
    cursor.Scramble(header);
    cursor.Scramble(section);
    for (size_t f = 0; f < header.size(); ++f)
        ASSERT_EQ(header[f], kShapeKey[f % 256]) << f;
    for (size_t i = 0; i < section.size(); ++i)
        ASSERT_EQ(section[i], kShapeKey[(44 + i) % 256]) << i;
}

TEST(ShapeKey, UnscrambleUndoesScramble)
{
    std::vector<uint8_t> plain(700);
    std::iota(plain.begin(), plain.end(), uint8_t(3));
    std::vector<uint8_t> bytes = plain;
    TShapeKeyCursor(0).Scramble(bytes);
    EXPECT_NE(bytes, plain);
    TShapeKeyCursor(0).Unscramble(bytes);
    EXPECT_EQ(bytes, plain);
}
