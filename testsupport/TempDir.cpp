/*
 * Owns a scratch folder through path_, which stays empty when the folder cannot be made, so that
 * the destructor then removes nothing.
 */
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

TTempDir::TTempDir()
{
    std::string pattern = testing::TempDir() + "plivet-XXXXXX";
    // mkdtemp puts a unique ending in place of the X's in this very buffer, so pattern is the real
    // path only afterwards.
    if (::mkdtemp(pattern.data()))
        path_ = pattern;
    else
        ADD_FAILURE() << "cannot make a folder from " << pattern;
}

TTempDir::~TTempDir()
{
    if (path_.empty())
        return;
    std::error_code error;
    // Give back what a test took away, so that everything can be removed.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // fs::permissions follows links, so changing a link would reach its target, perhaps
        // outside this folder.
        if (!it->is_symlink(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(path_, error);
}

fs::path TTempDir::Write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    const fs::path file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
}
