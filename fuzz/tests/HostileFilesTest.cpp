// Every file of tests/hostile/<reader>/ through that reader's own file entry
// point: each is refused with a reason, except those whose name starts with
// "loads-", which are odd but valid and must load. The same files are
// replayed under the sanitizers by the fuzz replay tests; here the outcome
// itself is checked.
#include "shapefiles/AssistReader.h"
#include "imaging/DrawingDoc.h"
#include "FaultHarness.h"
#include "shapefiles/OutlineReader.h"
#include "imaging/PictureDoc.h"
#include "shapefiles/ShapeJson.h"
#include "shapefiles/ShapeWriter.h"
#include "shapefiles/WpolyReader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

// libheif's dav1d decoder leaves 40 bytes behind when dav1d refuses a
// damaged AV1 stream (heif/dav1d-refuses-empty-data.avif); a leak of our
// own still fails the run.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdav1d.so\n";
}

namespace {

const fs::path kHostile = PLIVET_HOSTILE_DIR;

// Reads one file; true when it was taken, else false with the reason.
using TReadFile = std::function<bool(const fs::path&, std::string& reason)>;

bool LoadPicture(const fs::path& path, std::string& reason)
{
    TPictureDoc doc;
    const TStatus status = doc.LoadFile(path);
    reason = status.detail;
    return bool(status);
}

const struct {
    const char* reader;
    TReadFile read;
} kReaders[] = {
    {"wshp_outline",
     [](const fs::path& path, std::string& reason) {
         TShapeEntry entry;
         const TStatus status = ReadShapeOutlineFile(path, entry);
         reason = status.detail;
         return bool(status);
     }},
    {"wshp_assist",
     [](const fs::path& path, std::string& reason) {
         std::vector<TPolyline> polylines;
         const TStatus status = ReadAssistPolylinesFile(path, polylines);
         reason = status.detail;
         return bool(status);
     }},
    {"bmp", LoadPicture},
    {"png", LoadPicture},
    {"jpeg", LoadPicture},
    {"webp", LoadPicture},
    {"heif", LoadPicture},
    {"tiff", LoadPicture},
    {"gif", LoadPicture},
    {"drawing",
     [](const fs::path& path, std::string& reason) {
         TDrawingDoc doc;
         const TStatus status = doc.LoadDrawing(path);
         reason = status.detail;
         return bool(status);
     }},
    {"pack_json",
     [](const fs::path& path, std::string& reason) {
         const std::vector<uint8_t> bytes = ReadBytes(path);
         TShapeContent content;
         const TStatus parsed =
             ShapeContentFromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), content);
         if (!parsed) {
             reason = parsed.detail;
             return false;
         }
         std::vector<uint8_t> encoded;
         const TStatus status = EncodeShape(content, encoded);
         reason = status.detail;
         return bool(status);
     }},
    {"wpoly",
     [](const fs::path& path, std::string& reason) {
         TWpoly wpoly;
         const TStatus status = ReadWpolyFile(path, wpoly);
         reason = status.detail;
         return bool(status);
     }},
};

TEST(HostileFiles, EachIsRefusedWithAReasonOrLoadsWhenNamedSo)
{
    for (const auto& r : kReaders) {
        const std::vector<std::string> names = NamesIn(kHostile / r.reader);
        EXPECT_FALSE(names.empty()) << r.reader;
        for (const std::string& name : names) {
            std::string reason;
            const bool taken = r.read(kHostile / r.reader / name, reason);
            if (name.starts_with("loads-")) {
                EXPECT_TRUE(taken) << r.reader << "/" << name << ": " << reason;
            } else {
                EXPECT_FALSE(taken) << r.reader << "/" << name;
                EXPECT_FALSE(reason.empty()) << r.reader << "/" << name;
            }
        }
    }
}

