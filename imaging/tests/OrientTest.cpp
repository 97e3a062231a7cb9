// Pictures come out upright by their EXIF orientation, from PNG (eXIf) and
// JPEG (APP1) files alike.
#include "CodecFixtures.h"
#include "ExifOrientation.h"
#include "PictureCodec.h"
#include "PictureType.h"
#include "TestFiles.h"
#include "TextOrientation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Six colours A to F, stored as
//   A B C
//   D E F
constexpr TBgra32 kColours[6] = {{10, 0, 0, 255},  {20, 0, 0, 255},  {30, 0, 0, 255},
                                 {40, 0, 0, 255},  {50, 0, 0, 255},  {60, 0, 0, 255}};

// Stores the six colours as a 3 by 2 PNG, top row first. Tests vary only the metadata, so any
// change in the letters comes from the orientation. PNG is lossless, so the colours can be
// compared exactly.
std::vector<uint8_t> SixColourPng(const std::vector<uint8_t>& exif,
                                  std::vector<std::pair<std::string, std::string>> texts = {}, bool itxt = false)
{
    TPngFixture f;
    f.width = 3;
    f.height = 2;
    for (int y = 0; y < 2; ++y) {
        std::vector<png_byte> row;
        for (int x = 0; x < 3; ++x) {
            const TBgra32 c = kColours[y * 3 + x];
            // PNG wants red first, while TBgra32 holds blue first.
            row.push_back(c.r);
            row.push_back(c.g);
            row.push_back(c.b);
        }
        f.rows.push_back(row);
    }
    f.exif = exif;
    f.texts = std::move(texts);
    f.internationalText = itxt;
    return WritePngFixture(f);
}

// The shown picture as letters, top row first, rows split by '/'.
std::string Letters(const TPixelBlock& pixels)
{
    std::string text;
    // Row 0 of a decoded picture is its bottom row, so the walk goes from the last row down.
    for (int32_t y = pixels.height() - 1; y >= 0; --y) {
        // Blue alone tells the colours apart: 10 gives 'A' and 60 gives 'F'.
        for (int32_t x = 0; x < pixels.width(); ++x)
            text += static_cast<char>('A' + pixels.row(y)[x].b / 10 - 1);
        if (y > 0)
            text += '/';
    }
    return text;
}

// Values 5 to 8 swap the sides, so the 3 by 2 picture comes out 2 wide and 3 high. With 6, a
// quarter turn clockwise, the stored left column A, D becomes the top row, read as "DA". Values
// outside 1 to 8 change nothing.
TEST(Orient, EachExifOrientationShowsThePictureUpright)
{
    const struct {
        uint16_t orientation;
        const char* shown;
    } cases[] = {
        {0, "ABC/DEF"},  // not a valid value: left as stored
        {1, "ABC/DEF"}, {2, "CBA/FED"}, {3, "FED/CBA"}, {4, "DEF/ABC"},
        {5, "AD/BE/CF"}, {6, "DA/EB/FC"}, {7, "FC/EB/DA"}, {8, "CF/BE/AD"},
        {9, "ABC/DEF"},
    };
    // The EXIF block names its own byte order, II for little-endian and MM for big-endian, and
    // both must give the same result.
    for (const bool bigEndian : {false, true}) {
        for (const auto& c : cases) {
            const std::vector<uint8_t> png = SixColourPng(ExifWithOrientation(c.orientation, bigEndian));
            TDecodedPicture picture;
            ASSERT_TRUE(DecodePicture(kPicturePng, png.data(), png.size(), picture)) << c.orientation;
            EXPECT_EQ(Letters(picture.pixels), c.shown) << "orientation " << c.orientation << (bigEndian ? " MM" : " II");
        }
    }
}

