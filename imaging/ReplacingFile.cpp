#include "ReplacingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Unique within the process by the counter and across processes by the id.
// The target's name is shortened so that the whole stays within NAME_MAX.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target)
{
    static std::atomic<unsigned> counter{0};
    std::string name = ".";
    name += target.filename().string().substr(0, 160);
    name += '.';
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(counter.fetch_add(1));
    name += ".part";
    return target.parent_path() / name;
}

}  // namespace

TReplacingFile::TReplacingFile(std::filesystem::path target) : target_(std::move(target)) {}

TReplacingFile::~TReplacingFile()
{
    Discard();
}

void TReplacingFile::Discard()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

TImageStatus TReplacingFile::Open()
{
    if (target_.filename().empty())
        return TImageStatus::Failure("no file name in " + target_.string());
    std::error_code error;
    const std::filesystem::file_status existing = std::filesystem::status(target_, error);
    // A rename would put a plain file in place of a folder, device or pipe.
    if (std::filesystem::exists(existing) && !std::filesystem::is_regular_file(existing))
        return TImageStatus::Failure(target_.string() + " is not a regular file");
    if (std::filesystem::exists(existing) && ::access(target_.c_str(), W_OK) != 0)
        return TImageStatus::Failure(target_.string() + " is read-only");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = TemporaryNameFor(target_);
        descriptor_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ >= 0) {
            temporary_ = candidate;
            return TImageStatus::Success();
        }
        if (errno != EEXIST)
            return TImageStatus::Failure("cannot create a file in " + target_.parent_path().string() + ": " +
                                         Reason(errno));
    }
    return TImageStatus::Failure("cannot create a file in " + target_.parent_path().string());
}

bool TReplacingFile::Write(const void* data, size_t size)
{
    if (descriptor_ < 0 || !failure_.empty()) {
        if (failure_.empty())
            failure_ = "file is not open";
        return false;
    }
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(descriptor_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failure_ = written < 0 ? Reason(errno) : "nothing written";
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

TImageStatus TReplacingFile::Commit()
{
    if (descriptor_ < 0 && failure_.empty())
        failure_ = "file is not open";
    if (!failure_.empty()) {
        Discard();
        return TImageStatus::Failure("cannot write " + target_.string() + ": " + failure_);
    }
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) {
        const std::string reason = Reason(errno);
        Discard();
        return TImageStatus::Failure("cannot write " + target_.string() + ": " + reason);
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const std::string reason = Reason(errno);
        Discard();
        return TImageStatus::Failure("cannot replace " + target_.string() + ": " + reason);
    }
    temporary_.clear();
    return TImageStatus::Success();
}

TImageStatus WriteWholeFile(const std::filesystem::path& target, const void* data, size_t size)
{
    TReplacingFile file(target);
    TImageStatus status = file.Open();
    if (!status)
        return status;
    file.Write(data, size);
    return file.Commit();
}
