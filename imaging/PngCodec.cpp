#include "PngCodec.h"

#include "PictureBudget.h"
#include "TextOrientation.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

// libpng leaves its calls by longjmp on every error. The functions marked
// "C frame" below are the only ones such a jump crosses or lands in: they
// hold no C++ object with a destructor, and all their state lives in a job
// record owned by the caller, which turns the outcome into a status.

namespace {

// Ancillary chunks (text, profiles) above this are refused: a compressed
// chunk must not inflate without bound.
constexpr png_alloc_size_t kMaxPngChunkBytes = 16u << 20;
constexpr png_uint_32 kMaxPngCachedChunks = 1000;

struct TPngErrors {
    char reason[200];
};

void CopyReason(TPngErrors& errors, const char* text)
{
    std::strncpy(errors.reason, text ? text : "unknown error", sizeof errors.reason - 1);
    errors.reason[sizeof errors.reason - 1] = '\0';
}

// C frame.
void OnPngError(png_structp png, png_const_charp text)
{
    CopyReason(*static_cast<TPngErrors*>(png_get_error_ptr(png)), text);
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

struct TPngReadJob {
    TPngErrors errors;
    png_structp png;
    png_infop info;
    const uint8_t* data;
    size_t size;
    size_t position;
    TPixelBlock* picture;  // owned by the caller's frame
    png_bytep* rows;       // malloc'd here, freed by the caller
    uint8_t* exif;         // malloc'd here, freed by the caller
    size_t exifSize;
    uint8_t* icc;          // malloc'd here, freed by the caller
    size_t iccSize;
    uint8_t* exifText;     // a raw EXIF profile's text, malloc'd here, freed by the caller
    size_t exifTextSize;
    uint8_t* xmp;          // the XMP packet's text, malloc'd here, freed by the caller
    size_t xmpSize;
    bool hasAlpha;
    bool overBudget;
    png_uint_32 width;
    png_uint_32 height;
};

// C frame.
void ReadPngBytes(png_structp png, png_bytep into, size_t count)
{
    auto* job = static_cast<TPngReadJob*>(png_get_io_ptr(png));
    if (count > job->size - job->position)
        png_error(png, "file ends too early");
    std::memcpy(into, job->data + job->position, count);
    job->position += count;
}

// A copy of bytes that libpng keeps in its info record; none when memory
// runs out (the picture then loads without it).
uint8_t* CopyOut(const uint8_t* from, size_t size)
{
    if (!from || size == 0)
        return nullptr;
    auto* copy = static_cast<uint8_t*>(std::malloc(size));
    if (copy)
        std::memcpy(copy, from, size);
    return copy;
}

// C frame. The EXIF block (before or after the pixels) and the ICC profile.
void KeepMetadata(TPngReadJob* job)
{
    png_uint_32 exifSize = 0;
    png_bytep exif = nullptr;
    if (png_get_eXIf_1(job->png, job->info, &exifSize, &exif) != 0) {
        job->exif = CopyOut(exif, exifSize);
        job->exifSize = job->exif ? exifSize : 0;
    }
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 profileSize = 0;
    if (png_get_iCCP(job->png, job->info, &name, &compression, &profile, &profileSize) != 0) {
        job->icc = CopyOut(profile, profileSize);
        job->iccSize = job->icc ? profileSize : 0;
    }
    // Other programs' places for the orientation, read when there is no eXIf.
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(job->png, job->info, &texts, &count);
    for (int i = 0; i < count && texts; ++i) {
        const png_text& text = texts[i];
        if (!text.key || !text.text)
            continue;
        const size_t length = text.compression > 0 ? text.itxt_length : text.text_length;
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.text);
        if (!job->exifText && (std::strcmp(text.key, "Raw profile type exif") == 0 ||
                               std::strcmp(text.key, "Raw profile type APP1") == 0)) {
            job->exifText = CopyOut(bytes, length);
            job->exifTextSize = job->exifText ? length : 0;
        } else if (!job->xmp && std::strcmp(text.key, "XML:com.adobe.xmp") == 0) {
            job->xmp = CopyOut(bytes, length);
            job->xmpSize = job->xmp ? length : 0;
        }
    }
}

// libpng delivers 8-bit BGRA whatever the file holds.
void RequestBgra8(png_structp png, bool hasAlpha)
{
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!hasAlpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
}

// C frame. Rows arrive top first and go to the bottom-up raster in reverse.
bool RunPngDecode(TPngReadJob* job)
{
    job->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job->errors, OnPngError, IgnorePngWarning);
    if (!job->png) {
        CopyReason(job->errors, "cannot start the PNG decoder");
        return false;
    }
    job->info = png_create_info_struct(job->png);
    if (!job->info) {
        png_destroy_read_struct(&job->png, nullptr, nullptr);
        CopyReason(job->errors, "cannot start the PNG decoder");
        return false;
    }
    if (setjmp(png_jmpbuf(job->png))) {
        png_destroy_read_struct(&job->png, &job->info, nullptr);
        return false;
    }
    png_set_read_fn(job->png, job, ReadPngBytes);
    png_set_user_limits(job->png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(job->png, kMaxPngChunkBytes);
    png_set_chunk_cache_max(job->png, kMaxPngCachedChunks);
    png_read_info(job->png, job->info);

    int bitDepth = 0, colourType = 0;
    png_get_IHDR(job->png, job->info, &job->width, &job->height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    if (!FitsPictureBudget(job->width, job->height)) {
        job->overBudget = true;
        png_error(job->png, "picture too large");
    }
    job->hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(job->png, job->info, PNG_INFO_tRNS);
    RequestBgra8(job->png, job->hasAlpha);
    png_read_update_info(job->png, job->info);
    if (png_get_rowbytes(job->png, job->info) != static_cast<size_t>(job->width) * 4)
        png_error(job->png, "unexpected row layout");

    if (!job->picture->allocate(static_cast<int32_t>(job->width), static_cast<int32_t>(job->height)))
        png_error(job->png, "not enough memory for the picture");
    job->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * job->height));
    if (!job->rows)
        png_error(job->png, "not enough memory for the picture");
    for (png_uint_32 r = 0; r < job->height; ++r)
        job->rows[r] = reinterpret_cast<png_bytep>(job->picture->row(static_cast<int32_t>(job->height - 1 - r)));
    png_read_image(job->png, job->rows);
    png_read_end(job->png, job->info);
    KeepMetadata(job);
    png_destroy_read_struct(&job->png, &job->info, nullptr);
    return true;
}

