#include "ProgressLine.h"

#include "imaging/Translate.h"

namespace {

// A step that ends sooner is not worth a line: it would only flicker.
constexpr auto kShowAfter = std::chrono::milliseconds(500);
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);
// Before this, the seconds a step has taken say nothing a user needs.
constexpr auto kCountSecondsAfter = std::chrono::seconds(3);

}  // namespace

std::string DurationText(std::chrono::seconds duration)
{
    const long total = long(duration.count());
    if (total < 60)
        return Format(Tr("%ld s"), total);
    if (total < 3600)
        return Format(Tr("%ld min %ld s"), total / 60, total % 60);
    return Format(Tr("%ld h %ld min"), total / 3600, total % 3600 / 60);
}

TProgressLine::TProgressLine(TConsole& console) : console_(console)
{
    if (console_.ShowsProgress())
        thread_ = std::thread([this] { Draw(); });
}

TProgressLine::~TProgressLine()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    wake_.notify_one();
    thread_.join();
    console_.ClearProgress();
}

void TProgressLine::Step(std::string text)
{
    const auto start = std::chrono::steady_clock::now();
    Show([text = std::move(text), start] {
        const auto taken = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        if (taken < kCountSecondsAfter)
            return text;
        return Format(Tr("%s (%s)"), text.c_str(), DurationText(taken).c_str());
    });
}

void TProgressLine::Step(std::string text, const std::atomic<int64_t>& done, const std::atomic<int64_t>& total)
{
    Show([text = std::move(text), &done, &total] {
        const int64_t all = total.load(std::memory_order_relaxed);
        if (all <= 0)
            return text;
        const int64_t percent = done.load(std::memory_order_relaxed) * 100 / all;
        return Format(Tr("%s %d%%"), text.c_str(), int(percent));
    });
}

void TProgressLine::Show(std::function<std::string()> line)
{
    if (!thread_.joinable())
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    line_ = std::move(line);
    since_ = std::chrono::steady_clock::now();
}

std::string TProgressLine::Line()
{
    // Once a line is up, the next step replaces it at once: the old text
    // would otherwise name a step that has ended.
    if (!line_ || (!shown_ && std::chrono::steady_clock::now() - since_ < kShowAfter))
        return {};
    shown_ = true;
    return line_();
}

void TProgressLine::Draw()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, kRedrawEvery, [this] { return done_; })) {
        const std::string line = Line();
        if (!line.empty())
            console_.DrawProgress(line);
    }
}
