/*
 * Saves a small known picture in each supported format and checks the bytes written, the pixels
 * read back and the state of the folder afterwards. The fixture gives each test a fresh scratch
 * folder and a document whose result has opaque, half-transparent and fully transparent pixels, so
 * composing over the background can be told from keeping alpha. FilesInDir shows whether a save
 * left anything beside its target. The background colour is shared by the whole program, so SetUp
 * sets it again before each test.
 */
#include "PictureDoc.h"
#include "PictureType.h"

#include "BackgroundColour.h"
#include "ImagingMessages.h"
#include "ReplacingFile.h"
#include "TestFiles.h"
#include "WebpCodec.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace {

// A 15 by 2 result: opaque blue-ish pixels, one half-transparent pixel at
// (1, 0) and a fully transparent one at (2, 0).
class SaveFixture : public ::testing::Test {
protected:
    // A width of 15 makes a 24-bit row 45 bytes long, which forces three bytes of padding. Blue
    // grows with x and green with y, so a shifted column or swapped row shows up in the bytes.
    void SetUp() override
    {
        ASSERT_TRUE(doc.AllocResult(15, 2));
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 15; ++x)
                doc.result.row(y)[x] = TBgra32{uint8_t(10 * x), uint8_t(100 + y), 250, 255};
        // Alpha 102 is exactly 0.4 of 255, which keeps the blends below easy to work out by hand.
        doc.result.row(0)[1] = TBgra32{200, 200, 200, 102};
        doc.result.row(0)[2] = TBgra32{1, 2, 3, 0};
        SetBackgroundColour(0xFF203040);
    }
    std::vector<std::string> FilesInDir() const
    {
        std::vector<std::string> names;
        // The order of a directory_iterator is unspecified, so the names are sorted before tests
        // compare them. Folders are listed as well as files.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TTempDir dir;
    TPictureDoc doc;
};

TEST_F(SaveFixture, Bmp24HasTheExactHeaderAndPaddedComposedRows)
{
    doc.bmpOption = TPictureDoc::kBmp24;
    ASSERT_TRUE(doc.Save(dir / "out.bmp"));
    const std::vector<uint8_t> file = ReadBytes(dir / "out.bmp");
    // The numbers are little-endian. The sizes follow from the padded row: 48 × 2 = 96 bytes of
    // pixels, and 54 + 96 = 150 for the file.
    const std::vector<uint8_t> header = {
        'B', 'M', 150, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // 54 + 2 × (45 + 3)
        40, 0, 0, 0, 15, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
        96, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    ASSERT_EQ(file.size(), 150u);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 54), header);
    // Row 0 first: pixel 0 opaque, pixel 1 blended, pixel 2 the background.
    const uint8_t* row0 = file.data() + 54;
    // Pixel 1 is 0.4 of 200 plus 0.6 of the background: blue 80 + 38.4 = 118, green 80 + 28.8 =
    // 109, red 80 + 19.2 = 99. Pixel 2 has alpha 0, so its own colour 1, 2, 3 must not appear.
    EXPECT_EQ(std::vector<uint8_t>(row0, row0 + 9), (std::vector<uint8_t>{0, 100, 250, 118, 109, 99, 0x40, 0x30, 0x20}));
    EXPECT_EQ(std::vector<uint8_t>(row0 + 45, row0 + 48), (std::vector<uint8_t>{0, 0, 0}));  // pad
    EXPECT_EQ(file[54 + 48 + 42], 140);  // row 1, pixel 14, blue
}

