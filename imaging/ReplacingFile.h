// Writing a file so that it either appears whole or not at all.
//
// The bytes go to a new hidden file in the target's folder; Commit() closes
// it and renames it over the target only when every write succeeded. A
// failed or abandoned write removes the new file and leaves whatever the
// target held untouched. A read-only target is refused, not replaced.
#pragma once

#include "ImageStatus.h"

#include <cstddef>
#include <filesystem>
#include <string>

class TReplacingFile {
public:
    explicit TReplacingFile(std::filesystem::path target);
    ~TReplacingFile();  // discards the new file unless committed
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    TImageStatus Open();
    // False once any write has failed; later writes do nothing.
    bool Write(const void* data, size_t size);
    TImageStatus Commit();

private:
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int descriptor_ = -1;
    std::string failure_;  // reason of the first failed write
};

// The whole of `data` as the file `target`, by way of TReplacingFile.
TImageStatus WriteWholeFile(const std::filesystem::path& target, const void* data, size_t size);
