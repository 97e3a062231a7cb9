#include "ReplacingFile.h"
#include "Translate.h"

#include <fcntl.h>
#include <sys/stat.h>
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

// The old file's owner first (a change of owner may clear set-id bits),
// then its permission bits. Only the owner's own group or root may change
// them; a refusal there keeps the new file's defaults, never fails the write.
bool TakeOwnerAndMode(int descriptor, const struct stat& old)
{
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0 && errno != EPERM)
        return false;
    return ::fchmod(descriptor, old.st_mode & 07777) == 0;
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

TStatus TReplacingFile::Open()
{
    if (target_.filename().empty())
        return TStatus::Failure(Format(Tr("no file name in %s"), target_.c_str()));
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    // A rename would put a plain file in place of a folder, device or pipe.
    if (exists && !S_ISREG(old.st_mode))
        return TStatus::Failure(TFault::kNotRegular, Format(Tr("%s is not a regular file"), target_.c_str()));
    if (exists && ::access(target_.c_str(), W_OK) != 0)
        return TStatus::Failure(TFault::kSystem, Format(Tr("%s is read-only"), target_.c_str()));
    TStatus status = CreateTemporary();
    if (status && exists && !TakeOwnerAndMode(descriptor_, old)) {
        const std::string reason = Reason(errno);
        status = TStatus::Failure(TFault::kSystem,
                                  Format(Tr("cannot give the new %s the old file's permissions: %s"), target_.c_str(), reason.c_str()));
        Discard();
    }
    return status;
}

TStatus TReplacingFile::CreateTemporary()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = TemporaryNameFor(target_);
        descriptor_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (descriptor_ >= 0) {
            temporary_ = candidate;
            return TStatus::Success();
        }
        if (errno != EEXIST)
            return TStatus::Failure(TFault::kSystem, Format(Tr("cannot create a file in %s: %s"), target_.parent_path().c_str(), Reason(errno).c_str()));
    }
    return TStatus::Failure(TFault::kSystem, Format(Tr("cannot create a file in %s"), target_.parent_path().c_str()));
}

bool TReplacingFile::Write(const void* data, size_t size)
{
    if (descriptor_ < 0 || !failure_.empty()) {
        if (failure_.empty())
            failure_ = Tr("file is not open");
        return false;
    }
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(descriptor_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failure_ = written < 0 ? Reason(errno) : Tr("nothing written");
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

TStatus TReplacingFile::Commit()
{
    if (descriptor_ < 0 && failure_.empty())
        failure_ = Tr("file is not open");
    // On disk before the rename, so a crash leaves the old file or the new one, never an empty one.
    if (failure_.empty() && ::fsync(descriptor_) != 0)
        failure_ = Reason(errno);
    if (!failure_.empty()) {
        Discard();
        return TStatus::Failure(TFault::kSystem, Format(Tr("cannot write %s: %s"), target_.c_str(), failure_.c_str()));
    }
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) {
        const std::string reason = Reason(errno);
        Discard();
        return TStatus::Failure(TFault::kSystem, Format(Tr("cannot write %s: %s"), target_.c_str(), reason.c_str()));
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const std::string reason = Reason(errno);
        Discard();
        return TStatus::Failure(TFault::kSystem, Format(Tr("cannot replace %s: %s"), target_.c_str(), reason.c_str()));
    }
    temporary_.clear();
    return TStatus::Success();
}

TStatus ReplaceFile(const std::filesystem::path& target, std::span<const uint8_t> bytes)
{
    TReplacingFile file(target);
    TStatus status = file.Open();
    if (!status)
        return status;
    file.Write(bytes.data(), bytes.size());
    return file.Commit();
}
