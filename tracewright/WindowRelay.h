// Carries calls from the batch worker thread to the window's thread and
// waits until each has returned, so a message box is closed before the run
// goes on, while the window keeps painting.
//
// Abandon() (the window is going away) wakes a waiting worker and makes every
// later call return at once without running: the worker can then be joined
// from the window's thread without a deadlock.
#pragma once

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

class TWindowRelay {
public:
    // Runs `call` on the thread of `context` and returns once it has run
    // (true), or at once when abandoned (false). A call that is still queued
    // when `context` is destroyed never runs.
    bool Run(QObject* context, std::function<void()> call);

    void Abandon();
    bool Abandoned() const;
    void Reset();  // ready for the next run

private:
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    bool abandoned_ = false;
    uint64_t posted_ = 0;
    uint64_t done_ = 0;
};
