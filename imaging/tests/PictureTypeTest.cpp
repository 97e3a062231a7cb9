#include "PictureType.h"

#include <gtest/gtest.h>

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
        {"/p/PHOTO.JPEG", kPictureJpeg},
        {"/p/photo.Jpe", kPictureJpeg},
        {"/p/photo.jpegx", kPictureUnknown},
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
