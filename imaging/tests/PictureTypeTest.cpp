#include "PictureType.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PictureType, ComesFromTheEndingInAnyCase)
{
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
        {"/p/photo.gif", kPictureUnknown},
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
        {{'G', 'I', 'F', '8', '9', 'a'}, kPictureUnknown},
        {{}, kPictureUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureTypeOfContent(c.bytes.data(), c.bytes.size()), c.type) << c.bytes.size();
    EXPECT_EQ(PictureTypeOfContent(nullptr, 8), kPictureUnknown);
}

}  // namespace
