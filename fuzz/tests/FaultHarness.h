// Helpers for fault tests that must change the process itself: giving up
// root, limiting file sizes, mounting a tiny file system. Each is meant to
// run inside a gtest death-test child (EXPECT_EXIT), so nothing leaks into
// the other tests; the child reports its verdict as its exit code.
#pragma once

#include "testsupport/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A fresh folder below the test temporary folder, removed on destruction;
// open to every user so that a child that gave up root can reach it.
class TScratchFolder : public TTempDir {
public:
    TScratchFolder();
};

// Gives up root for good (user and group nobody); true when the process is
// now unprivileged. Permissions do not bind root, so tests of read-only
// folders and unreadable files run as nobody.
bool BecomeNobody();

// Makes `folder` a full disk for this process: a 64 KiB file system mounted
// there in a private mount namespace and filled up. When mounting is not
// allowed, file sizes are limited to `fileSizeLimit` bytes instead (SIGXFSZ
// ignored), which fails writes the same way. Files already in the folder are
// copied onto the new file system first. Returns a word for the method used,
// or an empty string when neither works.
std::string MakeFullDisk(const std::filesystem::path& folder, uint64_t fileSizeLimit);

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Names in the folder, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

// Peak resident memory of this process so far, in KiB.
long PeakRssKiB();
