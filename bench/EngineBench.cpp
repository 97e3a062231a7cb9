// The engine's steps: one transfer, one arc-length lookup, building the
// spokes, and whole mappings on the preview, 1000 and 4000 pixel pictures.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/ArcLength.h"
#include "BenchPictures.h"
#include "engine/DeformEngine.h"
#include "engine/Spokes.h"

namespace {

// Random source and target coordinates keep the memory access scattered, as opposed to a scan
// along rows. The range stops at 740 so that one distribution serves both axes of the 1000 by 750
// picture and stays inside its lower height. The fixed seed makes runs comparable.
void BM_TransferBicubic(benchmark::State& state)
{
    const int32_t w = 1000, h = 750;
    const std::vector<TBgra32> source = PhotoLikePicture(w, h);
    std::vector<TBgra32> output(source.size());
    TDeformEngine engine;
    engine.Prepare(w, h, source.data(), output.data());
    std::mt19937 random(1);
    std::uniform_real_distribution<float> at(0.0f, 740.0f);
    std::vector<float> positions(4096);
    for (float& p : positions)
        p = at(random);
    size_t i = 0;
    for (auto _ : state) {
        engine.TransferBicubic(positions[i], positions[i + 1], positions[i + 2], positions[i + 3]);
        // Four floats make one transfer, and 4096 is a multiple of four, so the mask wraps 4092 +
        // 4 to 0 and positions[i + 3] stays in range. Another table size must keep to a power of
        // two.
        i = (i + 4) & 4095;
    }
    benchmark::DoNotOptimize(output.data());
}
BENCHMARK(BM_TransferBicubic);

// Walks one spoke in steps of 0.37 and starts again past its end, so the lookups cover the whole
// length and not one favourable spot.
void BM_PointAtLength(benchmark::State& state)
{
    std::vector<TPolyline> assist = RingAssistPolylines();
    std::vector<TPolyline> spokes;
    BuildSpokes(assist, spokes);
    const TPolyline& spoke = spokes[spokes.size() / 3];
    float s = 0.0f;
    TPointF point;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PointAtLength(spoke, s, point));
        s = s + 0.37f;
        if (s > spoke.length)
            s = 0.0f;
    }
}
BENCHMARK(BM_PointAtLength);

// The timing includes scaling the assist lines to the picture size. The set is reused from round
// to round, and the counter reports the spokes left by the last one.
void BM_BuildSpokes(benchmark::State& state)
{
    TDeformEngine engine;
    SelectRingShape(engine);
    TSpokeSet set;
    for (auto _ : state) {
        engine.ScaleAssistPolylines(set, int32_t(state.range(0)));
        BuildSpokes(set.scaledAssist, set.spokes);
    }
    state.counters["spokes"] = double(set.spokes.size());
}
BENCHMARK(BM_BuildSpokes)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Arguments: longer side (pictures are 4:3), path (0 parallel, 1 plain
// parallel, 2 reference), threads (0: one per core).
void BM_MapAllPixels(benchmark::State& state)
{
    const auto w = int32_t(state.range(0)), h = w * 3 / 4;
    const std::vector<TBgra32> source = PhotoLikePicture(w, h);
    std::vector<TBgra32> output(source.size());
    TDeformEngine engine;
    SelectRingShape(engine);
    // The argument is cast straight to TMapPath, so renumbering that enumeration changes what each
    // row below measures.
    engine.mapPath = static_cast<TMapPath>(state.range(1));
    engine.mapThreads = int32_t(state.range(2));
    engine.Prepare(w, h, source.data(), output.data());
    // The spokes are made once, before the loop, so only the mapping is timed.
    engine.GenerateAssistPolyline_Dis(engine.fullSet);
    for (auto _ : state)
        engine.MapAllPixels(engine.fullSet.spokes);
    benchmark::DoNotOptimize(output.data());
}
// Wall-clock time is needed here: the main thread's processor time would miss work done on other
// threads.
BENCHMARK(BM_MapAllPixels)
    ->ArgNames({"side", "path", "threads"})
    ->Args({100, 0, 0})
    ->Args({100, 2, 0})
    ->Args({1000, 0, 0})
    ->Args({1000, 0, 1})
    ->Args({1000, 1, 0})
    ->Args({1000, 2, 0})
    ->Args({4000, 0, 0})
    ->Args({4000, 0, 1})
    ->Args({4000, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The reference on the large picture takes seconds: one round.
BENCHMARK(BM_MapAllPixels)
    ->ArgNames({"side", "path", "threads"})
    ->Args({4000, 2, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
