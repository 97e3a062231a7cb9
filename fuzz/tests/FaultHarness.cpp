/*
 * Puts the calling process under real faults with Linux calls that change its identity, its mounts
 * or its limits, and gives tests the means to compare a folder before and after. The changes last
 * for the life of the process, and mounting needs privilege, so a full disk has to be made before
 * root is given up. The byte helpers also carry files across the mount that hides them.
 */
#include "FaultHarness.h"

#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

TScratchFolder::TScratchFolder()
{
    std::error_code error;
    // Sets mode 0755 explicitly, so access does not depend on the mode the base class left.
    fs::permissions(path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec, error);
}

bool BecomeNobody()
{
    if (::geteuid() != 0)
        return true;
    // The order matters: setgroups and setgid need root, so setuid comes last. Called as root, it
    // changes the saved user too, and there is no way back.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::geteuid() != 0;
}

std::string MakeFullDisk(const fs::path& folder, uint64_t fileSizeLimit)
{
    std::map<std::string, std::vector<uint8_t>> kept;
    std::error_code error;
    // Read before mounting, because the new file system hides whatever the folder held.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error))
            kept[entry.path().filename().string()] = ReadBytes(entry.path());

    // The mounts are made private before the tmpfs is added, otherwise it could propagate out of
    // the new namespace.
    if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0777") == 0) {
        for (const auto& [name, bytes] : kept)
            WriteBytes(folder / name, bytes);
        // Fill every last block: a file grown a block at a time until ENOSPC.
        std::FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
        if (!filler)
            return {};
        std::vector<char> block(512, 'x');
        // Flushing each 512-byte block makes a full disk show at once instead of hiding in the
        // stdio buffer.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
        return "tmpfs";
    }
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "file size limit" : "";
}

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    // A file that cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

long PeakRssKiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // This is a high-water mark, so it never falls when memory is freed.
    return usage.ru_maxrss;
}
