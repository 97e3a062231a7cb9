/*
 * Runs PNG data through the decoder and encoder and compares the pixels with known colours. Test
 * pictures are described in a fixture, as raw rows from the top down, and turned into PNG bytes;
 * DecodePng gives them back as blue, green, red, alpha with the bottom row first, so y is flipped
 * between the two. The later tests damage finished files, by cutting, patching or inserting bytes,
 * and expect a false status.
 */
#include "PngCodec.h"

#include "CodecFixtures.h"
#include "ImagingMessages.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// A 4 by 3 picture whose top-left pixel differs from all the others; each
// pixel is given as the raw samples of the fixture's format.
TPngFixture Picture(int colourType, int bitDepth, std::vector<png_byte> corner, std::vector<png_byte> rest)
{
    // The corner and rest lists hold one pixel each, so their length must fit the format: three
    // bytes for 8-bit RGB, eight for 16-bit RGBA, with the high byte of each sample first.
    TPngFixture f;
    f.width = 4;
    f.height = 3;
    f.colourType = colourType;
    f.bitDepth = bitDepth;
    for (int y = 0; y < 3; ++y) {
        std::vector<png_byte> row;
        for (int x = 0; x < 4; ++x) {
            const auto& p = (x == 0 && y == 0) ? corner : rest;
            row.insert(row.end(), p.begin(), p.end());
        }
        f.rows.push_back(row);
    }
    return f;
}

// Below 8 bits a row of four pixels fits in one byte: the top row gets
// `firstByte` (its first pixel in the high bits), the other rows 0.
TPngFixture PackedPicture(int colourType, int bitDepth, png_byte firstByte)
{
    TPngFixture f;
    f.width = 4;
    f.height = 3;
    f.colourType = colourType;
    f.bitDepth = bitDepth;
    // At 2 bits 0x40 is 01 00 00 00, so the first pixel is 1 and the other three are 0; at 1 bit
    // 0x80 sets only the first pixel.
    f.rows = {{firstByte}, {0}, {0}};
    return f;
}

// The fixture comes by value, so a freshly built picture can be passed in and returned changed.
// The alpha list belongs to the palette by position: {0, 255} makes entry 0 transparent and entry
// 1 opaque.
TPngFixture WithPalette(TPngFixture f, std::vector<png_color> palette, std::vector<png_byte> alpha = {})
{
    f.palette = std::move(palette);
    f.paletteAlpha = std::move(alpha);
    return f;
}

TPngFixture WithTransparent(TPngFixture f, png_color_16 colour)
{
    f.transparent = colour;
    return f;
}

