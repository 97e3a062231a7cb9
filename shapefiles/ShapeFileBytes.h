// Reading a shape file into memory: the thin adapter between files and the
// byte readers. Memory grows only with bytes actually read, never with a
// size announced inside the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "FileStatus.h"

// Reads at most `limit` bytes from the start of the file into `bytes`.
TFileStatus ReadFilePrefix(const std::filesystem::path& path, uint64_t limit, std::vector<uint8_t>& bytes);

// Reads the whole file; fails when it holds more than kMaxShapeFileBytes.
TFileStatus ReadWholeShapeFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes);
