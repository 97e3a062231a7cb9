/*
 * Drives a picture document through loading, copying, allocating results, making previews and
 * freeing, and checks that its fields still agree after successes and failures. The file tests
 * build pictures byte by byte, write them to a temporary folder and load them through LoadFile;
 * the others set the source directly or load from memory. Width and height describe the source and
 * the result together, so a step that changes one must drop or refuse the other. Block addresses
 * are compared to prove that memory is reused.
 */
#include "PictureDoc.h"

#include "CodecFixtures.h"
#include "ImagingMessages.h"
#include "JpegCodec.h"
#include "PictureType.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// An 8-bit RGB PNG, or RGBA when `withAlpha`.
std::vector<uint8_t> PngBytes(int32_t width, int32_t height, bool withAlpha)
{
    // Green follows the row and blue the column, counted from the top left. The casts wrap at 256,
    // so column 256 of a wide picture has blue 0 again.
    TPngFixture f;
    f.width = width;
    f.height = height;
    f.colourType = withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    for (int32_t y = 0; y < height; ++y) {
        std::vector<png_byte> row;
        for (int32_t x = 0; x < width; ++x) {
            row.push_back(9);
            row.push_back(png_byte(y));
            row.push_back(png_byte(x));
            if (withAlpha)
                row.push_back(100);
        }
        f.rows.push_back(row);
    }
    return WritePngFixture(f);
}

// A document holding a source (and optionally a result) of the given size.
void GiveSource(TPictureDoc& doc, int32_t width, int32_t height)
{
    doc.source.allocate(width, height);
    std::fill_n(doc.source.data(), doc.source.pixelCount(), TBgra32{1, 2, 3, 255});
    doc.width = width;
    doc.height = height;
    doc.loaded = 1;
}

class PictureDocFiles : public ::testing::Test {
protected:
    TTempDir dir;
};

TEST_F(PictureDocFiles, LoadsBmpPngAndJpegAndRecordsWhatTheyAre)
{
    WriteBytes(dir / "flat.bmp", MakeBmpBytes(15, 5000, 24, PositionColour));
    WriteBytes(dir / "tiny.bmp", MakeBmpBytes(10, 10, 24, PositionColour));  // any size the other formats take
    WriteBytes(dir / "wide.bmp", MakeBmpBytes(6000, 2, 32, PositionColour));
    WriteBytes(dir / "glass.PNG", PngBytes(6000, 2, true));  // no [15, 5000] range beyond BMP
    WriteBytes(dir / "plain.png", PngBytes(20, 16, false));
    const TBgra32 grey{90, 90, 90, 255};
    std::vector<uint8_t> jpeg;
    TPixelBlock block;
    block.allocate(16, 8);
    std::fill_n(block.data(), block.pixelCount(), grey);
    ASSERT_TRUE(EncodeJpeg(block.data(), 16, 8, jpeg));
    WriteBytes(dir / "photo.jpg", jpeg);

    const struct {
        const char* file;
        int32_t type, width, height, depth;
        const char* name;
    } cases[] = {
        {"flat.bmp", 1, 15, 5000, 24, "flat"},
        {"tiny.bmp", 1, 10, 10, 24, "tiny"},
        {"wide.bmp", 1, 6000, 2, 32, "wide"},
        {"glass.PNG", 2, 6000, 2, 32, "glass"},
        {"plain.png", 2, 20, 16, 24, "plain"},
        {"photo.jpg", 3, 16, 8, 24, "photo"},
    };
    for (const auto& c : cases) {
        TPictureDoc doc;
        // A 3 by 3 result matches none of the pictures, so a load that left it in place would show
        // in the last check of the loop.
        ASSERT_TRUE(doc.AllocResult(3, 3));
        const TStatus status = doc.LoadFile(dir / c.file);
        ASSERT_TRUE(status) << c.file << ": " << status.detail;
        EXPECT_EQ(doc.type, c.type) << c.file;
        EXPECT_EQ(doc.width, c.width) << c.file;
        EXPECT_EQ(doc.height, c.height) << c.file;
        EXPECT_EQ(doc.source.width(), c.width) << c.file;
        EXPECT_EQ(doc.bitDepth, c.depth) << c.file;
        EXPECT_EQ(doc.name, c.name) << c.file;
        EXPECT_EQ(doc.path, dir / c.file);
        EXPECT_EQ(doc.loaded, 1);
        EXPECT_TRUE(doc.result.empty()) << c.file << ": the old result goes with a new picture";
    }
}

