/*
 * Copies the file through stream buffer iterators, which skip no white space.
 */
#include "testsupport/CommandRun.h"

#include <fstream>
#include <iterator>

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