TEST_F(SaveFixture, Bmp32LayoutsWriteComposedOrResultBytes)
{
    // In the composed layout alpha is blended like a colour, against the background's 255: 0.4 ×
    // 102 + 0.6 × 255 = 193.8, stored as 194. The alpha layout writes the result's bytes as they
    // are.
    const struct {
        int32_t option;
        TBgra32 pixel1;  // what (1, 0) becomes
    } cases[] = {
        {TPictureDoc::kBmp32, TBgra32{118, 109, 99, 194}},
        {TPictureDoc::kBmp32Alpha, TBgra32{200, 200, 200, 102}},
    };
    for (const auto& c : cases) {
        doc.bmpOption = c.option;
        const auto path = dir / ("out" + std::to_string(c.option) + ".bmp");
        ASSERT_TRUE(doc.Save(path));
        const std::vector<uint8_t> file = ReadBytes(path);
        // A row of 15 four-byte pixels is 60 bytes, already a multiple of four, so there is no
        // padding to count.
        ASSERT_EQ(file.size(), 54u + 15 * 2 * 4);
        EXPECT_EQ(GetU32(file, 2), 54u + 120);
        EXPECT_EQ(GetU32(file, 10), 54u);
        EXPECT_EQ(file[28], 32);
        EXPECT_EQ(GetU32(file, 34), 120u);
        const uint8_t* p = file.data() + 54 + 4;
        EXPECT_TRUE(SamePixel(TBgra32{p[0], p[1], p[2], p[3]}, c.pixel1)) << c.option << ": " << int(p[0]) << " "
                                                                           << int(p[1]) << " " << int(p[3]);
    }
}

TEST_F(SaveFixture, PngKeepsAlphaAndJpegIsComposedBothInPlace)
{
    ASSERT_TRUE(doc.Save(dir / "out.png"));
    TPictureDoc png;
    ASSERT_TRUE(png.LoadFile(dir / "out.png"));
    ASSERT_EQ(png.width, 15);
    ASSERT_EQ(png.height, 2);
    EXPECT_EQ(png.bitDepth, 32);
    // The comparison includes the colour beneath the pixel with alpha 0, so PNG must keep even
    // what cannot be seen.
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 15; ++x)
            ASSERT_TRUE(SamePixel(png.source.row(y)[x], doc.result.row(y)[x])) << x << "," << y;

    SetBackgroundColour(0xFF000000);
    TPixelBlock& r = doc.result;
    // All pixels are white and differ only in alpha. A JPEG holds no alpha, so writing the colours
    // without composing them would make the whole picture white, and the dark check below would
    // fail.
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 15; ++x)
            r.row(y)[x] = TBgra32{255, 255, 255, uint8_t(x < 8 && y == 0 ? 255 : 0)};
    ASSERT_TRUE(doc.Save(dir / "out.JPG"));
    TPictureDoc jpeg;
    ASSERT_TRUE(jpeg.LoadFile(dir / "out.JPG"));
    ASSERT_EQ(jpeg.width, 15);
    ASSERT_EQ(jpeg.height, 2);
    // JPEG is lossy, so the checks use wide limits instead of exact values.
    EXPECT_GT(jpeg.source.row(0)[1].g, 200);  // white over black where opaque: bottom-left
    EXPECT_LT(jpeg.source.row(1)[13].g, 60);  // black elsewhere
}

TEST_F(SaveFixture, OtherEndingsBecomeBmpFiles)
{
    // The new ending is appended, not swapped in, so the name still shows what was asked for. A
    // known ending keeps its spelling, whatever its case.
    EXPECT_EQ(TPictureDoc::SavePathFor("/a/b.gif"), "/a/b.gif.bmp");
    EXPECT_EQ(TPictureDoc::SavePathFor("/a/b.Png"), "/a/b.Png");
    ASSERT_TRUE(doc.Save(dir / "photo.gif"));
    ASSERT_EQ(FilesInDir(), std::vector<std::string>{"photo.gif.bmp"});
    EXPECT_EQ(ReadBytes(dir / "photo.gif.bmp")[28], 24);
}

TEST_F(SaveFixture, JpegAndJpeEndingsWriteJpegFiles)
{
    for (const char* name : {"photo.jpeg", "photo.JPE"}) {
        EXPECT_EQ(TPictureDoc::SavePathFor(dir / name), dir / name);
        ASSERT_TRUE(doc.Save(dir / name)) << name;
        const std::vector<uint8_t> bytes = ReadBytes(dir / name);
        // The type is judged from the bytes, because a BMP saved under a JPEG name would pass a
        // check of the name alone.
        EXPECT_EQ(PictureTypeOfContent(bytes.data(), bytes.size()), kPictureJpeg) << name;
    }
}

