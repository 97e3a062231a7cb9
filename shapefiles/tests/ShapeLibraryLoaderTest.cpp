/*
 * Builds small folder trees of real shape files and checks what the library loader puts in the
 * list, which files it reports as skipped and which outcome it returns. The fixture gives each of
 * its tests an empty root folder, and WriteShape marks a file by its centre x, so a test can tell
 * which file landed at which index. The tests at the end do without the fixture: they check how
 * the user folder follows from environment variables and how a shape's name is cut from its path.
 */
#include "ShapeLibraryLoader.h"

#include "dirscan/DirScanner.h"
#include "LibraryFolder.h"
#include "ShapeWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ShapeLibraryLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep parallel runs and neighbouring tests out
        // of each other's folders.
        root_ = fs::temp_directory_path() / ("plivet_library_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run with the same id may have left files here, and they would upset the
        // counts.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A square shape whose centre x tells the files apart.
    void WriteShape(const fs::path& relative, double centreX)
    {
        TShapeContent content;
        content.centreX = centreX;
        content.centreY = 300.0;
        content.outline = {{100, 100}, {500, 100}, {500, 500}, {100, 500}};
        content.assist = {{{100, -100}, {100, 100}, {-100, 100}, {-100, -100}}};
        // A relative path such as sub/Gamma.wshp needs its parent folder first; the writer fails
        // when the folder is missing.
        fs::create_directories((root_ / relative).parent_path());
        ASSERT_TRUE(WriteShapeFile(root_ / relative, content).ok());
    }

    fs::path root_;
    TDirScanner scanner_;
    std::vector<TShapeEntry> shapes_;
};

TEST_F(ShapeLibraryLoaderTest, LoadsEveryShapeInNameOrderWithFolderAndName)
{
    // In plain byte order "Beta" would come before "alpha", so the expected order shows that case
    // is ignored. Gamma shows that subfolders are searched too.
    WriteShape("Beta.wshp", 2);
    WriteShape("alpha.wshp", 1);
    WriteShape("sub/Gamma.wshp", 3);
    WriteShape("x.y.wshp", 4);
    std::ofstream(root_ / "notes.txt") << "not a shape";

    const TLibraryLoad load = LoadShapeLibrary(scanner_, root_, shapes_);

    EXPECT_EQ(load.outcome, ELibraryLoad::kLoaded);
    EXPECT_TRUE(load.skipped.empty());
    ASSERT_EQ(shapes_.size(), 4u);
    const char* names[] = {"alpha", "Beta", "Gamma", "x.y"};
    const float centres[] = {1, 2, 3, 4};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shapes_[i].name, names[i]);
        EXPECT_EQ(shapes_[i].centreX, centres[i]);
        EXPECT_EQ(shapes_[i].outline.size(), 4u);
    }
    EXPECT_EQ(fs::path(shapes_[2].folder), root_ / "sub");
    EXPECT_EQ(fs::path(shapes_[0].folder), root_);
}

TEST_F(ShapeLibraryLoaderTest, SkipsAnUnreadableFileAndNamesIt)
{
    WriteShape("good.wshp", 1);
    // Nine bytes under the right extension: the file is found but cannot be read. One such file
    // must not spoil the load, so the outcome stays kLoaded.
    std::ofstream(root_ / "broken.wshp") << "too short";

    const TLibraryLoad load = LoadShapeLibrary(scanner_, root_, shapes_);

    EXPECT_EQ(load.outcome, ELibraryLoad::kLoaded);
    ASSERT_EQ(shapes_.size(), 1u);
    EXPECT_EQ(shapes_[0].name, "good");
    ASSERT_EQ(load.skipped.size(), 1u);
    EXPECT_EQ(load.skipped[0].path, root_ / "broken.wshp");
    EXPECT_FALSE(load.skipped[0].reason.empty());
}

TEST_F(ShapeLibraryLoaderTest, LeavesTheListAloneWithoutShapeFiles)
{
    // Two default entries stand for an earlier list; a count of 2 after both calls shows that
    // neither cleared it.
    shapes_.resize(2);
    std::ofstream(root_ / "notes.txt") << "not a shape";

    EXPECT_EQ(LoadShapeLibrary(scanner_, root_, shapes_).outcome, ELibraryLoad::kNoShapeFiles);
    EXPECT_EQ(LoadShapeLibrary(scanner_, root_ / "missing", shapes_).outcome, ELibraryLoad::kFolderMissing);
    EXPECT_EQ(shapes_.size(), 2u);
}

TEST_F(ShapeLibraryLoaderTest, LoadsTheShippedShapesThenTheUsers)
{
    // Names sort within a folder, not across folders: aardvark comes third because its folder is
    // given second. The two beta files are both kept, with centres 2 and 4.
    WriteShape("shipped/beta.wshp", 2);
    WriteShape("shipped/alpha.wshp", 1);
    WriteShape("user/aardvark.wshp", 3);
    WriteShape("user/beta.wshp", 4);

    const TLibraryLoad load = LoadShapeLibraries(scanner_, {root_ / "shipped", root_ / "user"}, shapes_);

    EXPECT_EQ(load.outcome, ELibraryLoad::kLoaded);
    ASSERT_EQ(shapes_.size(), 4u);
    const float centres[] = {1, 2, 3, 4};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(shapes_[i].centreX, centres[i]) << i;

    // Either folder alone is enough; a missing one is passed over.
    EXPECT_EQ(LoadShapeLibraries(scanner_, {root_ / "missing", root_ / "user"}, shapes_).outcome,
              ELibraryLoad::kLoaded);
    // Two, not six: a successful load replaces the four earlier shapes instead of adding to them.
    EXPECT_EQ(shapes_.size(), 2u);
    fs::create_directories(root_ / "empty");
    EXPECT_EQ(LoadShapeLibraries(scanner_, {root_ / "missing", root_ / "empty"}, shapes_).outcome,
              ELibraryLoad::kNoShapeFiles);
    EXPECT_EQ(LoadShapeLibraries(scanner_, {root_ / "missing"}, shapes_).outcome, ELibraryLoad::kFolderMissing);
    EXPECT_EQ(shapes_.size(), 2u);
}

// Sets an environment variable for one scope, restoring it afterwards.
class TScopedEnv {
public:
    // A null value unsets the variable. The name pointer is kept, not copied, so it must outlive
    // this object.
    TScopedEnv(const char* name, const char* value) : name_(name)
    {
        // Copied into a string at once, because a later setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~TScopedEnv()
    {
        // An empty optional means the variable was not set before, which differs from being set to
        // nothing.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserLibraryFolder, FollowsXdgDataHomeElseHome)
{
    const struct {
        const char* dataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/ann", "/data/plivet/Plivet"},
        {nullptr, "/home/ann", "/home/ann/.local/share/plivet/Plivet"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/plivet/Plivet"},  // not absolute: ignored
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // Both guards end with the loop body, so each case starts from the real environment.
        const TScopedEnv data("XDG_DATA_HOME", c.dataHome);
        const TScopedEnv home("HOME", c.home);
        EXPECT_EQ(UserLibraryFolder(), fs::path(c.expected)) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

TEST(ShapeNameOf, KeepsEverythingBeforeTheLastDot)
{
    EXPECT_EQ(ShapeNameOf("/a.b/x.y.wshp"), "x.y");
    // The dot in the folder name must not count when the file name has none.
    EXPECT_EQ(ShapeNameOf("/a.b/wshp"), "wshp");
}

}  // namespace
