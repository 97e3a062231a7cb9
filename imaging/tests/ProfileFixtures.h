// ICC profiles made with Little CMS for the decoder tests, and a check of
// a pixel within a tolerance.
#pragma once

#include "Pixels32.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The profile's bytes; the profile is closed.
inline std::vector<uint8_t> SaveProfile(cmsHPROFILE profile)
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
inline std::vector<uint8_t> LinearSrgbProfile()
{
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = {linear, linear, linear};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(linear);
    return SaveProfile(profile);
}

inline void ExpectNear(const TBgra32& seen, const TBgra32& expected, int tolerance, const std::string& what)
{
    EXPECT_LE(std::abs(seen.b - expected.b), tolerance) << what << " blue " << int(seen.b);
    EXPECT_LE(std::abs(seen.g - expected.g), tolerance) << what << " green " << int(seen.g);
    EXPECT_LE(std::abs(seen.r - expected.r), tolerance) << what << " red " << int(seen.r);
    EXPECT_EQ(seen.a, expected.a) << what << " alpha";
}