// The size in the IHDR chunk, which the standard puts first, so an oversized
// picture is named as such before libpng's own limits stop it.
bool PeekPngSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height)
{
    static const uint8_t kIhdr[4] = {'I', 'H', 'D', 'R'};
    if (size < 24 || png_sig_cmp(data, 0, 8) != 0 || std::memcmp(data + 12, kIhdr, 4) != 0)
        return false;
    auto be32 = [](const uint8_t* p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    width = be32(data + 16);
    height = be32(data + 20);
    return true;
}

// Every chunk up to IEND must lie within the bytes given. libpng takes a
// chunk's stated length on trust and sets aside that much memory before it
// reads a byte of it, so a 100-byte file could otherwise cost gigabytes.
bool ChunksFitTheData(const uint8_t* data, size_t size)
{
    static const uint8_t kIend[4] = {'I', 'E', 'N', 'D'};
    constexpr size_t kSignatureBytes = 8;
    constexpr size_t kChunkFrameBytes = 12;  // length, type and checksum
    size_t at = kSignatureBytes;
    while (at < size) {
        if (size - at < kChunkFrameBytes)
            return false;
        const uint8_t* p = data + at;
        const uint32_t length = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
        if (length > size - at - kChunkFrameBytes)
            return false;
        if (std::memcmp(p + 4, kIend, 4) == 0)
            return true;
        at += kChunkFrameBytes + length;
    }
    return false;
}

struct TPngWriteJob {
    TPngErrors errors;
    png_structp png;
    png_infop info;
    const TBgra32* pixels;
    png_uint_32 width;
    png_uint_32 height;
    int level;
    uint8_t* buffer;  // malloc'd here, freed by the caller
    size_t used;
    size_t capacity;
};

// C frame.
void WritePngBytes(png_structp png, png_bytep bytes, size_t count)
{
    auto* job = static_cast<TPngWriteJob*>(png_get_io_ptr(png));
    if (count > job->capacity - job->used) {
        size_t capacity = job->capacity ? job->capacity : 65536;
        while (count > capacity - job->used) {
            if (capacity > SIZE_MAX / 2)
                png_error(png, "encoded picture too large");
            capacity *= 2;
        }
        auto* grown = static_cast<uint8_t*>(std::realloc(job->buffer, capacity));
        if (!grown)
            png_error(png, "not enough memory for the encoded picture");
        job->buffer = grown;
        job->capacity = capacity;
    }
    std::memcpy(job->buffer + job->used, bytes, count);
    job->used += count;
}

void FlushNothing(png_structp) {}

// C frame.
bool RunPngEncode(TPngWriteJob* job)
{
    job->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job->errors, OnPngError, IgnorePngWarning);
    if (!job->png) {
        CopyReason(job->errors, "cannot start the PNG encoder");
        return false;
    }
    job->info = png_create_info_struct(job->png);
    if (!job->info) {
        png_destroy_write_struct(&job->png, nullptr);
        CopyReason(job->errors, "cannot start the PNG encoder");
        return false;
    }
    if (setjmp(png_jmpbuf(job->png))) {
        png_destroy_write_struct(&job->png, &job->info);
        return false;
    }
    png_set_write_fn(job->png, job, WritePngBytes, FlushNothing);
    png_set_IHDR(job->png, job->info, job->width, job->height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(job->png, job->level);
    png_set_filter(job->png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_write_info(job->png, job->info);
    png_set_bgr(job->png);
    for (png_uint_32 r = 0; r < job->height; ++r) {
        const TBgra32* row = job->pixels + static_cast<size_t>(job->height - 1 - r) * job->width;
        png_write_row(job->png, reinterpret_cast<png_const_bytep>(row));
    }
    png_write_end(job->png, nullptr);
    png_destroy_write_struct(&job->png, &job->info);
    return true;
}

TStatus TakeMetadata(const TPngReadJob& job, TDecodedPicture& picture)
{
    try {
        picture.exif.assign(job.exif, job.exif + job.exifSize);
        picture.iccProfile.assign(job.icc, job.icc + job.iccSize);
        if (picture.exif.empty() && job.exifText)
            ExifFromRawProfile({reinterpret_cast<const char*>(job.exifText), job.exifTextSize}, picture.exif);
        if (job.xmp)
            picture.orientation = XmpOrientation({reinterpret_cast<const char*>(job.xmp), job.xmpSize});
    } catch (const std::bad_alloc&) {
        return TStatus::Failure("PNG: not enough memory");
    }
    return TStatus::Success();
}

}  // namespace

TStatus DecodePng(const uint8_t* data, size_t size, TDecodedPicture& picture)
{
    if (!data || size == 0)
        return TStatus::Failure("PNG: no data");
    uint32_t width = 0, height = 0;
    if (PeekPngSize(data, size, width, height) && !FitsPictureBudget(width, height))
        return PictureTooLarge(width, height);
    if (size >= 8 && png_sig_cmp(data, 0, 8) == 0 && !ChunksFitTheData(data, size))
        return TStatus::Failure("PNG: file ends inside a chunk");

    TPixelBlock pixels;
    TPngReadJob job{};
    job.data = data;
    job.size = size;
    job.picture = &pixels;
    const bool decoded = RunPngDecode(&job);
    std::free(job.rows);
    TStatus status = TStatus::Success();
    if (job.overBudget)
        status = PictureTooLarge(job.width, job.height);
    else if (!decoded)
        status = TStatus::Failure(std::string("PNG: ") + job.errors.reason);
    else
        status = TakeMetadata(job, picture);
    std::free(job.exif);
    std::free(job.icc);
    std::free(job.exifText);
    std::free(job.xmp);
    if (!status)
        return status;
    picture.pixels = std::move(pixels);
    picture.hasAlpha = job.hasAlpha;
    return status;
}

TStatus EncodePng(const TBgra32* pixels, int32_t width, int32_t height, std::vector<uint8_t>& encoded,
                  int32_t level)
{
    if (!pixels || width < 1 || height < 1)
        return TStatus::Failure("PNG: no picture to encode");
    if (level < 0 || level > 9)
        return TStatus::Failure("PNG: compression level " + std::to_string(level) + " is not in 0 to 9");
    TPngWriteJob job{};
    job.pixels = pixels;
    job.width = static_cast<png_uint_32>(width);
    job.height = static_cast<png_uint_32>(height);
    job.level = level;
    const bool done = RunPngEncode(&job);
    TStatus status = TStatus::Success();
    if (!done) {
        status = TStatus::Failure(std::string("PNG: ") + job.errors.reason);
    } else {
        try {
            encoded.assign(job.buffer, job.buffer + job.used);
        } catch (const std::bad_alloc&) {
            status = TStatus::Failure("PNG: not enough memory for the encoded picture");
        }
    }
    std::free(job.buffer);
    return status;
}
