#include "JpegCodec.h"

#include "Blend.h"
#include "ColourProfile.h"
#include "PictureBudget.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

#if !defined(JCS_EXTENSIONS)
#error "libjpeg-turbo's extended colour spaces are needed"
#endif

// libjpeg leaves its calls by longjmp on every error. The functions marked
// "C frame" below are the only ones such a jump crosses or lands in: they
// hold no C++ object with a destructor, and all their state lives in a job
// record owned by the caller, which turns the outcome into a status.

namespace {

// Whole-picture buffers of the decoder (progressive and multi-scan files)
// beyond this make it fail instead of allocating.
constexpr long kMaxJpegDecoderMemory = 1L << 30;
// A progressive file may repeat scans without end; real files use a dozen.
constexpr int kMaxJpegScans = 1000;

struct TJpegErrors {
    jpeg_error_mgr manager;  // first, so libjpeg's pointer to it is ours too
    std::jmp_buf jump;
    char reason[JMSG_LENGTH_MAX];
    bool endedEarly;  // the data ran out, and the decoder went on as at an end marker
};

// C frame.
[[noreturn]] void FailJpeg(j_common_ptr cinfo, const char* reason)
{
    auto* errors = reinterpret_cast<TJpegErrors*>(cinfo->err);
    std::strncpy(errors->reason, reason, sizeof errors->reason - 1);
    errors->reason[sizeof errors->reason - 1] = '\0';
    std::longjmp(errors->jump, 1);
}

// C frame.
[[noreturn]] void OnJpegError(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    FailJpeg(cinfo, text);
}

// Warnings pass, except one for a scan that ends before its picture: the
// decoder would make up the missing part, and a few hundred bytes behind a
// header that claims a large picture would become a picture of that size.
// Data that runs out is noted: when only the end marker is missing, every
// pixel is there (RunJpegDecode checks that).
void OnJpegMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<TJpegErrors*>(cinfo->err)->endedEarly = true;
    if (level < 0 && cinfo->err->msg_code == JWRN_HIT_MARKER)
        FailJpeg(cinfo, "picture data ends too early");
}

void SayNothing(j_common_ptr) {}

void AttachErrors(j_common_ptr cinfo, TJpegErrors& errors)
{
    cinfo->err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
    errors.manager.output_message = SayNothing;
}

struct TJpegReadJob {
    TJpegErrors errors;
    jpeg_decompress_struct cinfo;
    jpeg_progress_mgr progress;
    const uint8_t* data;
    size_t size;
    TPixelBlock* picture;  // owned by the caller's frame
    uint8_t* exif;         // malloc'd here, freed by the caller
    size_t exifSize;
    JOCTET* icc;           // malloc'd by libjpeg-turbo, freed by the caller
    unsigned int iccSize;
    bool overBudget;
    bool cmyk;
    bool inverted;  // CMYK stored as 255 minus the ink (an Adobe marker)
    JDIMENSION width;
    JDIMENSION height;
};

// C frame. The EXIF block is the APP1 marker that starts "Exif\0\0"; what
// follows is TIFF bytes. A copy that cannot be had leaves the picture
// without its orientation rather than failing it.
void KeepExif(TJpegReadJob* job)
{
    static const JOCTET kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    for (jpeg_saved_marker_ptr m = job->cinfo.marker_list; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1 || m->data_length <= sizeof kExifHeader ||
            std::memcmp(m->data, kExifHeader, sizeof kExifHeader) != 0)
            continue;
        const size_t size = m->data_length - sizeof kExifHeader;
        job->exif = static_cast<uint8_t*>(std::malloc(size));
        if (job->exif) {
            std::memcpy(job->exif, m->data + sizeof kExifHeader, size);
            job->exifSize = size;
        }
        return;
    }
}

// C frame.
void WatchScanCount(j_common_ptr cinfo)
{
    auto* decoder = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decoder->input_scan_number > kMaxJpegScans)
        FailJpeg(cinfo, "too many scans");
}

