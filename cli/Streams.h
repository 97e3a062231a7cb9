// "-" as a file name: standard input when read, standard output when
// written, for pictures and for the JSON and shape files of info and pack.
#pragma once

#include "imaging/Status.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline bool IsStream(std::string_view path)
{
    return path == "-";
}

// How a message names the file: "standard input" or "standard output" for "-".
std::string InputLabel(const std::string& path);
std::string OutputLabel(const std::string& path);

// The whole file, or all of standard input for "-", up to `limit` bytes.
// Standard input that is a terminal is refused: nobody types a picture.
TStatus ReadInput(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes);

// The file written whole or not at all (ReplacingFile.h), or the bytes on
// standard output for "-", which is refused when it is a terminal.
TStatus WriteOutput(const std::string& path, std::span<const uint8_t> bytes);
