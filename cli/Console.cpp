/*
 * Sends a command's messages and its progress line to standard error. Fail, FailOn, Usage and Note
 * all end in WriteLine, which holds the mutex while it wipes the progress line and prints one
 * whole message. DrawProgress takes the same mutex and records how many columns it drew, which is
 * what the next draw or wipe has to cover. Widths are counted in terminal columns, not bytes, so
 * UTF-8 text is decoded first.
 */
#include "Console.h"

#include "ExitStatus.h"
#include "imaging/Translate.h"

#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// One UTF-8 character at `i`: its code point, advancing `i` past it.
char32_t NextCodePoint(std::string_view text, size_t& i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i++]);
    // The lead byte tells how many bytes follow and how many of its own bits count: E4 B8 AD has
    // two more bytes and keeps the low four bits of E4, giving 0x4E2D.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    // The size check ends a character cut off at the end of the text without reading past it.
    for (int k = 0; k < extra && i < text.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return c;
}

bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

size_t TerminalColumns()
{
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

// The longest start of `text` that fits in `columns`, cut between characters.
std::string_view FitColumns(std::string_view text, size_t columns, size_t& used)
{
    used = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t next = i;
        const size_t width = IsWide(NextCodePoint(text, next)) ? 2 : 1;
        if (used + width > columns)
            break;
        used += width;
        i = next;
    }
    return text.substr(0, i);
}

}  // namespace

size_t TextColumns(std::string_view text)
{
    size_t used = 0;
    // No character takes more than two columns or less than one byte, so this limit cuts nothing
    // and only the width is kept.
    FitColumns(text, text.size() * 2, used);
    return used;
}

TConsole::TConsole(std::string command, bool quiet)
    : command_(std::move(command)), quiet_(quiet), progress_(!quiet && isatty(STDERR_FILENO))
{
}

int TConsole::Fail(int status, std::string_view what)
{
    WriteLine(what);
    return status;
}

int TConsole::FailOn(int status, const std::string& file, const std::string& reason)
{
    return Fail(status, Format(Tr("%s: %s"), file.c_str(), reason.c_str()));
}

int TConsole::Usage(std::string_view what)
{
    const std::string help = command_.empty() ? "plivet --help" : "plivet " + command_ + " --help";
    WriteLine(Format(Tr("%s (try '%s')"), std::string(what).c_str(), help.c_str()));
    return kExitUsage;
}

void TConsole::Note(std::string_view what)
{
    if (!quiet_)
        WriteLine(what);
}

void TConsole::WriteLine(std::string_view what)
{
    const std::string prefix = command_.empty() ? "plivet: " : "plivet " + command_ + ": ";
    std::lock_guard<std::mutex> lock(mutex_);
    WipeProgress();
    std::fprintf(stderr, "%s%.*s\n", prefix.c_str(), int(what.size()), what.data());
    std::fflush(stderr);
}

void TConsole::DrawProgress(std::string_view text)
{
    if (!progress_)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    // One column short of the width: a full line would wrap on some terminals.
    size_t used = 0;
    // TerminalColumns gives at least 1, so the subtraction cannot wrap below zero.
    const std::string_view fitted = FitColumns(text, TerminalColumns() - 1, used);
    // Spaces over what the last line left, so no terminal control codes are needed.
    const std::string padding(shownWidth_ > used ? shownWidth_ - used : 0, ' ');
    std::fprintf(stderr, "\r%.*s%s", int(fitted.size()), fitted.data(), padding.c_str());
    // The padding leaves the cursor beyond the text; drawing the text again puts it back at the
    // end.
    if (!padding.empty())
        std::fprintf(stderr, "\r%.*s", int(fitted.size()), fitted.data());
    std::fflush(stderr);
    shownWidth_ = used;
}

void TConsole::ClearProgress()
{
    std::lock_guard<std::mutex> lock(mutex_);
    WipeProgress();
}

// The caller must hold mutex_. Locking it here would block WriteLine and ClearProgress on their
// own lock, as std::mutex is not recursive.
void TConsole::WipeProgress()
{
    if (shownWidth_ == 0)
        return;
    std::fprintf(stderr, "\r%s\r", std::string(shownWidth_, ' ').c_str());
    std::fflush(stderr);
    shownWidth_ = 0;
}
