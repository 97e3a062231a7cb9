#include "SameFile.h"

#include "Streams.h"

#include <filesystem>

bool IsSameFile(const std::string& input, const std::string& output)
{
    if (IsStream(input) || IsStream(output))
        return false;
    std::error_code error;
    if (std::filesystem::equivalent(input, output, error))
        return true;
    // An output not yet there cannot be the input, but a name can still point at it.
    return std::filesystem::weakly_canonical(input, error) == std::filesystem::weakly_canonical(output, error) &&
           !error;
}
