// One folder or file of a scanned directory tree.
//
// A node owns its children; the parent pointer never owns. Paths are the
// parent's path joined with the entry's name, exactly as found on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

inline constexpr int32_t kDirNodeFile = 0;
inline constexpr int32_t kDirNodeFolder = 1;

struct TDirNode {
    int32_t kind = kDirNodeFile;  // kDirNodeFolder for a folder
    bool scanned = false;         // the folder's entries have been read
    int32_t depth = 0;            // 0 for the root
    TDirNode* parent = nullptr;   // none for the root
    std::vector<std::unique_ptr<TDirNode>> children;  // in the order found
    std::filesystem::path path;   // full path; the root path unchanged for the root
    std::string name;             // the entry's name; "root" for the root

    bool isFolder() const { return kind == kDirNodeFolder; }
};
