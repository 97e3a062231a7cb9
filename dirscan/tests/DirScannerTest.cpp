/*
 * Runs the scanner on small trees made on disk and compares the file list, as paths relative to
 * the root, with an exact expected order. Tests that need the nodes or a second scan keep their
 * own scanner; the others use ScanFiles, which makes a fresh one per call. Links, a pipe and a
 * folder without permissions cover the entries the walk has to classify or step over.
 */
#include "DirScanner.h"

#include "TempTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// File paths of the scan, relative to the root, in file-list order.
std::vector<std::string> RelativeFiles(const TDirScanner& scanner, const fs::path& root)
{
    std::vector<std::string> out;
    for (const TDirNode* node : scanner.files())
        out.push_back(node->path.lexically_relative(root).string());
    return out;
}

std::vector<std::string> ScanFiles(const TTempTree& tree, const std::vector<std::string>& extensions,
                                   uint32_t flags = TDirScanner::kDefaultFlags)
{
    TDirScanner scanner;
    EXPECT_TRUE(scanner.Scan(extensions, flags, tree.root()));
    // The nodes die with the local scanner, so the paths leave as strings.
    return RelativeFiles(scanner, tree.root());
}

using Files = std::vector<std::string>;

TEST(DirScanner, BuildsTreeAndCollectsMatchingFiles)
{
    TTempTree tree;
    tree.File("a.wshp");
    tree.File("s/b.wshp");
    tree.File("s/c.txt");

    TDirScanner scanner;
    ASSERT_TRUE(scanner.Scan({"wshp"}, TDirScanner::kDefaultFlags, tree.root()));
    EXPECT_EQ(RelativeFiles(scanner, tree.root()), (Files{"a.wshp", "s/b.wshp"}));

    const TDirNode* root = scanner.root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "root");
    EXPECT_EQ(root->path, tree.root());
    EXPECT_TRUE(root->isFolder());
    ASSERT_EQ(root->children.size(), 2u);  // a.wshp, s
    // "a.wshp" sorts before "s" in byte order, so the folder is the second child.
    const TDirNode& s = *root->children[1];
    EXPECT_EQ(s.name, "s");
    EXPECT_TRUE(s.isFolder());
    EXPECT_TRUE(s.scanned);
    EXPECT_EQ(s.depth, 1);
    EXPECT_EQ(s.parent, root);
    ASSERT_EQ(s.children.size(), 1u);  // c.txt is not a node
    const TDirNode& b = *s.children[0];
    EXPECT_EQ(b.name, "b.wshp");
    EXPECT_EQ(b.path, tree.root() / "s" / "b.wshp");
    EXPECT_EQ(b.depth, 2);
    EXPECT_EQ(b.parent, &s);
    EXPECT_FALSE(b.isFolder());
    // The root counts as a folder, so these are the root and s.
    EXPECT_EQ(scanner.folders().size(), 2u);
}

TEST(DirScanner, MatchesExtensionAfterLastDotInAnyCase)
{
    TTempTree tree;
    // The bare "wshp" has no dot and matches as a whole, "b." has an empty extension, and
    // "a.wshp.bak" counts only as "bak".
    for (const char* name : {"X.WSHP", "Y.Wshp", "wshp", "a.wshp.bak", "b.", "c.wsh"})
        tree.File(name);
    // Capitals have smaller byte values than small letters, so X and Y come before "wshp".
    EXPECT_EQ(ScanFiles(tree, {"wshp"}), (Files{"X.WSHP", "Y.Wshp", "wshp"}));
    EXPECT_EQ(ScanFiles(tree, {"bak", "WSH"}), (Files{"a.wshp.bak", "c.wsh"}));
}

TEST(DirScanner, WalksBreadthFirstWithEachFolderInByteOrder)
{
    TTempTree tree;
    tree.File("z.bmp");
    tree.File("a/deep/c.bmp");
    tree.File("a/b.bmp");
    tree.File("b/d.bmp");
    tree.File("B.bmp");
    // Both files of the root come first, "B" before "z" by byte value. The queue then holds a and
    // b, and a/deep joins behind them, so its file is last although a is read before b.
    EXPECT_EQ(ScanFiles(tree, {"bmp"}),
              (Files{"B.bmp", "z.bmp", "a/b.bmp", "b/d.bmp", "a/deep/c.bmp"}));
}

TEST(DirScanner, HiddenAndSystemEntriesNeedTheIncludeFlag)
{
    TTempTree tree;
    tree.File("shown.bmp");
    tree.File(".hidden.bmp");
    tree.File(".dir/inside.bmp");
    ASSERT_EQ(mkfifo((tree.root() / "pipe.bmp").c_str(), 0600), 0);
    fs::create_symlink("missing.bmp", tree.root() / "broken.bmp");
    fs::create_symlink("shown.bmp", tree.root() / "link.bmp");

    // The link to a regular file counts as a file. The pipe and the broken link are system
    // entries, and .dir is not walked, so its file is missing too.
    EXPECT_EQ(ScanFiles(tree, {"bmp"}), (Files{"link.bmp", "shown.bmp"}));
    // ".dir" sorts first, but its file comes last because a folder's contents are read only after
    // the root's own entries.
    EXPECT_EQ(ScanFiles(tree, {"bmp"}, TDirScanner::kDefaultFlags | TDirScanner::kIncludeHidden),
              (Files{".hidden.bmp", "broken.bmp", "link.bmp", "pipe.bmp", "shown.bmp",
                     ".dir/inside.bmp"}));
}

