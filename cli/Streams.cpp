/*
 * Gives files and the standard streams one way in and one way out: reading and writing check for
 * "-" first and hand other paths to the regular file functions. A terminal is refused before a
 * byte is read or written.
 */
#include "Streams.h"

#include "imaging/RegularFile.h"
#include "imaging/ReplacingFile.h"
#include "imaging/Translate.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

std::string InputLabel(const std::string& path)
{
    return IsStream(path) ? Tr("standard input") : path;
}

std::string OutputLabel(const std::string& path)
{
    return IsStream(path) ? Tr("standard output") : path;
}

TStatus ReadInput(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes)
{
    if (!IsStream(path))
        return ReadRegularFile(path, limit, bytes);
    if (isatty(STDIN_FILENO))
        return TStatus::Failure(TFault::kNotRegular, Tr("it is a terminal: send a file into it with '<' or a pipe"));
    return ReadStream(STDIN_FILENO, limit, bytes);
}

TStatus WriteOutput(const std::string& path, std::span<const uint8_t> bytes)
{
    if (!IsStream(path))
        return ReplaceFile(path, bytes);
    if (isatty(STDOUT_FILENO))
        return TStatus::Failure(TFault::kNotRegular, Tr("it is a terminal: send it to a file with '>' or a pipe"));
    while (!bytes.empty()) {
        // write may take fewer bytes than asked, for instance into a pipe, so the loop goes on
        // with what is left: 10 bytes with 4 taken leave 6.
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        // A signal came before anything was written; the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return TStatus::Failure(TFault::kSystem, std::strerror(errno));
        bytes = bytes.subspan(size_t(written));
    }
    return TStatus::Success();
}
