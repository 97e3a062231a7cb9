/*
 * Keeps one uniquely named file open from constructor to destructor and rewrites it through its
 * descriptor for each input. If creation fails, the descriptor stays negative, Write returns false
 * and the destructor does nothing.
 */
#include "FuzzTempFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace {

// Memory-backed when the system has one, so the fuzzer does not wear a disk.
std::filesystem::path ScratchFolder()
{
    std::error_code error;
    // An empty TMPDIR counts as unset.
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp)
        return tmp;
    if (std::filesystem::is_directory("/dev/shm", error))
        return "/dev/shm";
    return std::filesystem::temp_directory_path(error);
}

}  // namespace

TFuzzTempFile::TFuzzTempFile(const std::string& suffix)
{
    std::string pattern = (ScratchFolder() / "plivet-fuzz-XXXXXX").string() + suffix;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemps replaces the X's in place, hence the writable, terminated copy; the suffix length
    // tells it where they end.
    descriptor_ = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (descriptor_ >= 0)
        path_ = name.data();
}

TFuzzTempFile::~TFuzzTempFile()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        ::unlink(path_.c_str());
    }
}

bool TFuzzTempFile::Write(const uint8_t* data, size_t size)
{
    // Without truncation, a shorter input would keep the tail of the previous one.
    if (descriptor_ < 0 || ::ftruncate(descriptor_, 0) != 0)
        return false;
    size_t done = 0;
    while (done < size) {
        // Explicit offsets make rewinding unnecessary, and a partial write resumes at done.
        const ssize_t written = ::pwrite(descriptor_, data + done, size - done, static_cast<off_t>(done));
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}
