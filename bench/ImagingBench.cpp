// The working copy's zoom, the codecs, and what loading adds to decoding
// (colour profile, orientation) on a 4000 by 3000 picture.
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include "BenchPictures.h"
#include "imaging/ColourProfile.h"
#include "imaging/ExifOrientation.h"
#include "imaging/JpegCodec.h"
#include "imaging/Orient.h"
#include "imaging/PictureCodec.h"
#include "imaging/PictureType.h"
#include "imaging/PngCodec.h"
#include "imaging/Zoom.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kW = 4000, kH = 3000;

const std::vector<TBgra32>& Photo()
{
    static const std::vector<TBgra32> photo = PhotoLikePicture(kW, kH);
    return photo;
}

// Arguments: destination width and height.
void BM_Zoom(benchmark::State& state)
{
    const auto dw = int32_t(state.range(0)), dh = int32_t(state.range(1));
    std::vector<TBgra32> destination(size_t(dw) * size_t(dh));
    Photo();  // generated outside the timing
    for (auto _ : state)
        Zoom({Photo().data(), kW, kH, destination.data(), dw, dh});
    benchmark::DoNotOptimize(destination.data());
}
BENCHMARK(BM_Zoom)->Args({100, 75})->Args({1000, 750})->Unit(benchmark::kMillisecond);

void BM_EncodePng(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    Photo();
    for (auto _ : state)
        EncodePng(Photo().data(), kW, kH, bytes);
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DecodePng(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    EncodePng(Photo().data(), kW, kH, bytes);
    for (auto _ : state) {
        TDecodedPicture picture;
        DecodePng(bytes.data(), bytes.size(), picture);
    }
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);

void BM_EncodeJpeg(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    Photo();
    for (auto _ : state)
        EncodeJpeg(Photo().data(), kW, kH, bytes);
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_EncodeJpeg)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    EncodeJpeg(Photo().data(), kW, kH, bytes);
    for (auto _ : state) {
        TDecodedPicture picture;
        DecodeJpeg(bytes.data(), bytes.size(), picture);
    }
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

// Display P3, as phones embed it: P3 primaries, D65 white, sRGB's curve.
std::vector<uint8_t> DisplayP3Profile()
{
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
    const cmsFloat64Number srgbCurve[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<uint8_t> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// The conversion alone, from Display P3 to sRGB, in place.
void BM_ConvertP3ToSrgb(benchmark::State& state)
{
    const std::vector<uint8_t> profile = DisplayP3Profile();
    TPixelBlock pixels;
    pixels.allocate(kW, kH);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(Photo().begin(), Photo().end(), pixels.data());
        state.ResumeTiming();
        ConvertToSrgb(pixels, profile.data(), profile.size());
    }
}
BENCHMARK(BM_ConvertP3ToSrgb)->Unit(benchmark::kMillisecond);

// Turning a phone portrait upright (a quarter turn, sides swapped).
void BM_OrientQuarterTurn(benchmark::State& state)
{
    TPixelBlock pixels;
    pixels.allocate(kW, kH);
    for (auto _ : state) {
        state.PauseTiming();
        if (pixels.width() != kW)
            pixels.allocate(kW, kH);
        std::copy(Photo().begin(), Photo().end(), pixels.data());
        state.ResumeTiming();
        Orient(pixels, kOrientTurnedLeft);
    }
}
BENCHMARK(BM_OrientQuarterTurn)->Unit(benchmark::kMillisecond);

// A JPEG with the ICC profile in APP2 after its SOI. Built byte by byte:
// GCC 12 at -O3 warns falsely about inserting short lists.
std::vector<uint8_t> WithIccProfile(const std::vector<uint8_t>& jpeg, const std::vector<uint8_t>& profile)
{
    static const char kTag[] = "ICC_PROFILE";
    const size_t length = 2 + sizeof kTag + 2 + profile.size();
    std::vector<uint8_t> out;
    out.reserve(jpeg.size() + length + 2);
    for (const uint8_t b : {uint8_t(0xFF), uint8_t(0xD8), uint8_t(0xFF), uint8_t(0xE2), uint8_t(length >> 8),
                            uint8_t(length & 0xFF)})
        out.push_back(b);
    for (const char c : kTag)
        out.push_back(uint8_t(c));
    out.push_back(1);  // piece 1
    out.push_back(1);  // of 1
    for (const uint8_t b : profile)
        out.push_back(b);
    for (size_t i = 2; i < jpeg.size(); ++i)
        out.push_back(jpeg[i]);
    return out;
}

// The whole load of a 12-megapixel photo: argument 0 without a profile, 1
// with a Display P3 profile.
void BM_LoadJpegPhoto(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    EncodeJpeg(Photo().data(), kW, kH, bytes);
    if (state.range(0) == 1)
        bytes = WithIccProfile(bytes, DisplayP3Profile());
    for (auto _ : state) {
        TDecodedPicture picture;
        DecodePicture(kPictureJpeg, bytes.data(), bytes.size(), picture);
    }
}
BENCHMARK(BM_LoadJpegPhoto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
