// Breadth-first directory tree scanner that lists files by extension.
//
// The scanner owns the whole tree of its last scan. The folder queue and the
// file list only point into it, so every pointer they hand out is valid until
// the next successful Scan or the scanner's destruction.
//
// Linux rules: names starting with "." are hidden; anything that is neither a
// regular file nor a directory (device, socket, pipe, broken link, link to a
// directory) is "system". Links to directories are never walked into, so a
// link loop cannot make the walk endless. Entries of one folder are taken in
// byte order of their names, so every run sees the same order. A folder that
// cannot be read contributes nothing; the walk goes on. Nothing is reported.
#pragma once

#include "DirNode.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TDirScanner {
public:
    static constexpr uint32_t kRecursive = 0x04;      // walk the tree and collect matching files
    static constexpr uint32_t kIncludeHidden = 0x80;  // keep hidden and system entries
    static constexpr uint32_t kUseRootPath = 0x100;   // without it the root path is empty
    static constexpr uint32_t kDefaultFlags = kRecursive | kUseRootPath;

    TDirScanner() = default;
    TDirScanner(const TDirScanner&) = delete;
    TDirScanner& operator=(const TDirScanner&) = delete;
    ~TDirScanner();

    // Stores the arguments, then walks the tree when kRecursive is set.
    // Extensions are given without the dot and match in any ASCII letter case.
    // Returns false only for an empty extension list, which leaves the previous
    // tree and file list as they were.
    bool Scan(const std::vector<std::string>& extensions, uint32_t flags,
              const std::filesystem::path& rootPath);

    // Reorders the file list by name (see SortByName.h).
    void SortByName();

    uint32_t flags() const { return flags_; }
    const std::vector<std::string>& extensions() const { return extensions_; }
    const std::filesystem::path& rootPath() const { return rootPath_; }
    const TDirNode* root() const { return root_.get(); }
    const std::vector<TDirNode*>& folders() const { return folders_; }
    const std::vector<TDirNode*>& files() const { return files_; }

private:
    void ReleaseTree();
    void ReadFolder(TDirNode& folder);
    bool WantsFile(const std::string& name) const;

    uint32_t flags_ = 0;
    std::vector<std::string> extensions_;
    std::filesystem::path rootPath_;
    std::unique_ptr<TDirNode> root_;
    std::vector<TDirNode*> folders_;
    std::vector<TDirNode*> files_;
};
