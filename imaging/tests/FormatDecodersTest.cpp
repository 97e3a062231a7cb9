// One file of each newer format, made here with the format's own library,
// with an orientation and a colour profile: each must come out upright and
// in sRGB. The picture is 32 by 16, its left half one colour and its right
// half another, stored turned (orientation 6: shown turned a quarter
// clockwise, so the stored left half becomes the top half shown).
#include "CodecFixtures.h"
#include "GifCodec.h"
#include "PictureCodec.h"
#include "PictureType.h"
#include "ProfileFixtures.h"
#include "TestFiles.h"
#include "WebpCodec.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <libheif/heif.h>
#include <tiffio.h>

#include <cstdlib>
#include <cstring>

// x265, which makes the HEIC file here, keeps one block to the end of the
// program; the decoders under test use none of it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libx265\n";
}

namespace {

constexpr int32_t kWidth = 32;
constexpr int32_t kHeight = 16;
// Stored values, and what a profile with sRGB's primaries and linear tone
// curves makes of them: 128 is sRGB's 188, 64 its 137.
constexpr TBgra32 kLeft{0, 64, 128, 255};
constexpr TBgra32 kRight{128, 64, 0, 255};
constexpr TBgra32 kLeftShown{0, 137, 188, 255};
constexpr TBgra32 kRightShown{188, 137, 0, 255};

TBgra32 StoredAt(int32_t x) { return x < kWidth / 2 ? kLeft : kRight; }

// Top row first, red, green, blue (and alpha) bytes.
std::vector<uint8_t> StoredRgb(int channels)
{
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            const TBgra32 p = StoredAt(x);
            bytes.insert(bytes.end(), {p.r, p.g, p.b});
            if (channels == 4)
                bytes.push_back(p.a);
        }
    return bytes;
}

void AppendU32Le(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void AppendChunk(std::vector<uint8_t>& out, const char* fourcc, const std::vector<uint8_t>& payload)
{
    out.insert(out.end(), fourcc, fourcc + 4);
    AppendU32Le(out, static_cast<uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    if (payload.size() % 2)
        out.push_back(0);
}

// A lossless WebP in the extended layout, with ICCP and EXIF chunks.
std::vector<uint8_t> WebpFile(const std::vector<uint8_t>& profile, const std::vector<uint8_t>& exif)
{
    TPixelBlock pixels;
    pixels.allocate(kWidth, kHeight);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            pixels.row(y)[x] = StoredAt(x);
    std::vector<uint8_t> simple;
    if (!EncodeWebp(pixels.data(), kWidth, kHeight, 75, true, simple))
        std::abort();
    std::vector<uint8_t> body = {'W', 'E', 'B', 'P'};
    std::vector<uint8_t> vp8x = {0x20 | 0x08, 0, 0, 0, kWidth - 1, 0, 0, kHeight - 1, 0, 0};
    AppendChunk(body, "VP8X", vp8x);
    AppendChunk(body, "ICCP", profile);
    body.insert(body.end(), simple.begin() + 12, simple.end());  // the VP8L chunk as it is
    AppendChunk(body, "EXIF", exif);
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
    AppendU32Le(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<uint8_t> TiffFile(const std::filesystem::path& path, const std::vector<uint8_t>& profile)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        std::abort();
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t{kWidth});
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t{kHeight});
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 4);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_RIGHTTOP);
    TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(profile.size()), profile.data());
    std::vector<uint8_t> rgb = StoredRgb(3);
    for (int32_t y = 0; y < kHeight; ++y)
        TIFFWriteScanline(tiff, rgb.data() + static_cast<size_t>(y) * kWidth * 3, static_cast<uint32_t>(y), 0);
    TIFFClose(tiff);
    return ReadBytes(path);
}

