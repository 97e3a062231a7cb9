// Opening a picture file for reading: regular files only, so that a named
// pipe or a device behind a picture's name can neither block nor feed the
// loaders without end.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using TFileHandle = std::unique_ptr<std::FILE, TFileCloser>;

// Empty when the path cannot be opened or is not a regular file.
TFileHandle OpenRegularFile(const std::filesystem::path& path);
