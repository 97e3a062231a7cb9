// Where a command of `plivet` speaks. Standard output carries results only
// (a listing, JSON, a picture written to "-"); everything else goes to
// standard error: errors always, notes and the progress line unless -q, the
// progress line only when standard error is a terminal.
//
// Safe to call from several threads (a batch reports from its workers): each
// line is written whole, and a progress line on the terminal is wiped
// before another line goes out, then drawn again by ProgressLine.h.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

class TConsole {
public:
    // `command` names the command in every message ("plivet deform: ...");
    // empty for the program itself ("plivet: ...").
    TConsole(std::string command, bool quiet);
    TConsole(const TConsole&) = delete;
    TConsole& operator=(const TConsole&) = delete;

    const std::string& command() const { return command_; }
    bool quiet() const { return quiet_; }

    // "plivet CMD: what" on standard error; gives back `status`.
    int Fail(int status, std::string_view what);
    // "plivet CMD: FILE: reason", the one way a file's failure is told.
    int FailOn(int status, const std::string& file, const std::string& reason);
    // A mistake in the command line, with the way to the help; gives back 2.
    int Usage(std::string_view what);
    // A line that is not an error (an output kept, a file skipped); not with -q.
    void Note(std::string_view what);

    // The progress line: drawn only on a terminal and without -q.
    bool ShowsProgress() const { return progress_; }
    void DrawProgress(std::string_view text);
    void ClearProgress();

private:
    void WriteLine(std::string_view line);
    void WipeProgress();

    std::string command_;
    bool quiet_ = false;
    bool progress_ = false;
    std::mutex mutex_;
    size_t shownWidth_ = 0;  // columns of the progress line now on the terminal
};

// Terminal columns the text takes: most characters one, CJK ones two.
size_t TextColumns(std::string_view text);
