// A scratch folder tree for scanner tests, removed when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TTempTree {
public:
    TTempTree()
    {
        std::string pattern = testing::TempDir() + "dirscan-XXXXXX";
        if (char* made = mkdtemp(pattern.data()))
            root_ = made;
    }
    ~TTempTree()
    {
        std::error_code ec;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root_, ec);
    }
    TTempTree(const TTempTree&) = delete;
    TTempTree& operator=(const TTempTree&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // Creates the file (and its folders) below the root.
    std::filesystem::path File(const std::string& relative) const
    {
        const std::filesystem::path p = root_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << "x";
        return p;
    }
    std::filesystem::path Folder(const std::string& relative) const
    {
        const std::filesystem::path p = root_ / relative;
        std::filesystem::create_directories(p);
        return p;
    }

private:
    std::filesystem::path root_;
};
