/*
 * Writes small BMP files to a temporary folder, loads them into a TDrawingDoc and checks the state
 * left by a success, a failure, and a failure after a success. A good load fills the pixels and
 * the zoomed copies and points `current` at the first copy. A failed one must leave the pixels
 * empty and `current` null, whatever the document held before. The bitmaps come from Ink, whose
 * single odd pixel shows which way up the rows are kept.
 */
#include "DrawingDoc.h"

#include "ImagingMessages.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// White everywhere but for one red pixel in row 0. The alpha of 9 must not reach the document,
// where loaded pixels are expected at 255.
TBgra32 Ink(int32_t x, int32_t y)
{
    return (x == 100 && y == 0) ? TBgra32{0, 0, 255, 9} : TBgra32{255, 255, 255, 9};
}

TEST(DrawingDoc, StartsEmptyWithDepthFour)
{
    TDrawingDoc doc;
    EXPECT_TRUE(doc.pixels.empty());
    EXPECT_EQ(doc.type, 0);
    EXPECT_EQ(doc.bitDepth, 4);
    EXPECT_EQ(doc.zoomIndex, 0);
    EXPECT_EQ(doc.current, nullptr);
}

TEST(DrawingDoc, LoadsA600By600DrawingWithItsZoomedCopies)
{
    TTempDir dir;
    WriteBytes(dir / "leaf.bmp", MakeBmpBytes(600, 600, 24, Ink));
    TDrawingDoc doc;
    const TStatus status = doc.LoadDrawing(dir / "leaf.bmp");
    ASSERT_TRUE(status) << status.detail;
    EXPECT_EQ(doc.width, 600);
    EXPECT_EQ(doc.height, 600);
    EXPECT_EQ(doc.bitDepth, 24);
    EXPECT_EQ(doc.type, 1);
    EXPECT_TRUE(SamePixel(doc.pixels.row(0)[100], TBgra32{0, 0, 255, 255}));  // bottom row first, alpha 255
    EXPECT_TRUE(SamePixel(doc.pixels.row(599)[100], TBgra32{255, 255, 255, 255}));
    // The 600 pixel side times 1.0, 1.2, 1.5, 2.0 and 3.0. The loop runs to kZoomCount, so this
    // list needs an entry for each zoom step.
    const int32_t sides[] = {600, 720, 900, 1200, 1800};
    for (size_t i = 0; i < TDrawingDoc::kZoomCount; ++i) {
        EXPECT_EQ(doc.zoomed[i].width(), sides[i]);
        EXPECT_EQ(doc.zoomed[i].height(), sides[i]);
    }
    EXPECT_EQ(doc.current, &doc.zoomed[0]);
    EXPECT_EQ(doc.zoomIndex, 0);
    // The 1.0 copy keeps the first 256 columns and rows exactly.
    EXPECT_TRUE(SamePixel(doc.zoomed[0].row(1)[100], doc.pixels.row(1)[100]));
}

TEST(DrawingDoc, FailuresAfterOpeningNameThePathAndEarlierOnesAreSilent)
{
    TTempDir dir;
    WriteBytes(dir / "tall.bmp", MakeBmpBytes(600, 601, 32, Ink));
    WriteBytes(dir / "small.bmp", MakeBmpBytes(15, 15, 32, Ink));
    std::vector<uint8_t> grey = MakeBmpBytes(600, 600, 24, Ink);
    // Offset 28 is the BMP header's bits per pixel, so this file claims 8 while its data stay as
    // written for 24.
    PutU16(grey, 28, 8);
    WriteBytes(dir / "grey.bmp", grey);
    std::vector<uint8_t> cut = MakeBmpBytes(600, 600, 32, Ink);
    // Drops 2400 bytes, exactly one row at 4 bytes per pixel, so the header is whole and only the
    // pixel data fall short.
    cut.resize(cut.size() - 600 * 4);
    WriteBytes(dir / "cut.bmp", cut);
    WriteBytes(dir / "text.bmp", {'h', 'e', 'l', 'l', 'o'});
    // The content is a BMP that loads under its proper name, so only the .png extension can get it
    // refused.
    WriteBytes(dir / "leaf.png", MakeBmpBytes(600, 600, 24, Ink));
    ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0600), 0);

    const struct {
        const char* name;
        bool named;  // the failure carries the load message with the path
    } cases[] = {
        {"tall.bmp", true}, {"small.bmp", true}, {"grey.bmp", true}, {"cut.bmp", true},
        {"text.bmp", true}, {"leaf.png", false}, {"missing.bmp", false}, {"pipe.bmp", false}, {"", false},
    };
    for (const auto& c : cases) {
        TDrawingDoc doc;
        // Joining an empty name to the folder would name the folder itself, so the empty path is
        // built separately.
        const std::filesystem::path path = std::string(c.name).empty() ? std::filesystem::path() : dir / c.name;
        const TStatus status = doc.LoadDrawing(path);
        EXPECT_FALSE(status) << c.name;
        EXPECT_FALSE(status.detail.empty()) << c.name;
        // A silent failure still fills `detail`; only `message` stays empty.
        EXPECT_EQ(status.message, c.named ? DrawingLoadMessage(path.string()) : "") << c.name;
        EXPECT_TRUE(doc.pixels.empty()) << c.name;
        EXPECT_TRUE(doc.zoomed[4].empty()) << c.name;
        EXPECT_EQ(doc.current, nullptr) << c.name;
    }
}

TEST(DrawingDoc, AFailedLoadDropsTheDrawingLoadedBefore)
{
    TTempDir dir;
    WriteBytes(dir / "leaf.bmp", MakeBmpBytes(600, 600, 32, Ink));
    TDrawingDoc doc;
    ASSERT_TRUE(doc.LoadDrawing(dir / "leaf.bmp"));
    // The missing file fails before anything is opened, so the old drawing has to be dropped even
    // on that early way out.
    EXPECT_FALSE(doc.LoadDrawing(dir / "none.bmp"));
    EXPECT_TRUE(doc.pixels.empty());
    EXPECT_TRUE(doc.zoomed[0].empty());
    EXPECT_EQ(doc.current, nullptr);
}

}  // namespace
