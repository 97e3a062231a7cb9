/*
 * Writes a one-pixel PNG to a temporary folder and decodes it back by the type the caller passes,
 * then checks that bad paths and wrong types give a false status with a non-empty detail.
 */
#include "PictureCodec.h"

#include "PictureType.h"
#include "PngCodec.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureCodec, FilesAreReadWholeAndDecodedByType)
{
    TTempDir dir;
    const TBgra32 pixel{1, 2, 3, 4};
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(&pixel, 1, 1, png));
    WriteBytes(dir / "one.png", png);
    std::filesystem::create_directory(dir / "folder.png");

    TDecodedPicture picture;
    ASSERT_TRUE(DecodePictureFile(kPicturePng, dir / "one.png", picture));
    EXPECT_TRUE(SamePixel(picture.pixels.row(0)[0], pixel));

    // /dev/zero never reaches an end, so a decoder that read it whole before checking the kind of
    // file would hang here rather than fail.
    const struct {
        const char* what;
        int32_t type;
        std::filesystem::path path;
    } failures[] = {
        {"missing", kPicturePng, dir / "none.png"},
        {"a folder", kPicturePng, dir / "folder.png"},
        {"PNG bytes read as JPEG", kPictureJpeg, dir / "one.png"},
        {"no codec for BMP", kPictureBmp, dir / "one.png"},
        {"not a regular file", kPicturePng, "/dev/zero"},
    };
    for (const auto& c : failures) {
        TDecodedPicture other;
        const TStatus status = DecodePictureFile(c.type, c.path, other);
        EXPECT_FALSE(status) << c.what;
        EXPECT_FALSE(status.detail.empty()) << c.what;
    }
}

}  // namespace