TEST(PngCodec, DecodesEveryColourTypeToBgraWithTheTopRowLast)
{
    // Fixture samples are red first, expected pixels blue first: {10, 20, 30} becomes {30, 20, 10,
    // 255}. Palette index 1 picks {0, 0, 250}, so its 250 moves to the front. A 16-bit sample is
    // reduced to 8 bits, 0x7F7F to 127 and 0x8080 to 128; a 1-bit grey is stretched, so 1 becomes
    // 255. A pixel equal to the transparent colour gets alpha 0 but keeps its colour.
    const struct {
        const char* what;
        TPngFixture fixture;
        TBgra32 corner;  // expected at the top-left, which is (0, 2) bottom-up
        TBgra32 rest;
        bool hasAlpha;
    } cases[] = {
        {"rgb 8", Picture(PNG_COLOR_TYPE_RGB, 8, {10, 20, 30}, {1, 2, 3}), {30, 20, 10, 255}, {3, 2, 1, 255}, false},
        {"rgba 8", Picture(PNG_COLOR_TYPE_RGBA, 8, {10, 20, 30, 40}, {1, 2, 3, 255}), {30, 20, 10, 40}, {3, 2, 1, 255}, true},
        {"palette 8", WithPalette(Picture(PNG_COLOR_TYPE_PALETTE, 8, {1}, {0}), {{200, 0, 0}, {0, 0, 250}}),
         {250, 0, 0, 255}, {0, 0, 200, 255}, false},
        {"palette 2 with tRNS", WithPalette(PackedPicture(PNG_COLOR_TYPE_PALETTE, 2, 0x40), {{9, 9, 9}, {0, 250, 0}}, {0, 255}),
         {0, 250, 0, 255}, {9, 9, 9, 0}, true},
        {"grey 8", Picture(PNG_COLOR_TYPE_GRAY, 8, {77}, {5}), {77, 77, 77, 255}, {5, 5, 5, 255}, false},
        {"grey 1", PackedPicture(PNG_COLOR_TYPE_GRAY, 1, 0x80), {255, 255, 255, 255}, {0, 0, 0, 255}, false},
        {"grey alpha 8", Picture(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {77, 128}, {5, 255}), {77, 77, 77, 128}, {5, 5, 5, 255}, true},
        {"grey 16", Picture(PNG_COLOR_TYPE_GRAY, 16, {0xFF, 0xFF}, {0x80, 0x80}), {255, 255, 255, 255}, {128, 128, 128, 255}, false},
        {"rgba 16", Picture(PNG_COLOR_TYPE_RGBA, 16, {0xFF, 0xFF, 0, 0, 0x7F, 0x7F, 0x80, 0x80}, {0, 0, 0, 0, 0, 0, 0xFF, 0xFF}),
         {127, 0, 255, 128}, {0, 0, 0, 255}, true},
        {"rgb with tRNS", WithTransparent(Picture(PNG_COLOR_TYPE_RGB, 8, {10, 20, 30}, {1, 2, 3}), png_color_16{0, 1, 2, 3, 0}),
         {30, 20, 10, 255}, {3, 2, 1, 0}, true},
        {"grey with tRNS", WithTransparent(Picture(PNG_COLOR_TYPE_GRAY, 8, {77}, {5}), png_color_16{0, 0, 0, 0, 77}),
         {77, 77, 77, 0}, {5, 5, 5, 255}, true},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = WritePngFixture(c.fixture);
        TDecodedPicture picture;
        const TStatus status = DecodePng(bytes.data(), bytes.size(), picture);
        ASSERT_TRUE(status) << c.what << ": " << status.detail;
        ASSERT_EQ(picture.pixels.width(), 4) << c.what;
        ASSERT_EQ(picture.pixels.height(), 3) << c.what;
        EXPECT_EQ(picture.hasAlpha, c.hasAlpha) << c.what;
        EXPECT_TRUE(SamePixel(picture.pixels.row(2)[0], c.corner)) << c.what;
        // These points lie beside the corner, at the bottom left and in the middle row. With the
        // rows the wrong way up, the corner's colour would turn up at (0, 0).
        for (auto [x, y] : {std::pair{1, 2}, std::pair{0, 0}, std::pair{3, 1}})
            EXPECT_TRUE(SamePixel(picture.pixels.row(y)[x], c.rest)) << c.what << " at " << x << "," << y;
    }
}

TEST(PngCodec, DecodesInterlacedPicturesInPlace)
{
    // PNG interlacing works in tiles of 8 by 8, so 13 by 11 leaves part-filled tiles at the right
    // and bottom edges.
    TPngFixture f;
    f.width = 13;
    f.height = 11;
    f.colourType = PNG_COLOR_TYPE_RGBA;
    f.interlaced = true;
    for (int y = 0; y < f.height; ++y) {
        std::vector<png_byte> row;
        for (int x = 0; x < f.width; ++x) {
            // The fixture's rows run from the top, the decoded ones from the bottom: for y = 0 the
            // colour of row 10 is written, and it must come back in row(10).
            const TBgra32 p = PositionColour(x, f.height - 1 - y);
            row.insert(row.end(), {p.r, p.g, p.b, p.a});
        }
        f.rows.push_back(row);
    }
    const std::vector<uint8_t> bytes = WritePngFixture(f);
    TDecodedPicture picture;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), picture));
    for (int32_t y = 0; y < f.height; ++y)
        for (int32_t x = 0; x < f.width; ++x)
            ASSERT_TRUE(SamePixel(picture.pixels.row(y)[x], PositionColour(x, y))) << x << "," << y;
}

TEST(PngCodec, RoundTripKeepsEveryPixelAndItsAlpha)
{
    TPixelBlock source;
    source.allocate(37, 23);
    for (int32_t y = 0; y < 23; ++y)
        for (int32_t x = 0; x < 37; ++x)
            source.row(y)[x] = PositionColour(x, y);
    source.row(0)[0] = TBgra32{0, 0, 255, 7};  // one distinct corner: bottom-left
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(source.data(), 37, 23, bytes));
    TDecodedPicture picture;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), picture));
    EXPECT_TRUE(picture.hasAlpha);
    ASSERT_EQ(picture.pixels.width(), 37);
    ASSERT_EQ(picture.pixels.height(), 23);
    for (size_t i = 0; i < source.pixelCount(); ++i)
        ASSERT_TRUE(SamePixel(picture.pixels.data()[i], source.data()[i])) << i;
}