TEST(Orient, BrokenOrMissingExifLeavesThePictureAsStored)
{
    std::vector<uint8_t> cut = ExifWithOrientation(6, false);
    cut.resize(14);  // the IFD entry is cut
    const std::vector<uint8_t> cases[] = {
        {},
        cut,
        {'I', 'I', 42, 0, 0xFF, 0xFF, 0xFF, 0x7F},  // IFD offset far beyond the block
        {'X', 'X', 1, 2, 3, 4, 5, 6, 7, 8},
    };
    // Each block goes to the parser directly first, then inside a PNG. The empty one is tried on
    // the parser alone.
    for (const auto& exif : cases) {
        EXPECT_EQ(ExifOrientationOf(exif.data(), exif.size()), kOrientUpright) << exif.size();
        if (exif.empty())
            continue;
        const std::vector<uint8_t> png = SixColourPng(exif);
        TDecodedPicture picture;
        // libpng itself refuses an eXIf chunk that does not start "II" or "MM".
        if (DecodePicture(kPicturePng, png.data(), png.size(), picture)) {
            EXPECT_EQ(Letters(picture.pixels), "ABC/DEF") << exif.size();
        }
    }
}

// A phone portrait: stored lying on its side (left half red, right half
// blue), to be turned a quarter clockwise.
TEST(Orient, JpegPortraitFromAPhoneStandsUp)
{
    // Unequal sides let the size checks catch a missing turn: 32 by 16 must become 16 by 32. The
    // colours meet at column 16, a block boundary even with subsampled colour.
    constexpr int kW = 32, kH = 16;
    std::vector<uint8_t> samples;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            samples.insert(samples.end(), {uint8_t(x < kW / 2 ? 255 : 0), 0, uint8_t(x < kW / 2 ? 0 : 255)});
    const std::vector<uint8_t> plain = WriteJpegFixture(kW, kH, 3, JCS_RGB, JCS_YCbCr, samples);
    for (const bool bigEndian : {false, true}) {
        const std::vector<uint8_t> jpeg =
            WithJpegMarker(plain, JPEG_APP0 + 1, ExifApp1(ExifWithOrientation(kOrientTurnedLeft, bigEndian)));
        TDecodedPicture picture;
        ASSERT_TRUE(DecodePicture(kPictureJpeg, jpeg.data(), jpeg.size(), picture));
        ASSERT_EQ(picture.pixels.width(), kH);
        ASSERT_EQ(picture.pixels.height(), kW);
        // Rows count from the bottom, so row 29 lies near the top and row 2 near the bottom. Both
        // samples keep well away from the colour edge, and the wide limits below leave room for
        // JPEG loss.
        const TBgra32 top = picture.pixels.row(kW - 3)[kH / 2];
        const TBgra32 bottom = picture.pixels.row(2)[kH / 2];
        EXPECT_GT(top.r, 200);  // the stored left (red) is now the top
        EXPECT_LT(top.b, 60);
        EXPECT_GT(bottom.b, 200);
        EXPECT_LT(bottom.r, 60);
    }
}

// ImageMagick's way: the EXIF block as hex in a text chunk, 36 bytes a line.
std::string RawExifProfile(const std::vector<uint8_t>& tiff)
{
    // The six-byte "Exif" prefix is part of the block, so it counts in the length written below.
    std::vector<uint8_t> block = {'E', 'x', 'i', 'f', 0, 0};
    block.insert(block.end(), tiff.begin(), tiff.end());
    // The length is decimal, right-aligned in eight columns: a 32-byte block gets six spaces
    // before "32". It counts bytes, not hex digits.
    std::string text = "\nexif\n" + std::string(8 - std::to_string(block.size()).size(), ' ') +
                       std::to_string(block.size()) + "\n";
    static const char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < block.size(); ++i) {
        // High half first: 'E' is 0x45 and is written "45".
        text += kHex[block[i] >> 4];
        text += kHex[block[i] & 15];
        if (i % 36 == 35)
            text += '\n';
    }
    return text + "\n";
}