// A named pipe with nobody writing to it, behind each reader's kind of name:
// each refuses it at once, saying it is a pipe. A reader that blocked would
// never return; the alarm ends the run instead. The programs read through
// the same entry points, and `plivet pack` reads its JSON the same way.
TEST(HostileFiles, ANamedPipeIsRefusedAtOnceByEveryReader)
{
    TScratchFolder folder;
    const std::pair<const char*, const char*> pipes[] = {
        {"wshp_outline", "pipe.wshp"}, {"wshp_assist", "pipe.wshp"}, {"bmp", "pipe.bmp"}, {"png", "pipe.png"},
        {"jpeg", "pipe.jpg"},          {"drawing", "pipe.bmp"},      {"wpoly", "pipe.wpoly"},
    };
    for (const char* name : {"pipe.wshp", "pipe.bmp", "pipe.png", "pipe.jpg", "pipe.wpoly", "pipe.json"})
        ASSERT_EQ(::mkfifo((folder / name).c_str(), 0600), 0) << name;
    ::alarm(120);
    for (const auto& [reader, name] : pipes) {
        const auto r = std::find_if(std::begin(kReaders), std::end(kReaders),
                                    [reader](const auto& each) { return std::string(each.reader) == reader; });
        ASSERT_NE(r, std::end(kReaders)) << reader;
        std::string reason;
        EXPECT_FALSE(r->read(folder / name, reason)) << reader;
        EXPECT_NE(reason.find("a named pipe"), std::string::npos) << reader << ": " << reason;
    }
    for (const std::string command : {"info", "pack"}) {
        const fs::path input = folder / (command == "info" ? "pipe.wshp" : "pipe.json");
        // Appended piece by piece: "'" + std::string gives GCC 12 a false
        // -Wrestrict at -O3.
        std::string line = "'";
        line += PLIVET_BINARY;
        line += "' " + command + " '" + input.string() + "' ";
        if (command == "pack") {
            line += '\'';
            line += (folder / "out.wshp").string();
            line += '\'';
        }
        line += " 2>&1";
        std::FILE* run = ::popen(line.c_str(), "r");
        ASSERT_NE(run, nullptr);
        std::string output;
        char buffer[512];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, run)) > 0;)
            output.append(buffer, got);
        EXPECT_NE(::pclose(run), 0) << command;
        EXPECT_NE(output.find("a named pipe"), std::string::npos) << command << ": " << output;
    }
    ::alarm(0);
}

// Loads the file in a child and exits 0 when the load failed and the peak
// resident memory grew by less than `limitKiB`; the growth is printed.
[[noreturn]] void RefuseWithinMemory(const fs::path& path, long limitKiB)
{
    const long before = PeakRssKiB();
    std::string reason;
    const bool loaded = LoadPicture(path, reason);
    const long grown = PeakRssKiB() - before;
    std::fprintf(stderr, "%s: peak RSS grew by %ld KiB: %s\n", path.filename().c_str(), grown, reason.c_str());
    std::_Exit(!loaded && grown < limitKiB ? 0 : 1);
}

// A header that claims a picture beyond the budget, or a chunk beyond the
// file, is refused before any picture-sized memory is taken. The claimed
// pictures would need 100 MB to 14 GB.
TEST(HostileFiles, OversizedClaimsAreRefusedBeforeTheMemoryIsTaken)
{
    constexpr long kLimitKiB = 8 * 1024;
    for (const char* file : {"bmp/width-5001.bmp", "bmp/5000-square-claimed.bmp", "png/over-side-budget.png",
                             "png/over-area-budget.png", "jpeg/over-side-budget.jpg", "jpeg/over-area-budget.jpg",
                             "png/text-chunk-654mb.png", "webp/over-area-budget.webp", "tiff/over-side-budget.tif",
                             "tiff/over-area-budget.tif", "tiff/no-strips.tif", "gif/over-area-budget.gif"}) {
        EXPECT_EXIT(RefuseWithinMemory(kHostile / file, kLimitKiB), testing::ExitedWithCode(0), "") << file;
    }
}

}  // namespace
