#include "AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// Creates a fresh temporary file beside the target; -1 with errno set on failure.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        name += target.filename().string();
        name += ".tmp-";
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(attempt);
        temporary = folder / name;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes = bytes.subspan(size_t(written));
    }
    return true;
}

}  // namespace

TFileStatus WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes)
{
    if (target.empty() || !target.has_filename())
        return TFileStatus::Fail("no file name given");
    std::filesystem::path temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return TFileStatus::Fail("cannot create a temporary file beside it: " + ErrnoText());

    std::string failure;
    if (!WriteAll(fd, bytes))
        failure = "write failed: " + ErrnoText();
    else if (::fsync(fd) != 0 && errno != EINVAL)
        failure = "write failed: " + ErrnoText();
    if (::close(fd) != 0 && failure.empty())
        failure = "write failed: " + ErrnoText();
    if (failure.empty() && std::rename(temporary.c_str(), target.c_str()) != 0)
        failure = "cannot replace the file: " + ErrnoText();

    if (!failure.empty()) {
        ::unlink(temporary.c_str());
        return TFileStatus::Fail(failure);
    }
    return TFileStatus::Ok();
}