// Every failure after the file was read says what the file is and why, in
// its message; none names the path, which the caller shows once.
TEST_F(PictureDocFiles, BadFilesSayWhatTheyAreAndNeverNameThePath)
{
    std::vector<uint8_t> noPalette = MakeBmpBytes(20, 20, 24, PositionColour);
    // Bytes 28 and 29 of a BMP hold the bits per pixel. Changing 24 to 8 makes the header promise
    // palette indices while the file still has no colour table, which is the reason the detail
    // must give.
    PutU16(noPalette, 28, 8);
    WriteBytes(dir / "grey.bmp", noPalette);
    std::vector<uint8_t> printer = MakeBmpBytes(20, 20, 24, PositionColour);
    PutU16(printer, 28, 0);
    PutU32(printer, 30, 4);  // JPEG data inside
    WriteBytes(dir / "printer.bmp", printer);
    WriteBytes(dir / "photo.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0});
    WriteBytes(dir / "junk.png", {'j', 'u', 'n', 'k'});
    WriteBytes(dir / "scan.jp2", {0, 0, 0, 12, 'j', 'P', ' ', ' ', '\r', '\n', 0x87, '\n', 0, 0, 0, 20});
    WriteBytes(dir / "layers.psd", {'8', 'B', 'P', 'S', 0, 1, 0, 0});
    // The width of a PNG sits in bytes 16 to 19, high byte first. The header's checksum is left as
    // it was and the row still expects the message about size, so the size has to be judged
    // without waiting for a valid checksum.
    std::vector<uint8_t> huge = PngBytes(20, 20, false);
    huge[16] = 0;  // width 0x00004E21 = 20001
    huge[17] = 0;
    huge[18] = 0x4E;
    huge[19] = 0x21;
    WriteBytes(dir / "huge.png", huge);
    // A pipe behind a picture's name must not block the load.
    ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0600), 0);

    const struct {
        const char* file;
        std::string message;  // a part of it; "" for none
        const char* detailHas;
    } cases[] = {
        {"grey.bmp", "a BMP picture that cannot be read (", "no palette"},
        {"printer.bmp", "a BMP picture of a kind that is not supported (", "JPEG data"},
        {"huge.png", PictureTooLargeMessage(), "20001 by 20"},
        {"photo.gif", "a GIF picture that cannot be read (", "GIF"},
        {"junk.png", "not a picture that can be opened (BMP, PNG, JPEG, WebP, HEIC, AVIF, TIFF or GIF)", "not a picture"},
        {"scan.jp2", "a JPEG 2000 picture: not supported", "a JPEG 2000 picture: not supported"},
        {"layers.psd", "a Photoshop picture (PSD): not supported", "not supported"},
        {"missing.bmp", "", "no such file"},
        {"pipe.bmp", "", "a named pipe"},
    };
    for (const auto& c : cases) {
        TPictureDoc doc;
        const TStatus status = doc.LoadFile(dir / c.file);
        EXPECT_FALSE(status) << c.file;
        // An empty string is found in any string, so a search for "" would pass whatever the
        // message said; the empty case needs an exact comparison.
        if (c.message.empty())
            EXPECT_EQ(status.message, "") << c.file;
        else
            EXPECT_NE(status.message.find(c.message), std::string::npos) << c.file << ": " << status.message;
        EXPECT_NE(status.detail.find(c.detailHas), std::string::npos) << c.file << ": " << status.detail;
        EXPECT_EQ(status.detail.find(dir.path().string()), std::string::npos) << status.detail;
        EXPECT_EQ(status.message.find(dir.path().string()), std::string::npos) << status.message;
        EXPECT_EQ(doc.loaded, 0) << c.file;
    }
}

