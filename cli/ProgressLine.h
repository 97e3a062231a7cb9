// The progress line of a command that works for a while: one line on
// standard error, redrawn a few times a second by a thread of its own and
// wiped at the end, so that a user at a terminal sees which step runs and
// how far it is. Nothing is drawn off a terminal or with -q (TConsole
// decides), nor for a command whose steps all end within half a second.
//
//   TProgressLine progress(console);
//   progress.Step(Format(Tr("%s: reading"), name));
//   progress.Step(Format(Tr("%s: mapping"), name), run.done, run.total);
//
// Steps are set from the command's own thread; the drawing thread only reads.
#pragma once

#include "Console.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class TProgressLine {
public:
    explicit TProgressLine(TConsole& console);
    ~TProgressLine();  // stops drawing and wipes the line
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    // A step whose length is not known: its text and, after a few seconds,
    // the seconds it has taken.
    void Step(std::string text);
    // A step that counts: its text and the share of `done` in `total` (no
    // share while total is 0).
    void Step(std::string text, const std::atomic<int64_t>& done, const std::atomic<int64_t>& total);
    // A line made afresh at every redraw (a batch: pictures done, time left).
    void Show(std::function<std::string()> line);

private:
    void Draw();
    std::string Line();

    TConsole& console_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::function<std::string()> line_;
    std::chrono::steady_clock::time_point since_;
    bool shown_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

// "3 s", "2 min 5 s", "1 h 4 min": a duration as people read it.
std::string DurationText(std::chrono::seconds duration);