TEST_F(SaveFixture, FailuresReportAReasonAndLeaveNoFileBehind)
{
    TPictureDoc empty;
    const TStatus none = empty.Save(dir / "x.bmp");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.message, NoResultMessage());

    // No BMP layout has this number, so the save must fail although the document holds a result.
    doc.bmpOption = 7;
    const TStatus unknown = doc.Save(dir / "x.bmp");
    EXPECT_FALSE(unknown);
    EXPECT_FALSE(unknown.message.empty());

    // A valid layout is restored so that the next two failures can come only from the path.
    doc.bmpOption = TPictureDoc::kBmp24;
    EXPECT_FALSE(doc.Save(dir / "no-such-folder" / "x.png"));
    EXPECT_FALSE(doc.Save(std::filesystem::path()));
    EXPECT_TRUE(FilesInDir().empty());
}

TEST_F(SaveFixture, AFolderInTheWayIsNotReplaced)
{
    std::filesystem::create_directory(dir / "taken.bmp");
    // A file inside the folder shows that its contents survive too, not just the folder itself.
    WriteBytes(dir / "taken.bmp" / "inside", {1, 2, 3});
    const TStatus status = doc.Save(dir / "taken.bmp");
    EXPECT_FALSE(status);
    // rfind with start 0 can match only at the beginning, so this tests how the message starts.
    EXPECT_EQ(status.message.rfind("Could not save the picture ", 0), 0u) << status.message;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.bmp"));
    EXPECT_EQ(ReadBytes(dir / "taken.bmp" / "inside"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"taken.bmp"});
}

TEST_F(SaveFixture, AWriteThatFailsHalfwayKeepsTheOldFile)
{
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    WriteBytes(dir / "keep.bmp", old);
    // Files may not grow past 100 bytes: the 150-byte BMP fails mid-way.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write returns an error that Save can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. An ordinary process may raise it again up to the hard limit,
    // which the restore below relies on.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the signal handler belong to the whole process, so both are put back before
    // any check runs. Otherwise later writes, in this test or another, would fail as well.
    const TStatus status = doc.Save(dir / "keep.bmp");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(status);
    EXPECT_FALSE(status.message.empty());
    EXPECT_EQ(ReadBytes(dir / "keep.bmp"), old);
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"keep.bmp"});
}

TEST_F(SaveFixture, AReadOnlyFolderOrFileKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    WriteBytes(dir / "locked.png", {'o', 'l', 'd'});
    // On POSIX a rename needs write permission for the folder, not for the file it replaces. The
    // folder is still writable here, so the save has to respect the file's own permission.
    std::filesystem::permissions(dir / "locked.png", std::filesystem::perms::owner_read);
    EXPECT_FALSE(doc.Save(dir / "locked.png"));
    // Read and execute still allow listing the folder and opening its files, but not creating one.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(doc.Save(dir / "other.png"));
    // Write permission comes back before the checks, so the folder's contents can be deleted
    // again.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(dir / "locked.png"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"locked.png"});
}

TEST_F(SaveFixture, ASuccessfulSaveReplacesTheOldFile)
{
    WriteBytes(dir / "again.bmp", {'o', 'l', 'd'});
    ASSERT_TRUE(doc.Save(dir / "again.bmp"));
    // The exact size shows that nothing of the old content is mixed in or left at the end.
    EXPECT_EQ(ReadBytes(dir / "again.bmp").size(), 150u);
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"again.bmp"});
}

}  // namespace

