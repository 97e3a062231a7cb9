#include "AtomicFile.h"

#include "ReplacingFile.h"

// One replace-or-keep mechanism for every file the product writes: pictures
// and shapes go through the same temporary-file-and-rename path.
TFileStatus WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes)
{
    const TImageStatus written = WriteWholeFile(target, bytes.data(), bytes.size());
    return written ? TFileStatus::Ok() : TFileStatus::Fail(written.detail);
}
