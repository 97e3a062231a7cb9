#include "ApplyRun.h"

#include <utility>

TApplyRun::~TApplyRun()
{
    if (Active()) {
        RequestStop();
        Wait();
    }
}

bool TApplyRun::Start(TDeformEngine& engine, int32_t width, int32_t height, const TBgra32* source,
                      TBgra32* output, TOnEnded onEnded)
{
    if (Active())
        return false;
    progress_.raysDone = 0;
    progress_.raysTotal = 0;
    progress_.cancel = false;
    result_ = {};
    worker_ = std::thread([this, &engine, width, height, source, output, onEnded = std::move(onEnded)] {
        engine.progress = &progress_;
        result_ = RunDeformation(engine, engine.fullSet, width, height, source, output);
        engine.progress = nullptr;
        if (onEnded)
            onEnded();
    });
    return true;
}

void TApplyRun::RequestStop()
{
    progress_.cancel = true;
}

TDeformRunResult TApplyRun::Wait()
{
    if (worker_.joinable())
        worker_.join();
    return result_;
}
