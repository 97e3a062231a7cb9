#include "PictureType.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureType, ComesFromTheLastThreeCharactersInAnyCase)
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
        {"/p/photo.jpeg", kPictureUnknown},  // "jpeg" is not one of the three endings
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

}  // namespace