namespace {

// A failed save is recorded with EXPECT_TRUE, since the ASSERT macros can only be used in
// functions returning void. The test then goes on with whatever bytes the path holds.
std::vector<uint8_t> SavedBytes(TPictureDoc& doc, const std::filesystem::path& path, const TSaveOptions& options)
{
    const TStatus status = doc.Save(path, options);
    EXPECT_TRUE(status) << path << ": " << status.detail;
    return ReadBytes(path);
}

TEST_F(SaveFixture, OptionsOutOfRangeAreRefusedBeforeAnythingIsWritten)
{
    const struct {
        TSaveOptions options;
        const char* reasonHas;
    } cases[] = {
        {{.quality = 0}, "quality 0"},
        {{.quality = 101}, "quality 101"},
        {{.pngLevel = -1}, "level -1"},
        {{.pngLevel = 10}, "level 10"},
    };
    // Each bad value is tried with each ending, including formats that make no use of it: quality
    // 0 must stop a PNG or BMP as well.
    for (const auto& c : cases) {
        for (const char* name : {"out.jpg", "out.png", "out.webp", "out.bmp"}) {
            const TStatus status = doc.Save(dir / name, c.options);
            EXPECT_FALSE(status) << name;
            EXPECT_NE(status.detail.find(c.reasonHas), std::string::npos) << status.detail;
            EXPECT_FALSE(status.message.empty());
        }
    }
    EXPECT_TRUE(FilesInDir().empty());
}

TEST_F(SaveFixture, QualityAndLevelChangeWhatIsWritten)
{
    // A picture with detail, so that the encoders have something to lose.
    ASSERT_TRUE(doc.AllocResult(64, 64));
    // 37 and 11 are odd, so modulo 64 they only reorder the columns and rows. Neighbours end up
    // far apart (x = 0, 1, 2 gives 0, 37, 10), which is detail that costs bytes.
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            doc.result.row(y)[x] = PositionColour(x * 37 % 64, y * 11 % 64);

    EXPECT_LT(SavedBytes(doc, dir / "low.jpg", {.quality = 10}).size(),
              SavedBytes(doc, dir / "high.jpg", {.quality = 100}).size());
    EXPECT_LT(SavedBytes(doc, dir / "low.webp", {.quality = 10}).size(),
              SavedBytes(doc, dir / "high.webp", {.quality = 100}).size());
    EXPECT_GT(SavedBytes(doc, dir / "stored.png", {.pngLevel = 0}).size(),
              SavedBytes(doc, dir / "packed.png", {.pngLevel = 9}).size());
    // The defaults are the product's long-standing ones.
    EXPECT_EQ(SavedBytes(doc, dir / "default.jpg", {}), SavedBytes(doc, dir / "q75.jpg", {.quality = 75}));
    // Comparing whole files also requires that encoding the same picture twice gives the same
    // bytes.
    EXPECT_EQ(SavedBytes(doc, dir / "default.png", {}), SavedBytes(doc, dir / "l3.png", {.pngLevel = 3}));
}

TEST_F(SaveFixture, WebpKeepsAlphaAndLosslessKeepsEveryByte)
{
    TDecodedPicture lossless;
    const std::vector<uint8_t> exact = SavedBytes(doc, dir / "exact.webp", {.lossless = true});
    ASSERT_TRUE(DecodeWebp(exact.data(), exact.size(), lossless));
    ASSERT_EQ(lossless.pixels.width(), 15);
    ASSERT_EQ(lossless.pixels.height(), 2);
    EXPECT_TRUE(lossless.hasAlpha);
    // The pixel at (2, 0) has alpha 0 but colour 1, 2, 3, so an encoder that drops invisible
    // colour fails here.
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 15; ++x)
            EXPECT_TRUE(SamePixel(lossless.pixels.row(y)[x], doc.result.row(y)[x])) << x << "," << y;

    TDecodedPicture lossy;
    const std::vector<uint8_t> small = SavedBytes(doc, dir / "small.WEBP", {.quality = 90});
    ASSERT_TRUE(DecodeWebp(small.data(), small.size(), lossy));
    ASSERT_EQ(lossy.pixels.width(), 15);
    EXPECT_EQ(lossy.pixels.row(0)[2].a, 0);  // transparent stays transparent
    // Column 5 is clear of the two odd pixels in columns 1 and 2. Its alpha must be exact, while
    // its colours may be off by 12.
    EXPECT_EQ(lossy.pixels.row(1)[5].a, 255);
    EXPECT_NEAR(lossy.pixels.row(1)[5].r, 250, 12);  // the right way up: row 1 is the top
    EXPECT_NEAR(lossy.pixels.row(1)[5].g, 101, 12);
}

}  // namespace