// The argument lands inside the open rdf:Description tag. It can be an attribute, or begin with
// '>' to close that tag and carry on with an element.
std::string Xmp(const std::string& orientation)
{
    return "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF><rdf:Description xmlns:tiff='http://ns.adobe.com/tiff/1.0/' " +
           orientation + "/></rdf:RDF></x:xmpmeta>";
}

// Orientation that other programs leave in a PNG's text chunks is found as
// they find it; an eXIf chunk, when there is one, comes first.
TEST(Orient, PngTextChunksAndXmpTurnThePicture)
{
    // Turned left gives the same picture as value 6, "DA/EB/FC".
    const std::string raw = RawExifProfile(ExifWithOrientation(kOrientTurnedLeft, false));
    // In the eXIf row the three sources disagree, and "CBA/FED" can only come from the eXIf value
    // 2. The last row holds a readable orientation under the keyword "Comment", which must not
    // count.
    const struct {
        const char* what;
        std::vector<uint8_t> png;
        const char* shown;
    } cases[] = {
        {"raw profile type exif", SixColourPng({}, {{"Raw profile type exif", raw}}), "DA/EB/FC"},
        {"raw profile type APP1", SixColourPng({}, {{"Raw profile type APP1", raw}}), "DA/EB/FC"},
        {"XMP attribute", SixColourPng({}, {{"XML:com.adobe.xmp", Xmp("tiff:Orientation='8'")}}, true), "CF/BE/AD"},
        {"XMP element", SixColourPng({}, {{"XML:com.adobe.xmp", Xmp("><tiff:Orientation>3</tiff:Orientation")}}, true),
         "FED/CBA"},
        {"eXIf before both", SixColourPng(ExifWithOrientation(2, true), {{"Raw profile type exif", raw},
                                                                          {"XML:com.adobe.xmp", Xmp("tiff:Orientation=\"8\"")}}),
         "CBA/FED"},
        {"another text", SixColourPng({}, {{"Comment", "tiff:Orientation='6'"}}), "ABC/DEF"},
    };
    for (const auto& c : cases) {
        TDecodedPicture picture;
        ASSERT_TRUE(DecodePicture(kPicturePng, c.png.data(), c.png.size(), picture)) << c.what;
        EXPECT_EQ(Letters(picture.pixels), c.shown) << c.what;
    }
}

TEST(Orient, MalformedTextGivesNoOrientation)
{
    const std::string good = RawExifProfile(ExifWithOrientation(6, false));
    std::vector<uint8_t> exif;
    EXPECT_TRUE(ExifFromRawProfile(good, exif));
    EXPECT_EQ(ExifOrientationOf(exif.data(), exif.size()), 6);
    // In turn: 40 bytes promised but two given, a digit that is not hex, no length at all, a
    // length too big for 64 bits, and an empty text.
    for (const std::string& bad : {std::string("\nexif\n   40\n4578"), std::string("\nexif\n 2\n45zz"),
                                   std::string("\nexif\n"), std::string("\nexif\n 99999999999999999999\n00"),
                                   std::string("")}) {
        // Starts with a marker byte to show that a failed call leaves the caller's vector as it
        // was.
        std::vector<uint8_t> untouched = {1};
        EXPECT_FALSE(ExifFromRawProfile(bad, untouched)) << bad;
        EXPECT_EQ(untouched, std::vector<uint8_t>{1});
    }
    // The whole number counts: "10" must not pass as 1 because of its first digit. Zero is the
    // answer for no orientation.
    EXPECT_EQ(XmpOrientation("tiff:Orientation=\"10\""), 0);
    EXPECT_EQ(XmpOrientation("tiff:Orientation=\"0\""), 0);
    // A longer name that merely starts the same is passed over and the search goes on. Single
    // quotes and spaces around '=' are accepted.
    EXPECT_EQ(XmpOrientation("tiff:OrientationX=\"6\" tiff:Orientation = '5'"), 5);
    // The name ends the text, with no value to read after it.
    EXPECT_EQ(XmpOrientation("tiff:Orientation"), 0);
}

}  // namespace
