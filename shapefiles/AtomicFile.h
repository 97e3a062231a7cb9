// Writing a whole file so that the target is either replaced completely or
// left as it was: the bytes go to a temporary file in the target's folder,
// which is renamed over the target only when every write succeeded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "FileStatus.h"

TFileStatus WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);
