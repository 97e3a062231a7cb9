// A scratch folder tree for scanner tests, removed when the test ends.
#pragma once

#include "testsupport/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>

class TTempTree {
public:
    const std::filesystem::path& root() const { return dir_.path(); }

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
    TTempDir dir_;
    const std::filesystem::path& root_ = dir_.path();
};