// Pictures named for another format open as what they are; the name's
// type is still recorded, as it decides how the picture is saved.
TEST_F(PictureDocFiles, TheContentDecidesTheDecoderNotTheName)
{
    const std::vector<uint8_t> samples(20 * 16 * 3, 200);
    // The depth tells which decoder ran in the first row: JPEG carries no alpha, so 32 bits under
    // a .jpg name can only come from the PNG content.
    const struct {
        const char* file;
        std::vector<uint8_t> bytes;
        int32_t nameType;
        int32_t depth;
    } cases[] = {
        {"png-named.jpg", PngBytes(20, 16, true), kPictureJpeg, 32},
        {"bmp-named.PNG", MakeBmpBytes(20, 16, 24, PositionColour), kPicturePng, 24},
        {"jpeg-named.bmp", WriteJpegFixture(20, 16, 3, JCS_RGB, JCS_YCbCr, samples), kPictureBmp, 24},
        {"png-named.gif", PngBytes(20, 16, false), kPictureGif, 24},
    };
    for (const auto& c : cases) {
        WriteBytes(dir / c.file, c.bytes);
        TPictureDoc doc;
        const TStatus status = doc.LoadFile(dir / c.file);
        ASSERT_TRUE(status) << c.file << ": " << status.detail;
        EXPECT_EQ(doc.width, 20) << c.file;
        EXPECT_EQ(doc.height, 16) << c.file;
        EXPECT_EQ(doc.bitDepth, c.depth) << c.file;
        EXPECT_EQ(doc.type, c.nameType) << c.file;
    }
}

// One document goes through all three loads, so the second failure starts from the state the first
// one left: the picture of good.bmp with the path of seven-bits.bmp.
TEST_F(PictureDocFiles, FailedLoadsKeepOrDropTheOldPictureConsistently)
{
    WriteBytes(dir / "good.bmp", MakeBmpBytes(20, 30, 32, PositionColour));
    std::vector<uint8_t> unknownKind = MakeBmpBytes(20, 20, 24, PositionColour);
    PutU16(unknownKind, 28, 7);
    WriteBytes(dir / "seven-bits.bmp", unknownKind);
    std::vector<uint8_t> cut = MakeBmpBytes(40, 40, 32, PositionColour);
    // Four bytes are one pixel at 32 bits, so the headers are whole and the loss shows only when
    // the pixels are read.
    cut.resize(cut.size() - 4);
    WriteBytes(dir / "cut.bmp", cut);

    TPictureDoc doc;
    ASSERT_TRUE(doc.LoadFile(dir / "good.bmp"));
    ASSERT_TRUE(doc.AllocResult(20, 30));

    // Refused from the headers: the old picture stays; path and type move on.
    EXPECT_FALSE(doc.LoadFile(dir / "seven-bits.bmp"));
    EXPECT_EQ(doc.source.width(), 20);
    EXPECT_EQ(doc.path, dir / "seven-bits.bmp");

    // Failed while reading pixels: no source, and width, height and the
    // result still agree with one another.
    EXPECT_FALSE(doc.LoadFile(dir / "cut.bmp"));
    EXPECT_TRUE(doc.source.empty());
    // The size stays that of good.bmp, 20 by 30, not the 40 by 40 of the cut file, so that it
    // still fits the result that was kept.
    EXPECT_EQ(doc.width, 20);
    EXPECT_EQ(doc.height, 30);
    EXPECT_EQ(doc.result.width(), 20);
    EXPECT_EQ(doc.name, "good");
    EXPECT_EQ(doc.type, 1);
}

