/*
 * Reads files through a single gate: the functions that take a path go through OpenDescriptor,
 * which opens first and then checks the type on the descriptor, so the file that was checked is
 * the file that is read, even if the name changes hands in between. TDescriptor closes the
 * descriptor on every return unless it is handed to a stdio stream. The byte readers share
 * ReadUpTo, which stops quietly at its limit; those that must refuse a longer input ask it for one
 * byte more than they allow. ReadStream skips the gate and leaves its descriptor open for the
 * caller.
 */
#include "RegularFile.h"
#include "Translate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace {

const char* KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return Tr("a folder");
    if (S_ISFIFO(mode))
        return Tr("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Tr("a device");
    if (S_ISSOCK(mode))
        return Tr("a socket");
    return Tr("not a plain file");
}

TStatus SystemFailure(const char* what, int error)
{
    // ENOTDIR counts as missing too: when a parent in the path is a plain file, nothing of that
    // name can exist below it.
    const TFault fault = error == ENOENT || error == ENOTDIR ? TFault::kMissing : TFault::kSystem;
    return TStatus::Failure(fault, std::string(what) + ": " + std::strerror(error));
}

class TDescriptor {
public:
    ~TDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Gives up ownership: fd becomes -1, so the destructor closes nothing.
    int release() { return std::exchange(fd, -1); }
    int fd = -1;
};

// Non-blocking for the open only, so that a pipe without a writer cannot
// hold it; the flag is cleared again before any read of a regular file.
TStatus OpenDescriptor(const std::filesystem::path& path, TDescriptor& descriptor, struct stat& info)
{
    // The type is known only after the open, so a terminal may be opened here; O_NOCTTY keeps it
    // from becoming the controlling terminal.
    descriptor.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor.fd < 0)
        return SystemFailure(errno == EISDIR ? Tr("cannot read") : Tr("cannot open"), errno);
    if (::fstat(descriptor.fd, &info) != 0)
        return SystemFailure(Tr("cannot read"), errno);
    if (!S_ISREG(info.st_mode))
        return TStatus::Failure(TFault::kNotRegular, Format(Tr("not a regular file: %s"), KindOf(info.st_mode)));
    // F_SETFL replaces the whole set of status flags, so the current ones are fetched first and
    // only O_NONBLOCK is taken out.
    const int flags = ::fcntl(descriptor.fd, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return SystemFailure(Tr("cannot read"), errno);
    return TStatus::Success();
}

TStatus TooLarge(uint64_t limit)
{
    return TStatus::Failure(TFault::kTooLarge, Format(Tr("file too large (more than %llu bytes)"), static_cast<unsigned long long>(limit)));
}

// Up to `limit` bytes; `expected` (the size at open) only sizes the first allocation.
TStatus ReadUpTo(int fd, uint64_t limit, uint64_t expected, std::vector<uint8_t>& bytes)
{
    constexpr uint64_t kChunk = 1 << 16;
    try {
        bytes.reserve(static_cast<size_t>(std::min(expected, limit)));
        while (bytes.size() < limit) {
            const size_t old = bytes.size();
            // The loop condition keeps limit - old above zero. With a limit of 100001 and full
            // reads the rounds ask for 65536 and then 34465 bytes.
            const auto want = static_cast<size_t>(std::min(kChunk, limit - old));
            bytes.resize(old + want);
            const ssize_t got = ::read(fd, bytes.data() + old, want);
            if (got < 0 && errno == EINTR) {
                // Undoes the growth, or the next round would count the unread zeros as data.
                bytes.resize(old);
                continue;
            }
            if (got < 0) {
                // Kept at once, before later calls can overwrite errno.
                const int error = errno;
                bytes.clear();
                return SystemFailure(Tr("read error"), error);
            }
            // A read may give less than was asked; the size must again equal the bytes received,
            // which at the end of the input means back to `old`.
            bytes.resize(old + static_cast<size_t>(got));
            if (got == 0)
                break;
        }
    } catch (const std::bad_alloc&) {
        bytes.clear();
        // clear() alone keeps the capacity; this asks for the memory to be given back.
        bytes.shrink_to_fit();
        return TStatus::Failure(TFault::kNoMemory, Tr("not enough memory to read the file"));
    }
    return TStatus::Success();
}

}  // namespace

TStatus OpenRegularFile(const std::filesystem::path& path, TFileHandle& file)
{
    file.reset();
    TDescriptor descriptor;
    struct stat info {};
    TStatus status = OpenDescriptor(path, descriptor, info);
    if (!status)
        return status;
    std::FILE* stream = ::fdopen(descriptor.fd, "rb");
    if (!stream)
        return SystemFailure(Tr("cannot open"), errno);
    // From here the stream owns the descriptor. Releasing only after fdopen succeeded lets the
    // failure path still close it, and not releasing would close it twice.
    descriptor.release();
    file.reset(stream);
    return status;
}

TStatus ReadRegularFileStart(const std::filesystem::path& path, uint64_t limit, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    TDescriptor descriptor;
    struct stat info {};
    TStatus status = OpenDescriptor(path, descriptor, info);
    if (!status)
        return status;
    return ReadUpTo(descriptor.fd, limit, static_cast<uint64_t>(info.st_size), bytes);
}

TStatus ReadRegularFile(const std::filesystem::path& path, uint64_t limit, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    TDescriptor descriptor;
    struct stat info {};
    TStatus status = OpenDescriptor(path, descriptor, info);
    if (!status)
        return status;
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size > limit)
        return TooLarge(limit);
    // One byte past the limit tells a file that grew since it was opened.
    status = ReadUpTo(descriptor.fd, limit == UINT64_MAX ? limit : limit + 1, size, bytes);
    // With a limit of 100 up to 101 bytes are read: 100 pass, 101 are refused.
    if (status && bytes.size() > limit) {
        bytes.clear();
        return TooLarge(limit);
    }
    return status;
}

TStatus ReadStream(int fd, uint64_t limit, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    // UINT64_MAX + 1 would wrap to 0 and read nothing, so that limit is passed unchanged. The
    // expected size is 0 because a stream's length is not known ahead.
    TStatus status = ReadUpTo(fd, limit == UINT64_MAX ? limit : limit + 1, 0, bytes);
    if (status && bytes.size() > limit) {
        bytes.clear();
        return TooLarge(limit);
    }
    return status;
}