// Every coefficient of every component refined to its last bit: all the
// scans of a progressive file are there.
bool AllScansRead(j_decompress_ptr cinfo)
{
    if (!cinfo->progressive_mode || !cinfo->coef_bits)
        return false;
    for (int c = 0; c < cinfo->num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (cinfo->coef_bits[c][k] != 0)
                return false;
    return true;
}

// In place: the decoder's C, M, Y, K bytes become B, G, R, 255, without a
// profile to say what the inks are. Files with an Adobe marker store the
// channels inverted, as Photoshop writes them.
void CmykToBgra(TBgra32* pixel, size_t count, bool inverted)
{
    for (size_t x = 0; x < count; ++x) {
        uint8_t* row = &pixel[x].b;
        unsigned c = row[0], m = row[1], y = row[2], k = row[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        row[0] = static_cast<uint8_t>((y * k + 127) / 255);
        row[1] = static_cast<uint8_t>((m * k + 127) / 255);
        row[2] = static_cast<uint8_t>((c * k + 127) / 255);
        row[3] = 255;
    }
}

// C frame. Scanlines arrive top first and go to the bottom-up raster in reverse.
bool RunJpegDecode(TJpegReadJob* job)
{
    j_decompress_ptr cinfo = &job->cinfo;
    AttachErrors(reinterpret_cast<j_common_ptr>(cinfo), job->errors);
    if (setjmp(job->errors.jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = kMaxJpegDecoderMemory;
    job->progress.progress_monitor = WatchScanCount;
    cinfo->progress = &job->progress;
    jpeg_mem_src(cinfo, job->data, static_cast<unsigned long>(job->size));
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);  // EXIF
    jpeg_save_markers(cinfo, JPEG_APP0 + 2, 0xFFFF);  // ICC profile, in pieces
    jpeg_read_header(cinfo, TRUE);
    KeepExif(job);
    if (!jpeg_read_icc_profile(cinfo, &job->icc, &job->iccSize)) {
        job->icc = nullptr;
        job->iccSize = 0;
    }

    job->width = cinfo->image_width;
    job->height = cinfo->image_height;
    if (!FitsPictureBudget(job->width, job->height)) {
        job->overBudget = true;
        FailJpeg(reinterpret_cast<j_common_ptr>(cinfo), "picture too large");
    }
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    job->cmyk = cmyk;
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 4)
        FailJpeg(reinterpret_cast<j_common_ptr>(cinfo), "unexpected colour layout");
    job->inverted = cinfo->saw_Adobe_marker;
    // A file of several scans has been read in full by now: the end may be
    // missing only after the last of them.
    if (job->errors.endedEarly && jpeg_has_multiple_scans(cinfo) && !AllScansRead(cinfo))
        FailJpeg(reinterpret_cast<j_common_ptr>(cinfo), "file ends too early");

    // Allocated only now: a progressive file has been read in full by here,
    // so a file that ends early fails before the picture takes its memory.
    job->width = cinfo->output_width;
    job->height = cinfo->output_height;
    if (!job->picture->allocate(static_cast<int32_t>(job->width), static_cast<int32_t>(job->height)))
        FailJpeg(reinterpret_cast<j_common_ptr>(cinfo), "not enough memory for the picture");
    while (cinfo->output_scanline < cinfo->output_height) {
        const auto y = static_cast<int32_t>(cinfo->output_height - 1 - cinfo->output_scanline);
        JSAMPROW row = reinterpret_cast<JSAMPROW>(job->picture->row(y));
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            FailJpeg(reinterpret_cast<j_common_ptr>(cinfo), "file ends too early");
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

struct TJpegWriteJob {
    TJpegErrors errors;
    jpeg_compress_struct cinfo;
    jpeg_destination_mgr destination;
    const TBgra32* pixels;
    const TBgra32* background;  // laid under each row into `row` when set
    TBgra32* row;
    JDIMENSION width;
    JDIMENSION height;
    int quality;
    uint8_t* buffer;  // malloc'd here, freed by the caller
    size_t capacity;
    size_t used;
};

// C frame.
void GrowJpegBuffer(j_compress_ptr cinfo, TJpegWriteJob* job)
{
    if (job->capacity > std::numeric_limits<size_t>::max() / 2)
        FailJpeg(reinterpret_cast<j_common_ptr>(cinfo), "encoded picture too large");
    const size_t capacity = job->capacity ? job->capacity * 2 : 65536;
    auto* grown = static_cast<uint8_t*>(std::realloc(job->buffer, capacity));
    if (!grown)
        FailJpeg(reinterpret_cast<j_common_ptr>(cinfo), "not enough memory for the encoded picture");
    job->destination.next_output_byte = grown + job->capacity;
    job->destination.free_in_buffer = capacity - job->capacity;
    job->buffer = grown;
    job->capacity = capacity;
}

TJpegWriteJob* WriteJobOf(j_compress_ptr cinfo) { return static_cast<TJpegWriteJob*>(cinfo->client_data); }

void StartJpegBuffer(j_compress_ptr cinfo) { GrowJpegBuffer(cinfo, WriteJobOf(cinfo)); }

// libjpeg calls this only with the whole buffer full.
boolean EmptyJpegBuffer(j_compress_ptr cinfo)
{
    GrowJpegBuffer(cinfo, WriteJobOf(cinfo));
    return TRUE;
}

void EndJpegBuffer(j_compress_ptr cinfo)
{
    TJpegWriteJob* job = WriteJobOf(cinfo);
    job->used = job->capacity - job->destination.free_in_buffer;
}

// C frame. Scanlines go top first, from the bottom-up raster in reverse.
bool RunJpegEncode(TJpegWriteJob* job)
{
    j_compress_ptr cinfo = &job->cinfo;
    AttachErrors(reinterpret_cast<j_common_ptr>(cinfo), job->errors);
    if (setjmp(job->errors.jump)) {
        jpeg_destroy_compress(cinfo);
        return false;
    }
    jpeg_create_compress(cinfo);
    cinfo->client_data = job;
    job->destination.init_destination = StartJpegBuffer;
    job->destination.empty_output_buffer = EmptyJpegBuffer;
    job->destination.term_destination = EndJpegBuffer;
    cinfo->dest = &job->destination;
    cinfo->image_width = job->width;
    cinfo->image_height = job->height;
    cinfo->input_components = 4;
    cinfo->in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, job->quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        const TBgra32* row = job->pixels + static_cast<size_t>(job->height - 1 - cinfo->next_scanline) * job->width;
        if (job->background) {
            for (JDIMENSION x = 0; x < job->width; ++x)
                job->row[x] = BlendPixel(row[x], *job->background);
            row = job->row;
        }
        JSAMPROW line = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(row));
        jpeg_write_scanlines(cinfo, &line, 1);
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return true;
}

}  // namespace

TStatus DecodeJpeg(const uint8_t* data, size_t size, TDecodedPicture& picture)
{
    if (!data || size == 0)
        return TStatus::Failure("JPEG: no data");
    if (size > std::numeric_limits<unsigned long>::max())
        return TStatus::Failure("JPEG: file too large");
    TPixelBlock pixels;
    TJpegReadJob job{};
    job.data = data;
    job.size = size;
    job.picture = &pixels;
    const bool decoded = RunJpegDecode(&job);
    TStatus status = TStatus::Success();
    if (job.overBudget) {
        status = PictureTooLarge(job.width, job.height);
    } else if (!decoded) {
        status = TStatus::Failure(std::string("JPEG: ") + job.errors.reason);
    } else {
        try {
            picture.exif.assign(job.exif, job.exif + job.exifSize);
            // A CMYK file's profile says what its inks are: it serves here,
            // and the pixels leave as RGB.
            if (!job.cmyk)
                picture.iccProfile.assign(job.icc, job.icc + job.iccSize);
            else if (!ConvertCmykToSrgb(pixels, job.inverted, job.icc, job.iccSize))
                CmykToBgra(pixels.data(), pixels.pixelCount(), job.inverted);
        } catch (const std::bad_alloc&) {
            status = TStatus::Failure("JPEG: not enough memory");
        }
    }
    std::free(job.exif);
    std::free(job.icc);
    if (!status)
        return status;
    picture.pixels = std::move(pixels);
    picture.hasAlpha = false;
    return status;
}

namespace {

TStatus Encode(const TBgra32* pixels, const TBgra32* background, int32_t width, int32_t height,
               std::vector<uint8_t>& encoded, int32_t quality)
{
    if (!pixels || width < 1 || height < 1)
        return TStatus::Failure("JPEG: no picture to encode");
    if (quality < 1 || quality > 100)
        return TStatus::Failure("JPEG: quality " + std::to_string(quality) + " is not in 1 to 100");
    std::vector<TBgra32> row;
    if (background) {
        try {
            row.resize(size_t(width));
        } catch (const std::bad_alloc&) {
            return TStatus::Failure("JPEG: not enough memory for a row");
        }
    }
    TJpegWriteJob job{};
    job.pixels = pixels;
    job.background = background;
    job.row = row.data();
    job.width = static_cast<JDIMENSION>(width);
    job.height = static_cast<JDIMENSION>(height);
    job.quality = quality;
    const bool done = RunJpegEncode(&job);
    TStatus status = TStatus::Success();
    if (!done) {
        status = TStatus::Failure(std::string("JPEG: ") + job.errors.reason);
    } else {
        try {
            encoded.assign(job.buffer, job.buffer + job.used);
        } catch (const std::bad_alloc&) {
            status = TStatus::Failure("JPEG: not enough memory for the encoded picture");
        }
    }
    std::free(job.buffer);
    return status;
}

}  // namespace

TStatus EncodeJpeg(const TBgra32* pixels, int32_t width, int32_t height, std::vector<uint8_t>& encoded,
                   int32_t quality)
{
    return Encode(pixels, nullptr, width, height, encoded, quality);
}

TStatus EncodeJpegOver(const TBgra32* pixels, TBgra32 background, int32_t width, int32_t height,
                       std::vector<uint8_t>& encoded, int32_t quality)
{
    return Encode(pixels, &background, width, height, encoded, quality);
}
