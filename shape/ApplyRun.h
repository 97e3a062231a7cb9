// One full-size deformation (Apply) run on a worker thread, so the window
// keeps painting while the picture is warped.
//
// Ownership during a run: from Start until Wait returns, the engine and both
// rasters belong to the worker; the window must neither read nor write them
// (it may read Progress()). The run itself is RunDeformation, the same calls
// a blocking Apply makes, so the result bytes do not depend on the thread.
// Destroying a running TApplyRun asks the run to stop and waits for it.
// Nothing thrown inside the run leaves the worker: an allocation failure (or
// any other exception) ends the run with Failure() saying why.
#pragma once

#include "engine/DeformEngine.h"
#include "engine/DeformProgress.h"
#include "engine/DeformRun.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class TApplyRun {
public:
    // Called on the worker thread once the run has ended; it must only post
    // a notice to the window's thread.
    using TOnEnded = std::function<void()>;
    // The run itself; RunDeformation unless a test puts another in.
    using TWork = std::function<TDeformRunResult(TDeformEngine&, TSpokeSet&, int32_t, int32_t, const TBgra32*,
                                                 TBgra32*)>;

    TApplyRun() = default;
    TApplyRun(const TApplyRun&) = delete;
    TApplyRun& operator=(const TApplyRun&) = delete;
    ~TApplyRun();

    // Starts the run over the engine's full set. False (nothing started)
    // while another run is active.
    bool Start(TDeformEngine& engine, int32_t width, int32_t height, const TBgra32* source, TBgra32* output,
               TOnEnded onEnded);

    // Started and not yet waited for.
    bool Active() const { return worker_.joinable(); }

    // Asks the mapping to stop early; the output is then incomplete.
    void RequestStop();
    bool StopRequested() const { return progress_.cancel.load(); }

    // Waits for the worker and hands the engine and rasters back.
    TDeformRunResult Wait();

    // Why the last run failed (it threw); empty when it did not. The output
    // of a failed run is incomplete. Read after Wait.
    const std::string& Failure() const { return failure_; }

    void SetWork(TWork work) { work_ = std::move(work); }

    const TDeformProgress& Progress() const { return progress_; }

private:
    std::thread worker_;
    TDeformProgress progress_;
    TDeformRunResult result_;
    std::string failure_;
    TWork work_ = RunDeformation;
};
