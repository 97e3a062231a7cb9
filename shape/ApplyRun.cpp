/*
 * Runs one deformation on a worker thread and keeps its result or failure for the owner. Start
 * clears what the last run left and launches the thread, which fills result_ or failure_ and then
 * calls onEnded. A run stays active until it is joined, so Wait is needed even after onEnded, or
 * the next Start returns false.
 */
#include "ApplyRun.h"

#include <new>
#include <system_error>
#include <utility>

// Destroying a std::thread that is still joinable ends the program, so the join cannot be left
// out.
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
    // Reset before the thread exists, so the worker cannot see an old cancel and stop at once.
    progress_.raysDone = 0;
    progress_.raysTotal = 0;
    progress_.cancel = false;
    result_ = {};
    failure_.clear();
    try {
        worker_ = std::thread([this, &engine, width, height, source, output, onEnded = std::move(onEnded)] {
            engine.progress = &progress_;
            // The thread's edge: an exception past here would end the program.
            try {
                result_ = work_(engine, engine.fullSet, width, height, source, output);
            } catch (const std::bad_alloc&) {
                failure_ = "out of memory";
            } catch (const std::exception& error) {
                failure_ = error.what();
            } catch (...) {
                failure_ = "unexpected failure";
            }
            // Detached before onEnded, so the engine no longer points into this object when the
            // owner hears of the end.
            engine.progress = nullptr;
            if (onEnded)
                onEnded();
        });
    } catch (const std::system_error&) {
        return false;  // no thread to be had: nothing started
    }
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
