/*
 * Checks the two ways a picture's type is found, by the end of its path and by its first bytes,
 * and then the table of formats. Both ways answer with an unknown type when nothing fits, so the
 * cases mix near misses with real matches: cut signatures, an ending with one letter too many, a
 * known tag in the wrong place. The last test walks the format table and ties its endings to the
 * path lookup.
 */
#include "PictureType.h"

#include "PictureFormats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PictureType, ComesFromTheEndingInAnyCase)
{
    // The match is on the last characters of the whole string, so photobmp and a bare bmp count,
    // while x.bmp in the middle of a path does not. The string mp is shorter than the ending bmp,
    // so the length has to be respected too.
    const struct {
        const char* path;
        int32_t type;
    } cases[] = {
        {"/p/photo.bmp", kPictureBmp},
        {"/p/PHOTO.BMP", kPictureBmp},
        {"/p/photo.Bmp", kPictureBmp},
        {"/p/photo.PNG", kPicturePng},
        {"/p/photo.jpg", kPictureJpeg},
        {"/p/photo.JPG", kPictureJpeg},
        {"/p/photo.jpeg", kPictureJpeg},
        {"/p/photo.JPE", kPictureJpeg},
        {"/p/photo.jpgx", kPictureUnknown},
        {"/p/PHOTO.JPEG", kPictureJpeg},
        {"/p/photo.gif", kPictureGif},
        {"/p/photo.WebP", kPictureWebp},
        {"/p/IMG_0001.HEIC", kPictureHeic},
        {"/p/scan.tiff", kPictureTiff},
        {"/p/scan.tif", kPictureTiff},
        {"/p/photo.txt", kPictureUnknown},
        {"/p/photobmp", kPictureBmp},        // no dot needed
        {"bmp", kPictureBmp},
        {"mp", kPictureUnknown},
        {"", kPictureUnknown},
        {"/p/x.bmp/file.txt", kPictureUnknown},
        {"/p/\xd1\x82mp", kPictureUnknown},  // a UTF-8 letter is not an upper-case 'b'
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureTypeOf(c.path), c.type) << c.path;
}

TEST(PictureType, ContentIsKnownByItsFirstBytes)
{
    // In the ISO media rows the bytes after ftyp are a main brand, a four-byte minor version, then
    // the list of compatible brands. The row with mif1 first and avif last is AVIF, while avif in
    // the version's place counts for nothing. A TIFF header followed by CR is camera raw, so that
    // longer match has to win over the plain TIFF one.
    const struct {
        std::vector<uint8_t> bytes;
        int32_t type;
    } cases[] = {
        {{'B', 'M'}, kPictureBmp},
        {{'B', 'm', 0, 0}, kPictureUnknown},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, kPicturePng},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}, kPictureUnknown},  // cut signature
        {{0xFF, 0xD8, 0xFF, 0xE0}, kPictureJpeg},
        {{0xFF, 0xD8}, kPictureUnknown},
        {{'G', 'I', 'F', '8', '9', 'a'}, kPictureGif},
        {{'G', 'I', 'F', '8', '9'}, kPictureUnknown},
        {{'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'E', 'B', 'P'}, kPictureWebp},
        {{'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E'}, kPictureUnknown},
        {{'I', 'I', 42, 0, 8, 0, 0, 0}, kPictureTiff},
        {{'M', 'M', 0, 42, 0, 0, 0, 8}, kPictureTiff},
        {{'I', 'I', 42, 0, 16, 0, 0, 0, 'C', 'R', 2, 0}, kPictureCameraRaw},
        // ISO media: the brands decide, wherever they stand in the list.
        {{0, 0, 0, 24, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c', 0, 0, 0, 0, 'm', 'i', 'f', '1', 'h', 'e', 'i', 'c'}, kPictureHeic},
        {{0, 0, 0, 24, 'f', 't', 'y', 'p', 'm', 'i', 'f', '1', 0, 0, 0, 0, 'm', 'i', 'f', '1', 'a', 'v', 'i', 'f'}, kPictureAvif},
        {{0, 0, 0, 20, 'f', 't', 'y', 'p', 'a', 'v', 'i', 'f', 0, 0, 0, 0, 'm', 'i', 'f', '1'}, kPictureAvif},
        {{0, 0, 0, 20, 'f', 't', 'y', 'p', 'i', 's', 'o', 'm', 0, 0, 0, 0, 'm', 'p', '4', '1'}, kPictureUnknown},
        {{0, 0, 0, 16, 'f', 't', 'y', 'p', 'i', 's', 'o', 'm', 'a', 'v', 'i', 'f', 0, 0, 0, 0}, kPictureUnknown},  // that is the minor version
        {{0, 0, 0, 12, 'j', 'P', ' ', ' ', '\r', '\n', 0x87, '\n'}, kPictureJpeg2000},
        {{0xFF, 0x0A, 0xFA}, kPictureJpegXl},
        {{'8', 'B', 'P', 'S', 0, 1}, kPicturePsd},
        {{'%', 'P', 'D', 'F', '-', '1'}, kPicturePdf},
        {{0, 0, 1, 0, 1, 0, 16, 16}, kPictureIcon},
        {{0, 0, 1, 0, 0, 0}, kPictureUnknown},  // no picture in it
        {{'P', '6', '\n', '2'}, kPicturePnm},
        {{'P', '6', 'x'}, kPictureUnknown},
        {{0xEF, 0xBB, 0xBF, ' ', '<', 's', 'v', 'g', ' '}, kPictureSvg},
        {{'<', '?', 'x', 'm', 'l', ' ', '?', '>', '<', 's', 'v', 'g'}, kPictureSvg},
        {{'<', '?', 'x', 'm', 'l', ' ', '?', '>', '<', 'a'}, kPictureUnknown},
        {{}, kPictureUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureTypeOfContent(c.bytes.data(), c.bytes.size()), c.type) << c.bytes.size();
    // A null pointer gives unknown even with a length above zero.
    EXPECT_EQ(PictureTypeOfContent(nullptr, 8), kPictureUnknown);
}

// No ending of one format may be taken for another's (one a suffix of the
// other), and every row can be named.
TEST(PictureFormats, EveryEndingLeadsBackToItsOwnFormat)
{
    // The loop needs a reference: PictureFormatOf is expected to return the address of the table's
    // own row, which a copy would not have.
    for (const TPictureFormat& format : PictureFormats()) {
        EXPECT_FALSE(format.endings.empty()) << format.name;
        EXPECT_FALSE(format.mimeTypes.empty()) << format.name;
        // A format that is written must also be read; one that is only read passes.
        EXPECT_TRUE(format.read || !format.written) << format.name;
        EXPECT_EQ(PictureFormatOf(format.type), &format) << format.name;
        for (std::string_view ending : format.endings)
            EXPECT_EQ(PictureTypeOf("/p/photo." + std::string(ending)), format.type) << ending;
    }
    EXPECT_EQ(PictureFormatOf(kPictureUnknown), nullptr);
    EXPECT_TRUE(IsWrittenPictureType(kPictureWebp));
    EXPECT_FALSE(IsWrittenPictureType(kPictureHeic));
    EXPECT_EQ(PictureKindText(kPictureJpeg2000), "a JPEG 2000 picture");
}

}  // namespace
