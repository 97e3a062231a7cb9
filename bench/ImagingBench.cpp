// The working copy's zoom and the codecs on a 4000 by 3000 picture.
#include <benchmark/benchmark.h>

#include "BenchPictures.h"
#include "JpegCodec.h"
#include "PngCodec.h"
#include "Zoom.h"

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

}  // namespace