// HEIC or AVIF through libheif's own encoders, turned by the file's
// rotation (irot) rather than EXIF.
std::vector<uint8_t> HeifFile(heif_compression_format format, const std::filesystem::path& path,
                              const std::vector<uint8_t>& profile)
{
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    if (heif_context_get_encoder_for_format(context, format, &encoder).code != heif_error_Ok)
        std::abort();
    heif_encoder_set_lossy_quality(encoder, 95);
    heif_image* image = nullptr;
    heif_image_create(kWidth, kHeight, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, kWidth, kHeight, 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    const std::vector<uint8_t> rgb = StoredRgb(3);
    for (int32_t y = 0; y < kHeight; ++y)
        std::memcpy(plane + static_cast<size_t>(y) * size_t(stride), rgb.data() + size_t(y) * kWidth * 3, kWidth * 3);
    heif_image_set_raw_color_profile(image, "prof", profile.data(), profile.size());
    heif_encoding_options* options = heif_encoding_options_alloc();
    options->image_orientation = heif_orientation_rotate_90_cw;
    if (heif_context_encode_image(context, image, encoder, options, nullptr).code != heif_error_Ok)
        std::abort();
    heif_context_write_to_file(context, path.c_str());
    heif_encoding_options_free(options);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return ReadBytes(path);
}

int WriteToVector(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

// Two colours and a third index that is transparent; the profile in an
// ICCRGBG1 application extension. GIF states no orientation.
std::vector<uint8_t> GifFile(const std::vector<uint8_t>& profile)
{
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
    GifColorType colours[4] = {{kLeft.r, kLeft.g, kLeft.b}, {kRight.r, kRight.g, kRight.b}, {1, 2, 3}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, kWidth, kHeight, 2, 0, map);
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "ICCRGBG1012");
    for (size_t at = 0; at < profile.size(); at += 255)
        EGifPutExtensionBlock(gif, static_cast<int>(std::min<size_t>(255, profile.size() - at)), profile.data() + at);
    EGifPutExtensionTrailer(gif);
    const GifByteType control[4] = {1, 0, 0, 2};  // transparent colour: index 2
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr);
    for (int32_t y = 0; y < kHeight; ++y) {
        std::vector<GifPixelType> line(kWidth);
        for (int32_t x = 0; x < kWidth; ++x)
            line[size_t(x)] = y == 0 && x == 0 ? 2 : (x < kWidth / 2 ? 0 : 1);
        EGifPutLine(gif, line.data(), kWidth);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

TEST(FormatDecoders, EachNewFormatComesUprightAndInSrgb)
{
    TTempDir dir;
    const std::vector<uint8_t> profile = LinearSrgbProfile();
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool turned;  // stored with orientation 6
        int tolerance;
    } cases[] = {
        {"WebP", WebpFile(profile, ExifWithOrientation(6, false)), true, 1},
        {"TIFF", TiffFile(dir / "t.tif", profile), true, 1},
        {"HEIC", HeifFile(heif_compression_HEVC, dir / "h.heic", profile), true, 8},
        {"AVIF", HeifFile(heif_compression_AV1, dir / "a.avif", profile), true, 8},
        {"GIF", GifFile(profile), false, 1},
    };
    for (const auto& c : cases) {
        const int32_t type = PictureTypeOfContent(c.bytes.data(), c.bytes.size());
        TDecodedPicture picture;
        const TStatus status = DecodePicture(type, c.bytes.data(), c.bytes.size(), picture);
        ASSERT_TRUE(status) << c.what << ": " << status.detail;
        const TPixelBlock& p = picture.pixels;
        if (c.turned) {
            ASSERT_EQ(p.width(), kHeight) << c.what;
            ASSERT_EQ(p.height(), kWidth) << c.what;
            ExpectNear(p.row(kWidth * 3 / 4)[kHeight / 2], kLeftShown, c.tolerance, std::string(c.what) + " top");
            ExpectNear(p.row(kWidth / 4)[kHeight / 2], kRightShown, c.tolerance, std::string(c.what) + " bottom");
        } else {
            ASSERT_EQ(p.width(), kWidth) << c.what;
            ASSERT_EQ(p.height(), kHeight) << c.what;
            ExpectNear(p.row(kHeight / 2)[kWidth / 4], kLeftShown, c.tolerance, std::string(c.what) + " left");
            ExpectNear(p.row(kHeight / 2)[kWidth * 3 / 4], kRightShown, c.tolerance, std::string(c.what) + " right");
        }
    }
}

TEST(FormatDecoders, GifTransparencyAndFramesOffTheScreen)
{
    const std::vector<uint8_t> gif = GifFile({});
    TDecodedPicture picture;
    ASSERT_TRUE(DecodeGif(gif.data(), gif.size(), picture));
    EXPECT_TRUE(picture.hasAlpha);
    EXPECT_EQ(picture.pixels.row(kHeight - 1)[0].a, 0);  // the top-left pixel's index is the transparent one
    EXPECT_EQ(picture.pixels.row(kHeight - 1)[1].a, 255);

    // Cut inside the frame's data: refused, not shown in part.
    const std::vector<uint8_t> cut(gif.begin(), gif.end() - 20);
    TDecodedPicture none;
    EXPECT_EQ(DecodeGif(cut.data(), cut.size(), none).fault, TFault::kTruncated);
    EXPECT_TRUE(none.pixels.empty());
}

}  // namespace
