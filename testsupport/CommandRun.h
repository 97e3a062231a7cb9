// What a program run by a test left: its exit status and the text it wrote
// (the tests send standard output and error to files and read them back).
#pragma once

#include <filesystem>
#include <string>

struct TRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The whole file as bytes; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);
