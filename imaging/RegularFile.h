// Reading files from outside, the one way every reader of the product does
// it: regular files only, opened without blocking, so that a named pipe or
// a device behind the name is refused at once (with what it is) instead of
// hanging the reader or feeding it without end; and read with a size limit,
// memory growing only with bytes actually read.
//
// Failures leave `bytes` empty. Details name no path: the caller knows which
// file it asked for and words it.
#pragma once

#include "Status.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using TFileHandle = std::unique_ptr<std::FILE, TFileCloser>;

// `file` open for reading at the start; empty on failure.
TStatus OpenRegularFile(const std::filesystem::path& path, TFileHandle& file);

// At most `limit` bytes from the start of the file.
TStatus ReadRegularFileStart(const std::filesystem::path& path, uint64_t limit, std::vector<uint8_t>& bytes);

// The whole file; kTooLarge when it holds more than `limit` bytes.
TStatus ReadRegularFile(const std::filesystem::path& path, uint64_t limit, std::vector<uint8_t>& bytes);

// Everything an open descriptor gives to its end (standard input, a pipe);
// kTooLarge when it gives more than `limit` bytes.
TStatus ReadStream(int fd, uint64_t limit, std::vector<uint8_t>& bytes);
