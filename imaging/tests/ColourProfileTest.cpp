// Embedded ICC profiles bring PNG and JPEG pictures to sRGB; pictures
// without one, or with one that cannot serve, stay as decoded.
#include "CodecFixtures.h"
#include "ColourProfile.h"
#include "PictureCodec.h"
#include "PictureType.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdlib>

namespace {

std::vector<uint8_t> SaveProfile(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<uint8_t> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// sRGB's primaries and white with linear tone curves: a stored value v
// means the sRGB colour whose linear light is v / 255, so 128 must come
// out as sRGB's 188 and 64 as 137.
std::vector<uint8_t> LinearSrgbProfile()
{
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = {linear, linear, linear};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(linear);
    return SaveProfile(profile);
}

std::vector<uint8_t> LinearGreyProfile()
{
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), linear);
    cmsFreeToneCurve(linear);
    return SaveProfile(profile);
}

void ExpectNear(const TBgra32& seen, const TBgra32& expected, int tolerance, const char* what)
{
    EXPECT_LE(std::abs(seen.b - expected.b), tolerance) << what << " blue " << int(seen.b);
    EXPECT_LE(std::abs(seen.g - expected.g), tolerance) << what << " green " << int(seen.g);
    EXPECT_LE(std::abs(seen.r - expected.r), tolerance) << what << " red " << int(seen.r);
    EXPECT_EQ(seen.a, expected.a) << what << " alpha";
}

TEST(ColourProfile, PngWithAProfileComesOutInSrgbAlphaKept)
{
    TPngFixture f;
    f.width = 2;
    f.height = 1;
    f.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    f.rows = {{128, 128, 128, 77, 0, 255, 64, 255}};
    f.icc = LinearSrgbProfile();
    const std::vector<uint8_t> png = WritePngFixture(f);
    TDecodedPicture picture;
    ASSERT_TRUE(DecodePicture(kPicturePng, png.data(), png.size(), picture));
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
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>(i * 37 + 11);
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
        ExpectNear(pixels.row(0)[0], TBgra32{grey, grey, grey, 9}, c.expected == ProfileOutcome::Converted ? 1 : 0,
                   c.what);
    }
}

}  // namespace
