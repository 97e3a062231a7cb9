/*
 * Takes one picture through the engine and times spoke generation and mapping separately.
 * Prepare's result is only recorded; what ends a run early is a set that failed or came out empty.
 */
#include "DeformRun.h"

#include <chrono>

namespace {

int64_t MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TDeformRunResult RunDeformation(TDeformEngine& engine, TSpokeSet& set, int32_t width, int32_t height,
                                const TBgra32* source, TBgra32* output)
{
    TDeformRunResult result;
    result.prepared = engine.Prepare(width, height, source, output);

    auto start = std::chrono::steady_clock::now();
    engine.GenerateAssistPolyline_Dis(set);
    result.generateMs = MillisecondsSince(start);

    start = std::chrono::steady_clock::now();
    // Tested before the emptiness below, because a failed set is empty too and its own reason
    // would be lost.
    if (!set.status) {
        result.status = set.status;
        return result;
    }
    if (set.scaledAssist.empty() || set.spokes.empty()) {
        result.status = TStatus::Failure("the shape has no assist polylines to map along");
        return result;
    }
    engine.MapAllPixels(set.spokes);
    result.mapMs = MillisecondsSince(start);
    result.pinholes = engine.LastPinholes();
    // Also set after a cancelled mapping.
    result.mapped = true;
    return result;
}