TEST(PictureDoc, NameIsTheFileNameWithoutItsExtension)
{
    TTempDir dir;
    std::filesystem::create_directory(dir / "folder.d");
    const std::vector<uint8_t> bmp = MakeBmpBytes(15, 15, 24, PositionColour);
    // Only the last dot of the file name counts: a.b.bmp loses .bmp and keeps a.b, while the dot
    // in folder.d belongs to the folder and cuts nothing. A file called just .bmp gives an empty
    // name.
    const struct {
        std::filesystem::path file;
        const char* name;
    } cases[] = {
        {dir / "a.b.bmp", "a.b"},
        {dir / "folder.d" / "bmp", "before"},  // no dot in the file name: unchanged
        {dir / ".bmp", ""},
    };
    for (const auto& c : cases) {
        WriteBytes(c.file, bmp);
        TPictureDoc doc;
        doc.name = "before";
        ASSERT_TRUE(doc.LoadFile(c.file)) << c.file;
        EXPECT_EQ(doc.name, c.name) << c.file;
    }
}

TEST(PictureDoc, LoadMemoryTakesPngAndJpegOnly)
{
    const std::vector<uint8_t> png = PngBytes(5, 4, false);
    TPictureDoc doc;
    ASSERT_TRUE(doc.AllocResult(2, 2));
    doc.name = "kept";
    EXPECT_FALSE(doc.LoadMemory(nullptr, png.size(), 2));
    EXPECT_FALSE(doc.LoadMemory(png.data(), 0, 2));
    // The bytes are a good PNG; the refusal comes from type 1, BMP. With type 2, PNG, the same
    // bytes load in the next line.
    EXPECT_FALSE(doc.LoadMemory(png.data(), png.size(), 1));
    ASSERT_TRUE(doc.LoadMemory(png.data(), png.size(), 2));
    EXPECT_EQ(doc.width, 5);
    EXPECT_EQ(doc.height, 4);
    EXPECT_EQ(doc.bitDepth, 24);
    EXPECT_EQ(doc.loaded, 1);
    // Memory has no file name, so name, type and path stay as they were before the call, while the
    // size and depth are taken from the picture.
    EXPECT_EQ(doc.name, "kept");
    EXPECT_EQ(doc.type, 0);
    EXPECT_TRUE(doc.path.empty());
}

TEST(PictureDoc, WorkingCopyIsAtMostAHundredASideWithThePicturesProportions)
{
    // The longer side becomes 100 and the other is scaled and rounded down: 300 by 200 gives 200 *
    // 100 / 300 = 66. For 5000 by 15 the same sum gives 0, so the side is held at 1. Pictures with
    // both sides up to 100 keep their size, as 80 by 60 does.
    const struct {
        int32_t w, h, copyW, copyH;
    } cases[] = {
        {300, 200, 100, 66}, {110, 80, 100, 72}, {120, 90, 100, 75}, {5000, 15, 100, 1}, {80, 60, 80, 60},
        {50, 200, 25, 100}, {400, 300, 100, 75}, {101, 101, 100, 100}, {100, 40, 100, 40},
    };
    for (const auto& c : cases) {
        TPictureDoc main, working;
        GiveSource(main, c.w, c.h);
        ASSERT_TRUE(working.MakeWorkingCopy(main)) << c.w << "x" << c.h;
        EXPECT_EQ(working.width, c.copyW) << c.w << "x" << c.h;
        EXPECT_EQ(working.height, c.copyH) << c.w << "x" << c.h;
        EXPECT_EQ(working.source.width(), c.copyW);
        EXPECT_EQ(working.source.height(), c.copyH);
        EXPECT_EQ(working.loaded, 1);
    }
}

TEST(PictureDoc, WorkingCopyDropsAResultOfAnotherSizeOnly)
{
    TPictureDoc main, working;
    GiveSource(main, 300, 200);
    EXPECT_FALSE(working.MakeWorkingCopy(TPictureDoc{}));
    // This is the size a 300 by 200 picture is reduced to, so the copy below finds a fitting
    // result and must keep its block. The 110 by 80 picture gives 100 by 72, which no longer fits.
    ASSERT_TRUE(working.AllocResult(100, 66));
    const TBgra32* kept = working.result.data();
    ASSERT_TRUE(working.MakeWorkingCopy(main));
    EXPECT_EQ(working.result.data(), kept);

    TPictureDoc other;
    GiveSource(other, 110, 80);
    ASSERT_TRUE(working.MakeWorkingCopy(other));
    EXPECT_TRUE(working.result.empty());
}

