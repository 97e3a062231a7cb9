#include "WpolyWriter.h"

#include "AtomicFile.h"
#include "LittleEndian.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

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

// A device or pipe of that name cannot be replaced, only written to; it has
// no earlier content to keep. Non-blocking open: a pipe without a reader
// fails at once instead of hanging the run.
TFileStatus WriteInPlace(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return TFileStatus::Fail("cannot create the file: " + ErrnoText(errno));
    std::string failure;
    if (WriteAll(fd, bytes) != 0)
        failure = "write failed: " + ErrnoText(errno);
    if (::close(fd) != 0 && failure.empty())
        failure = "write failed: " + ErrnoText(errno);
    return failure.empty() ? TFileStatus::Ok() : TFileStatus::Fail(failure);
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

    // A regular file (or none) is replaced whole or kept as it was: a full
    // disk or a read-only folder must not cost the outline written before.
    std::error_code error;
    const std::filesystem::file_status existing = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(existing))
        return TFileStatus::Fail("cannot create the file: " + ErrnoText(EISDIR));
    if (!std::filesystem::exists(existing) || std::filesystem::is_regular_file(existing))
        return WriteFileAtomically(path, bytes);
    return WriteInPlace(path, bytes);
}
