// Embedded ICC profiles bring PNG and JPEG pictures to sRGB; pictures
// without one, or with one that cannot serve, stay as decoded.
#include "CodecFixtures.h"
#include "ColourProfile.h"
#include "PictureCodec.h"
#include "PictureType.h"
#include "ProfileFixtures.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdlib>

namespace {

std::vector<uint8_t> LinearGreyProfile()
{
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), linear);
    // The profile keeps its own copy of the curve, so the curve can be freed before the profile is
    // saved.
    cmsFreeToneCurve(linear);
    return SaveProfile(profile);
}

TEST(ColourProfile, PngWithAProfileComesOutInSrgbAlphaKept)
{
    TPngFixture f;
    f.width = 2;
    f.height = 1;
    f.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    // PNG bytes run red, green, blue, alpha, while TBgra32 lists blue first: the second pixel's
    // blue 64 is checked below as the leading 137.
    f.rows = {{128, 128, 128, 77, 0, 255, 64, 255}};
    f.icc = LinearSrgbProfile();
    const std::vector<uint8_t> png = WritePngFixture(f);
    TDecodedPicture picture;
    ASSERT_TRUE(DecodePicture(kPicturePng, png.data(), png.size(), picture));
    // The file's values are linear, so 128 / 255 = 0.502 becomes 0.737 on the sRGB curve, which is
    // 188 of 255. In the same way 64 becomes 137, while 0 and 255 stay where they are. Alpha is
    // not a colour and does not go through the curve.
    ExpectNear(picture.pixels.row(0)[0], TBgra32{188, 188, 188, 77}, 1, "grey 128");
    ExpectNear(picture.pixels.row(0)[1], TBgra32{137, 255, 0, 255}, 1, "green with some blue");
}

TEST(ColourProfile, JpegWithAProfileComesOutInSrgb)
{
    const std::vector<uint8_t> samples(16 * 16 * 3, 128);
    const std::vector<uint8_t> plain = WriteJpegFixture(16, 16, 3, JCS_RGB, JCS_YCbCr, samples);
    const std::vector<uint8_t> jpeg = WithJpegMarker(plain, JPEG_APP0 + 2, IccApp2(LinearSrgbProfile()));
    TDecodedPicture picture;
    ASSERT_TRUE(DecodePicture(kPictureJpeg, jpeg.data(), jpeg.size(), picture));
    // JPEG is lossy, so the tolerance is wider than for PNG; it stores no alpha, so the pixel must
    // come out opaque.
    ExpectNear(picture.pixels.row(7)[7], TBgra32{188, 188, 188, 255}, 2, "grey 128");

    TDecodedPicture without;
    ASSERT_TRUE(DecodePicture(kPictureJpeg, plain.data(), plain.size(), without));
    ExpectNear(without.pixels.row(7)[7], TBgra32{128, 128, 128, 255}, 1, "no profile");
}

TEST(ColourProfile, ProfilesThatCannotServeLeaveThePixelsAlone)
{
    std::vector<uint8_t> broken = LinearSrgbProfile();
    broken.resize(broken.size() / 2);
    std::vector<uint8_t> noise(500);
    // An ICC header has the signature "acsp" at offset 36. The noise has 36 * 37 + 11 = 1343
    // there, which is 63 as a byte and not 'a'.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>(i * 37 + 11);
    // The grey profile is well formed but describes a single channel, so it cannot be applied to
    // colour pixels.
    const struct {
        const char* what;
        std::vector<uint8_t> profile;
        ProfileOutcome expected;
    } cases[] = {
        {"none", {}, ProfileOutcome::NoProfile},
        {"cut in half", broken, ProfileOutcome::Unusable},
        {"noise", noise, ProfileOutcome::Unusable},
        {"grey", LinearGreyProfile(), ProfileOutcome::Unusable},
        {"linear sRGB", LinearSrgbProfile(), ProfileOutcome::Converted},
    };
    for (const auto& c : cases) {
        TPixelBlock pixels;
        ASSERT_TRUE(pixels.allocate(1, 1));
        pixels.row(0)[0] = TBgra32{128, 128, 128, 9};
        EXPECT_EQ(ConvertToSrgb(pixels, c.profile.data(), c.profile.size()), c.expected) << c.what;
        const uint8_t grey = c.expected == ProfileOutcome::Converted ? 188 : 128;
        // Pixels that were not converted must match exactly, so their tolerance is 0; only the
        // curve's rounding is allowed a step of 1.
        ExpectNear(pixels.row(0)[0], TBgra32{grey, grey, grey, 9}, c.expected == ProfileOutcome::Converted ? 1 : 0,
                   c.what);
    }
}

}  // namespace