TEST(PictureDoc, AllocResultKeepsAMatchingResultAndNeverDisagreesWithTheSource)
{
    TPictureDoc doc;
    GiveSource(doc, 30, 20);
    ASSERT_TRUE(doc.AllocResult(30, 20));
    // The marked pixel shows that the second call neither replaces the block nor clears it.
    doc.result.row(0)[0] = TBgra32{7, 7, 7, 7};
    const TBgra32* block = doc.result.data();
    ASSERT_TRUE(doc.AllocResult(30, 20));
    EXPECT_EQ(doc.result.data(), block);
    EXPECT_EQ(doc.result.row(0)[0].b, 7);

    EXPECT_FALSE(doc.AllocResult(40, 20));
    EXPECT_FALSE(doc.AllocResult(0, 20));
    EXPECT_EQ(doc.width, 30);
    EXPECT_EQ(doc.result.data(), block);

    // With no source to agree with, the result sets the size itself, and the document counts as
    // loaded.
    TPictureDoc bare;
    ASSERT_TRUE(bare.AllocResult(8, 9));
    EXPECT_EQ(bare.width, 8);
    EXPECT_EQ(bare.height, 9);
    EXPECT_EQ(bare.loaded, 1);
}

TEST(PictureDoc, PreviewsNeverEnlargeAndReuseTheirBlock)
{
    TPictureDoc doc;
    GiveSource(doc, 40, 30);
    ASSERT_TRUE(doc.MakePreview(20, 15, TPictureDoc::kPreviewSource));
    EXPECT_EQ(doc.sourcePreview.width(), 20);
    EXPECT_EQ(doc.sourcePreview.height(), 15);
    const TBgra32* block = doc.sourcePreview.data();

    // One side too large is enough to refuse, here 41 against 40 and 31 against 30, and the
    // earlier preview stays as it was. The full size, 40 by 30, is allowed, as the result preview
    // below shows.
    EXPECT_FALSE(doc.MakePreview(41, 10, TPictureDoc::kPreviewSource));
    EXPECT_FALSE(doc.MakePreview(10, 31, TPictureDoc::kPreviewSource));
    EXPECT_EQ(doc.sourcePreview.data(), block);
    EXPECT_EQ(doc.sourcePreview.width(), 20);

    ASSERT_TRUE(doc.MakePreview(20, 15, TPictureDoc::kPreviewSource));
    EXPECT_EQ(doc.sourcePreview.data(), block);

    EXPECT_FALSE(doc.MakePreview(20, 15, TPictureDoc::kPreviewResult));  // no result yet
    ASSERT_TRUE(doc.AllocResult(40, 30));
    ASSERT_TRUE(doc.MakePreview(40, 30, TPictureDoc::kPreviewResult));
    EXPECT_EQ(doc.resultPreview.width(), 40);
}

TEST(PictureDoc, FreeingReleasesWhatItSays)
{
    TPictureDoc doc;
    GiveSource(doc, 40, 30);
    ASSERT_TRUE(doc.AllocResult(40, 30));
    ASSERT_TRUE(doc.MakePreview(4, 3, TPictureDoc::kPreviewSource));
    ASSERT_TRUE(doc.Compose());
    // FreeDerived drops what was made from the source and leaves the picture loaded; FreeAll then
    // drops the source too and clears the size.
    doc.FreeDerived();
    EXPECT_FALSE(doc.source.empty());
    EXPECT_TRUE(doc.result.empty());
    EXPECT_TRUE(doc.sourcePreview.empty());
    EXPECT_TRUE(doc.composed.empty());
    EXPECT_EQ(doc.loaded, 1);
    doc.FreeAll();
    EXPECT_TRUE(doc.source.empty());
    EXPECT_EQ(doc.loaded, 0);
    EXPECT_EQ(doc.width, 0);
}

}  // namespace
