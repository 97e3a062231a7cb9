// Every shape of the shipped library passes the hard checks, as compiled,
// the gap check included.
#include "ShapeChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

TEST(ShippedLibrary, EveryShapePassesTheHardChecks)
{
    const fs::path library = PLIVET_SHIPPED_LIBRARY;
    TCheckOptions hardOnly;
    hardOnly.softScores = false;
    hardOnly.holes = true;  // no gaps in what ships
    int shapes = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(library)) {
        if (entry.path().extension() != ".wshp")
            continue;
        ++shapes;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const TCheckReport report = CheckShapeBytes(bytes, hardOnly);
        EXPECT_TRUE(report.Passed()) << entry.path() << "\n" << FormatCheckReport(report);
        EXPECT_GT(report.levelCount, 1) << entry.path();
    }
    // The users' list of shapes: a library that lost files fails here.
    EXPECT_GE(shapes, 24);
}
