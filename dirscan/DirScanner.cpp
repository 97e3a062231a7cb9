/*
 * Walks a folder tree with one growing list as its queue: ReadFolder lists a folder, classifies
 * and filters its entries, and appends each kept node to the queue or the file list as well as to
 * its parent's children. Only the children vectors and the root pointer own nodes, so tree and
 * lists must be emptied together, as ReleaseTree does. Filesystem errors arrive as error codes and
 * end a listing or make an entry a system one.
 */
#include "DirScanner.h"

#include "SortByName.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

enum class TEntryKind { Folder, File, System };

// Links to regular files count as files; links to folders are "system" so the
// walk never follows them and a link loop cannot trap it.
TEntryKind Classify(const fs::directory_entry& entry)
{
    std::error_code ec;
    // This looks at the link itself; following it here would report a linked folder as a folder
    // and let the walk enter it.
    const fs::file_status own = entry.symlink_status(ec);
    if (ec)
        return TEntryKind::System;
    if (fs::is_directory(own))
        return TEntryKind::Folder;
    if (fs::is_regular_file(own))
        return TEntryKind::File;
    if (fs::is_symlink(own)) {
        const fs::file_status target = entry.status(ec);
        // Broken links, links in a loop and links to folders all fail this test and end as System.
        if (!ec && fs::is_regular_file(target))
            return TEntryKind::File;
    }
    return TEntryKind::System;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The text after the last dot, or the whole name when it has none.
std::string ExtensionOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    // "a.wshp.bak" gives "bak", "b." gives an empty text and "wshp" gives "wshp".
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// One folder's entries, sorted by name bytes; empty when it cannot be read.
std::vector<fs::directory_entry> ListFolder(const fs::path& folder)
{
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // When a step fails, the loop ends and the entries gathered so far are kept.
    while (!ec && it != fs::directory_iterator()) {
        entries.push_back(*it);
        it.increment(ec);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename().native() < b.path().filename().native();
    });
    return entries;
}

}  // namespace

TDirScanner::~TDirScanner()
{
    ReleaseTree();
}

bool TDirScanner::Scan(const std::vector<std::string>& extensions, uint32_t flags,
                       const fs::path& rootPath)
{
    // Stored before both early returns, so the accessors show the latest arguments even when the
    // call keeps the earlier tree.
    flags_ = flags;
    extensions_ = extensions;
    rootPath_ = (flags & kUseRootPath) ? rootPath : fs::path();
    if (!(flags & kRecursive))
        return true;
    if (extensions_.empty())
        return false;

    ReleaseTree();
    root_ = std::make_unique<TDirNode>();
    root_->kind = kDirNodeFolder;
    root_->path = rootPath_;
    root_->name = "root";
    // The root seeds the queue. The loop goes by index because ReadFolder appends to this vector,
    // and a reallocation would invalidate iterators.
    folders_.push_back(root_.get());
    // The queue grows while it is walked: breadth-first, each folder once.
    for (size_t i = 0; i < folders_.size(); ++i)
        ReadFolder(*folders_[i]);
    return true;
}

void TDirScanner::SortByName()
{
    ::SortByName(files_);
}

void TDirScanner::ReleaseTree()
{
    // Deepest folders first, so no destructor recurses through a deep tree.
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it)
        (*it)->children.clear();
    // A folder stands in the queue before its subfolders, so the backward pass has already emptied
    // each node by the time its parent freed it; here only the childless root is left.
    root_.reset();
    folders_.clear();
    files_.clear();
}

void TDirScanner::ReadFolder(TDirNode& folder)
{
    if (!folder.isFolder() || folder.scanned)
        return;
    const bool includeHidden = (flags_ & kIncludeHidden) != 0;
    for (const fs::directory_entry& entry : ListFolder(folder.path)) {
        std::string name = entry.path().filename().string();
        const TEntryKind kind = Classify(entry);
        const bool hidden = !name.empty() && name[0] == '.';
        // A skipped hidden folder is never queued, so its whole subtree is left out too.
        if (!includeHidden && (hidden || kind == TEntryKind::System))
            continue;
        // System entries let in by the flag still need a matching extension; folders never do.
        if (kind != TEntryKind::Folder && !WantsFile(name))
            continue;

        auto node = std::make_unique<TDirNode>();
        node->kind = kind == TEntryKind::Folder ? kDirNodeFolder : kDirNodeFile;
        node->depth = folder.depth + 1;
        node->parent = &folder;
        node->path = folder.path / name;
        node->name = std::move(name);
        (node->isFolder() ? folders_ : files_).push_back(node.get());
        // Moving the unique_ptr leaves the node at its address, so the pointer just put in the
        // list stays valid.
        folder.children.push_back(std::move(node));
    }
    folder.scanned = true;
}

bool TDirScanner::WantsFile(const std::string& name) const
{
    // The extension carries no dot, so a wanted ".bmp" would match nothing.
    const std::string extension = ExtensionOf(name);
    return std::any_of(extensions_.begin(), extensions_.end(),
                       [&](const std::string& e) { return EqualIgnoringAsciiCase(e, extension); });
}