TEST(PngCodec, TruncatedOrDamagedFilesFailWithAReason)
{
    TPixelBlock source;
    source.allocate(64, 64);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            source.row(y)[x] = PositionColour(x * 3, y * 7);
    std::vector<uint8_t> whole;
    ASSERT_TRUE(EncodePng(source.data(), 64, 64, whole));

    std::vector<std::vector<uint8_t>> damaged;
    // The cuts fall inside the signature, right after it, inside the header chunk, halfway, before
    // the 12-byte IEND chunk and one byte short of the end. The last two leave the pixel data
    // whole and must fail all the same.
    for (size_t keep : {size_t{1}, size_t{8}, size_t{30}, whole.size() / 2, whole.size() - 12, whole.size() - 1})
        damaged.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
    std::vector<uint8_t> badCrc = whole;
    badCrc[40] ^= 0x55;  // inside the image data
    damaged.push_back(badCrc);
    damaged.push_back({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});

    for (const auto& bytes : damaged) {
        TDecodedPicture picture;
        const TStatus status = DecodePng(bytes.data(), bytes.size(), picture);
        EXPECT_FALSE(status) << bytes.size();
        EXPECT_EQ(status.detail.rfind("PNG: ", 0), 0u) << status.detail;
        EXPECT_TRUE(status.message.empty());
        EXPECT_TRUE(picture.pixels.empty());
    }
}

// A header alone, claiming a size: the budget must refuse it before the
// picture's memory is taken.
std::vector<uint8_t> HeaderOnlyPng(uint32_t width, uint32_t height)
{
    TPngFixture f = Picture(PNG_COLOR_TYPE_RGB, 8, {0, 0, 0}, {0, 0, 0});
    std::vector<uint8_t> bytes = WritePngFixture(f);
    bytes.resize(33);  // signature and IHDR
    for (int i = 0; i < 4; ++i) {
        // Both sizes are stored with the high byte first; for 20001 the four steps write 0, 0,
        // 0x4E and 0x21.
        bytes[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
}

TEST(PngCodec, PicturesBeyondTheBudgetAreRefusedFromTheirHeader)
{
    // 20000 by 12500, which is 250,000,000 pixels, passes the size check, and one more row is
    // refused. A side of 20001 is refused however small the other is.
    const struct {
        uint32_t width, height;
        bool tooLarge;
    } cases[] = {
        {20001, 1, true}, {1, 20001, true}, {20000, 12501, true}, {0x7FFFFFFF, 0x7FFFFFFF, true},
        {20000, 12500, false},  // within the budget: fails only because the data is missing
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = HeaderOnlyPng(c.width, c.height);
        TDecodedPicture picture;
        const TStatus status = DecodePng(bytes.data(), bytes.size(), picture);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.message, c.tooLarge ? PictureTooLargeMessage() : "") << c.width << "x" << c.height;
    }
}

// A chunk whose stated length runs past the end of the data: libpng would set
// aside the stated size (654 MB here) before reading a byte of it.
TEST(PngCodec, AChunkLongerThanTheFileIsRefusedBeforeItIsRead)
{
    TPngFixture f = Picture(PNG_COLOR_TYPE_RGB, 8, {0, 0, 0}, {0, 0, 0});
    const std::vector<uint8_t> whole = WritePngFixture(f);
    std::vector<uint8_t> bytes(whole.begin(), whole.begin() + 33);  // signature and IHDR
    // The first four bytes are the chunk's length, 0x2700000D or 654,311,437. The rest of the real
    // file is put back after these bytes, so data does follow, but far less than the length
    // states.
    const uint8_t text[] = {0x27, 0x00, 0x00, 0x0d, 't', 'E', 'X', 't', 'T', 'i', 't', 'l', 'e', 0, 'a'};
    bytes.insert(bytes.end(), std::begin(text), std::end(text));
    bytes.insert(bytes.end(), whole.begin() + 33, whole.end());

    TDecodedPicture picture;
    const TStatus status = DecodePng(bytes.data(), bytes.size(), picture);
    EXPECT_FALSE(status);
    EXPECT_NE(status.detail.find("ends inside a chunk"), std::string::npos) << status.detail;
    EXPECT_TRUE(picture.pixels.empty());
}

}  // namespace
