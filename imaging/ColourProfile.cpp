/*
 * Converts pixels to sRGB with Little CMS, and builds ICC profiles from bare primaries. Both
 * converters take the same path: check the arguments, make a context with its own error handler,
 * open the profile and test its colour space, build the transform, and only then write pixels, so
 * a failure on the way leaves the picture unchanged. RgbProfileFor supplies profile bytes that
 * ConvertToSrgb can read like embedded ones. TLcms holds the handles in all three functions and
 * frees them on each return.
 */
#include "ColourProfile.h"

#include <lcms2.h>

#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

// Broken profiles are an expected input; Little CMS's complaints about them
// go nowhere.
void IgnoreLcmsError(cmsContext, cmsUInt32Number, const char*) {}

// Owns whatever handles have been set so far; null ones are skipped, which lets a function return
// after any step. It must not be copied, or the same handles would be freed twice.
struct TLcms {
    cmsContext context = nullptr;
    cmsHPROFILE from = nullptr;
    cmsHPROFILE srgb = nullptr;
    cmsHTRANSFORM transform = nullptr;

    // The context goes last because the profiles and the transform were created in it.
    ~TLcms()
    {
        if (transform)
            cmsDeleteTransform(transform);
        if (srgb)
            cmsCloseProfile(srgb);
        if (from)
            cmsCloseProfile(from);
        if (context)
            cmsDeleteContext(context);
    }
};

bool IsRgbImageProfile(cmsHPROFILE profile)
{
    if (cmsGetColorSpace(profile) != cmsSigRgbData)
        return false;
    // The colour space alone is not enough: a device link can also report RGB, yet it does not
    // describe the colours of a picture.
    const cmsProfileClassSignature kind = cmsGetDeviceClass(profile);
    return kind == cmsSigInputClass || kind == cmsSigDisplayClass || kind == cmsSigOutputClass ||
           kind == cmsSigColorSpaceClass;
}

}  // namespace

ProfileOutcome ConvertToSrgb(TPixelBlock& pixels, const uint8_t* profile, size_t size)
{
    if (!profile || size == 0 || pixels.empty())
        return ProfileOutcome::NoProfile;
    // Little CMS takes a 32-bit length; a larger size would be cut short by the cast below.
    if (size > std::numeric_limits<cmsUInt32Number>::max())
        return ProfileOutcome::Unusable;
    TLcms lcms;
    lcms.context = cmsCreateContext(nullptr, nullptr);
    if (!lcms.context)
        return ProfileOutcome::Unusable;
    // Has to precede the opening of the profile, where a broken one is first reported.
    cmsSetLogErrorHandlerTHR(lcms.context, IgnoreLcmsError);
    lcms.from = cmsOpenProfileFromMemTHR(lcms.context, profile, static_cast<cmsUInt32Number>(size));
    if (!lcms.from || !IsRgbImageProfile(lcms.from))
        return ProfileOutcome::Unusable;
    lcms.srgb = cmsCreate_sRGBProfileTHR(lcms.context);
    if (!lcms.srgb)
        return ProfileOutcome::Unusable;
    // Alpha is left alone: the transform runs in place and writes only the
    // three colour bytes of each pixel.
    lcms.transform = cmsCreateTransformTHR(lcms.context, lcms.from, TYPE_BGRA_8, lcms.srgb, TYPE_BGRA_8,
                                           INTENT_PERCEPTUAL, 0);
    if (!lcms.transform)
        return ProfileOutcome::Unusable;
    const auto width = static_cast<cmsUInt32Number>(pixels.width());
    // Source and destination can be the same row because both formats take four bytes per pixel.
    for (int32_t y = 0; y < pixels.height(); ++y)
        cmsDoTransform(lcms.transform, pixels.row(y), pixels.row(y), width);
    return ProfileOutcome::Converted;
}

bool ConvertCmykToSrgb(TPixelBlock& pixels, bool inverted, const uint8_t* profile, size_t size)
{
    if (!profile || size == 0 || pixels.empty() || size > std::numeric_limits<cmsUInt32Number>::max())
        return false;
    TLcms lcms;
    lcms.context = cmsCreateContext(nullptr, nullptr);
    if (!lcms.context)
        return false;
    cmsSetLogErrorHandlerTHR(lcms.context, IgnoreLcmsError);
    lcms.from = cmsOpenProfileFromMemTHR(lcms.context, profile, static_cast<cmsUInt32Number>(size));
    if (!lcms.from || cmsGetColorSpace(lcms.from) != cmsSigCmykData)
        return false;
    lcms.srgb = cmsCreate_sRGBProfileTHR(lcms.context);
    if (!lcms.srgb)
        return false;
    // The _REV format reads each byte as 255 minus the ink, so a stored 0 means full ink.
    lcms.transform = cmsCreateTransformTHR(lcms.context, lcms.from, inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8,
                                           lcms.srgb, TYPE_BGRA_8, INTENT_PERCEPTUAL, 0);
    if (!lcms.transform)
        return false;
    const auto width = static_cast<size_t>(pixels.width());
    // Allocated before the first row is converted, so running out of memory cannot leave the
    // picture half converted.
    std::vector<TBgra32> inks;
    try {
        inks.resize(width);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int32_t y = 0; y < pixels.height(); ++y) {
        TBgra32* row = pixels.row(y);
        // The field names of TBgra32 do not apply to this copy: its four bytes are C, M, Y and K.
        std::memcpy(inks.data(), row, width * sizeof(TBgra32));
        cmsDoTransform(lcms.transform, inks.data(), row, static_cast<cmsUInt32Number>(width));
        // The transform writes three colour bytes and leaves the fourth, which still holds K; a K
        // byte of 40 would otherwise show up as alpha 40.
        for (size_t x = 0; x < width; ++x)
            row[x].a = 255;
    }
    return true;
}

std::vector<uint8_t> RgbProfileFor(const TChromaticities& c)
{
    TLcms lcms;
    lcms.context = cmsCreateContext(nullptr, nullptr);
    if (!lcms.context)
        return {};
    cmsSetLogErrorHandlerTHR(lcms.context, IgnoreLcmsError);
    // The sRGB curve as IEC 61966-2-1 gives it: type 4 of the ICC's parametric curves.
    const cmsFloat64Number srgbCurve[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(lcms.context, 4, srgbCurve);
    if (!curve)
        return {};
    const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
    const cmsCIExyYTRIPLE primaries{{c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
    // One curve serves all three channels.
    cmsToneCurve* curves[3] = {curve, curve, curve};
    lcms.from = cmsCreateRGBProfileTHR(lcms.context, &white, &primaries, curves);
    // The profile keeps its own copy of the curve, so it is freed here, before the result is
    // tested, and no return path leaks it.
    cmsFreeToneCurve(curve);
    cmsUInt32Number size = 0;
    // With a null buffer the call just reports the size needed; the second call fills a buffer of
    // that size.
    if (!lcms.from || !cmsSaveProfileToMem(lcms.from, nullptr, &size) || size == 0)
        return {};
    std::vector<uint8_t> profile(size);
    if (!cmsSaveProfileToMem(lcms.from, profile.data(), &size))
        return {};
    profile.resize(size);
    return profile;
}
