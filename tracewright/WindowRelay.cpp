/*
 * Pairs each waiting worker with its own queued call by ticket: Run() posts the call under the
 * next number, the window's thread raises done_ to it, and Abandon() ends the wait.
 */
#include "WindowRelay.h"

#include <QThread>

#include <algorithm>

bool TWindowRelay::Run(QObject* context, std::function<void()> call)
{
    if (QThread::currentThread() == context->thread()) {
        // Already on the window's thread: waiting for a queued call would never end.
        if (Abandoned())
            return false;
        call();
        return true;
    }
    std::unique_lock lock(mutex_);
    if (abandoned_)
        return false;
    const uint64_t ticket = ++posted_;
    // Unlocked before posting, because the queued call needs the same mutex to report itself done.
    lock.unlock();
    QMetaObject::invokeMethod(
        context,
        [this, ticket, call = std::move(call)] {
            call();
            {
                std::lock_guard done(mutex_);
                done_ = std::max(done_, ticket);
            }
            finished_.notify_all();
        },
        Qt::QueuedConnection);
    lock.lock();
    finished_.wait(lock, [&] { return abandoned_ || done_ >= ticket; });
    return done_ >= ticket;
}

void TWindowRelay::Abandon()
{
    {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    finished_.notify_all();
}

bool TWindowRelay::Abandoned() const
{
    std::lock_guard lock(mutex_);
    return abandoned_;
}

void TWindowRelay::Reset()
{
    std::lock_guard lock(mutex_);
    // The counters run on: a late call with ticket 4 cannot satisfy ticket 5.
    abandoned_ = false;
}
