// Writing files, the one way every writer of the product does it: a file
// either appears whole or not at all.
//
// The bytes go to a new hidden file in the target's folder, which takes the
// old file's permission bits (and its owner and group where the system lets
// us) before anything is written, so a private file stays private. Commit()
// flushes it to disk and renames it over the target only when every write
// succeeded. A failed or abandoned write removes the new file and leaves
// whatever the target held untouched. A read-only target, and a folder,
// pipe or device of the target's name, are refused, not replaced.
#pragma once

#include "Status.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

class TReplacingFile {
public:
    explicit TReplacingFile(std::filesystem::path target);
    ~TReplacingFile();  // discards the new file unless committed
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    TStatus Open();
    // False once any write has failed; later writes do nothing.
    bool Write(const void* data, size_t size);
    TStatus Commit();

private:
    TStatus CreateTemporary();
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int descriptor_ = -1;
    std::string failure_;  // reason of the first failed write
};

// The whole of `bytes` as the file `target`, by way of TReplacingFile.
TStatus ReplaceFile(const std::filesystem::path& target, std::span<const uint8_t> bytes);
