#include "SameFile.h"

#include "Streams.h"

#include <filesystem>

bool IsSameFile(const std::string& input, const std::string& output)
{
    if (IsStream(input) || IsStream(output))
        return false;
    // Another name of the same file (a hard link, "./a" for "a").
    std::error_code error;
    if (std::filesystem::equivalent(input, output, error))
        return true;
    // A link not yet leading anywhere can still lead to the input once written through.
    std::error_code inputError, outputError;
    const std::filesystem::path in = std::filesystem::weakly_canonical(input, inputError);
    const std::filesystem::path out = std::filesystem::weakly_canonical(output, outputError);
    return !inputError && !outputError && in == out;
}