TEST(DirScanner, NeverFollowsLinksToFolders)
{
    TTempTree tree;
    tree.File("a/x.bmp");
    // The target is relative to the link's folder, so this one leads from a back to the root.
    fs::create_directory_symlink("..", tree.root() / "a" / "up");
    fs::create_directory_symlink(".", tree.root() / "self.bmp");
    fs::create_symlink("loop", tree.root() / "loop");  // a link to itself

    for (uint32_t extra : {0u, TDirScanner::kIncludeHidden}) {
        TDirScanner scanner;
        ASSERT_TRUE(scanner.Scan({"bmp"}, TDirScanner::kDefaultFlags | extra, tree.root()));
        // The root and a; following any of the links to folders would add a third.
        EXPECT_EQ(scanner.folders().size(), 2u);
        const Files files = RelativeFiles(scanner, tree.root());
        // With the include flag "self.bmp" enters the file list as a system entry with a matching
        // extension, so the test counts the one real file instead of comparing the whole list.
        EXPECT_EQ(std::count(files.begin(), files.end(), "a/x.bmp"), 1);
    }
}

TEST(DirScanner, FolderNamedLikeAFileIsWalkedNotCollected)
{
    TTempTree tree;
    tree.File("x.bmp/y.bmp");
    // The extension filter applies to non-folders alone, so x.bmp is queued as a folder and only
    // the file inside is listed.
    EXPECT_EQ(ScanFiles(tree, {"bmp"}), (Files{"x.bmp/y.bmp"}));
}

TEST(DirScanner, MissingRootOrMissingFlagsGiveNothing)
{
    TTempTree tree;
    tree.File("a.bmp");
    TDirScanner scanner;
    // An unreadable root is not a failure: the root node is made, its listing stays empty and the
    // scan returns true.
    EXPECT_TRUE(scanner.Scan({"bmp"}, TDirScanner::kDefaultFlags, tree.root() / "gone"));
    EXPECT_TRUE(scanner.files().empty());
    // Without kUseRootPath the given path is replaced by an empty one, which cannot be opened as a
    // folder.
    EXPECT_TRUE(scanner.Scan({"bmp"}, TDirScanner::kRecursive, tree.root()));  // no root path
    EXPECT_TRUE(scanner.files().empty());
}

TEST(DirScanner, EmptyExtensionListKeepsThePreviousScan)
{
    TTempTree tree;
    tree.File("a.bmp");
    TDirScanner scanner;
    ASSERT_TRUE(scanner.Scan({"bmp"}, TDirScanner::kDefaultFlags, tree.root()));
    const TDirNode* before = scanner.files().at(0);
    EXPECT_FALSE(scanner.Scan({}, TDirScanner::kDefaultFlags, tree.root()));
    ASSERT_EQ(scanner.files().size(), 1u);
    // Comparing the pointer rather than the path checks that the node itself was kept.
    EXPECT_EQ(scanner.files()[0], before);
}

TEST(DirScanner, RescanReplacesTheTree)
{
    TTempTree tree;
    tree.File("a.bmp");
    TDirScanner scanner;
    ASSERT_TRUE(scanner.Scan({"bmp"}, TDirScanner::kDefaultFlags, tree.root()));
    tree.File("s/b.bmp");
    ASSERT_TRUE(scanner.Scan({"bmp"}, TDirScanner::kDefaultFlags, tree.root()));
    EXPECT_EQ(RelativeFiles(scanner, tree.root()), (Files{"a.bmp", "s/b.bmp"}));
    // The root's children are a.bmp and s; nodes left from the first scan would raise the count.
    EXPECT_EQ(scanner.root()->children.size(), 2u);
}

// Root reads any folder, so the check runs in a child that gives up root.
TEST(DirScannerDeathTest, UnreadableFolderIsSkipped)
{
    TTempTree tree;
    tree.File("a.bmp");
    tree.File("locked/b.bmp");
    tree.File("open/c.bmp");
    fs::permissions(tree.root(), fs::perms::all);  // reachable for the child's new user
    fs::permissions(tree.root() / "locked", fs::perms::none);
    // The child reports through its exit code: 0 for the expected list, 1 for a wrong one and 3
    // when it could not give up root. A child that was not root to begin with skips the change of
    // user.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && seteuid(65534) != 0)
                _exit(3);
            TDirScanner scanner;
            const bool ok = scanner.Scan({"bmp"}, TDirScanner::kDefaultFlags, tree.root());
            _exit(ok && RelativeFiles(scanner, tree.root()) == Files{"a.bmp", "open/c.bmp"} ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
