/*
 * Reads files in chunks of at most 64 KiB until a limit or the file's end. The whole-file reader
 * builds on the prefix reader and turns its limit into a size check.
 */
#include "ShapeFileBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "ShapeLayout.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

TFileStatus ReadFilePrefix(const std::filesystem::path& path, uint64_t limit, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    std::error_code ec;
    // On Linux fopen can open a directory for reading and only the later read fails, so this gives
    // the clearer reason early.
    if (std::filesystem::is_directory(path, ec))
        return TFileStatus::Fail("cannot read: is a directory");
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return TFileStatus::Fail(std::string("cannot open: ") + std::strerror(errno));

    constexpr size_t kChunk = 1 << 16;
    while (bytes.size() < limit) {
        const size_t want = size_t(std::min<uint64_t>(kChunk, limit - bytes.size()));
        const size_t old = bytes.size();
        bytes.resize(old + want);
        const size_t got = std::fread(bytes.data() + old, 1, want, file.get());
        // Drops the zero bytes that resize added beyond what was read.
        bytes.resize(old + got);
        // A short read means end of file or an error, and only ferror tells them apart.
        if (got < want) {
            if (std::ferror(file.get()))
                return TFileStatus::Fail(std::string("read error: ") + std::strerror(errno));
            break;
        }
    }
    return TFileStatus::Ok();
}

TFileStatus ReadWholeShapeFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes)
{
    // The extra byte separates a file of exactly 67108864 bytes, which passes, from a longer one.
    TFileStatus status = ReadFilePrefix(path, kMaxShapeFileBytes + 1, bytes);
    if (status && bytes.size() > kMaxShapeFileBytes) {
        bytes.clear();
        return TFileStatus::Fail("file too large (more than " + std::to_string(kMaxShapeFileBytes) + " bytes)");
    }
    return status;
}
