#include "WpolyWriter.h"

#include "LittleEndian.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr size_t kHeaderBytes = 52;
constexpr size_t kVertexBytes = 16;
constexpr uint32_t kReservedWord = 0xFFFFFFFF;

std::string ErrnoText(int error) { return std::strerror(error); }

// -1 with errno set when a write fails; a write that makes no progress counts as failed.
int WriteAll(int fd, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return -1;
        }
        bytes = bytes.subspan(size_t(written));
    }
    return 0;
}

bool IsRegularFile(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::array<uint16_t, 8> WpolyTimeFields(std::chrono::system_clock::time_point when)
{
    using namespace std::chrono;
    const sys_days day = floor<days>(when);
    const year_month_day date{day};
    const hh_mm_ss time{floor<milliseconds>(when - day)};
    return {
        uint16_t(int(date.year())),
        uint16_t(unsigned(date.month())),
        uint16_t(weekday{day}.c_encoding()),
        uint16_t(unsigned(date.day())),
        uint16_t(time.hours().count()),
        uint16_t(time.minutes().count()),
        uint16_t(time.seconds().count()),
        uint16_t(time.subseconds().count()),
    };
}

std::vector<uint8_t> WpolyBytes(const TWpolyPoint& centre, std::span<const TWpolyPoint> vertices,
                                std::chrono::system_clock::time_point when)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(kHeaderBytes + kVertexBytes * vertices.size());
    AppendU32(bytes, 0);
    for (uint16_t field : WpolyTimeFields(when))
        AppendI16(bytes, static_cast<int16_t>(field));
    for (int i = 0; i < 3; ++i)
        AppendU32(bytes, kReservedWord);
    AppendF64(bytes, centre.x);
    AppendF64(bytes, centre.y);
    AppendU32(bytes, static_cast<uint32_t>(vertices.size()));
    for (const TWpolyPoint& vertex : vertices) {
        AppendF64(bytes, vertex.x);
        AppendF64(bytes, vertex.y);
    }
    return bytes;
}

TFileStatus WriteWpoly(const std::filesystem::path& path, const TWpolyPoint& centre,
                       std::span<const TWpolyPoint> vertices)
{
    if (path.empty())
        return TFileStatus::Fail("no file name given");
    if (vertices.size() > std::numeric_limits<uint32_t>::max())
        return TFileStatus::Fail("too many vertices for a .wpoly file");
    const std::vector<uint8_t> bytes = WpolyBytes(centre, vertices, std::chrono::system_clock::now());

    // Non-blocking open: a pipe of that name without a reader fails at once
    // instead of hanging the run.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0)
        return TFileStatus::Fail("cannot create the file: " + ErrnoText(errno));
    std::string failure;
    if (WriteAll(fd, bytes) != 0)
        failure = "write failed: " + ErrnoText(errno);
    // Only a regular file is ours to remove; a device or pipe of that name stays.
    const bool removable = IsRegularFile(fd);
    if (::close(fd) != 0 && failure.empty())
        failure = "write failed: " + ErrnoText(errno);
    if (failure.empty())
        return TFileStatus::Ok();
    if (removable)
        ::unlink(path.c_str());
    return TFileStatus::Fail(failure);
}
