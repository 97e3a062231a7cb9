// A scratch file for fuzz targets whose reader takes a path: each input is
// written over the same file, so a run leaves one file behind at most.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

class TFuzzTempFile {
public:
    // The file's name ends in `suffix` (".bmp"), as the loaders pick the
    // reader by the ending.
    explicit TFuzzTempFile(const std::string& suffix);
    ~TFuzzTempFile();
    TFuzzTempFile(const TFuzzTempFile&) = delete;
    TFuzzTempFile& operator=(const TFuzzTempFile&) = delete;

    // Replaces the file's content; false when the scratch file cannot be had.
    bool Write(const uint8_t* data, size_t size);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int descriptor_ = -1;
};
