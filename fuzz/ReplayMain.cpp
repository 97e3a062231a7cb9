// Runs a fuzz target without libFuzzer: every file named on the command line,
// and every regular file below every folder named, is fed once to
// LLVMFuzzerTestOneInput. A fault shows as a sanitizer report or a crash, so
// CI can replay the corpora and the hostile files under g++ and the sanitizers.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Files of a folder in name order, so every replay runs the same sequence.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    size_t replayed = 0;
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path given = argv[i];
        std::error_code error;
        // A missing folder is an empty corpus, not a failure.
        if (!std::filesystem::exists(given, error))
            continue;
        const std::vector<std::filesystem::path> files =
            std::filesystem::is_directory(given, error) ? FilesBelow(given) : std::vector{given};
        for (const std::filesystem::path& file : files) {
            std::vector<uint8_t> bytes;
            if (!ReadFileBytes(file, bytes)) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                ++failures;
                continue;
            }
            std::fprintf(stderr, "replay %s (%zu bytes)\n", file.c_str(), bytes.size());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    return failures == 0 ? 0 : 1;
}
