/*
 * Decodes the first page of a TIFF held in memory into B, G, R, A pixels with its orientation,
 * alpha flag and colour profile. libtiff pulls the bytes through callbacks that share one
 * TTiffSource, which also keeps the first error for the failure text. DecodeTiff checks size and
 * format before it allocates the pixels, then lets libtiff's RGBA interface fill them and corrects
 * byte order and alpha in place. The result is built in a local object and moved out last, so a
 * failure leaves the caller's picture unchanged.
 */
#include "TiffCodec.h"

#include "PictureBudget.h"
#include "Premultiplied.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace {

// libtiff's buffers for one strip or tile; beyond this a file fails
// instead of allocating.
constexpr tmsize_t kMaxTiffAllocation = tmsize_t{512} << 20;

// Borrows the caller's bytes. libtiff keeps a raw pointer to this object, so it must outlive the
// TIFF handle; DecodeTiff declares it first for that reason.
struct TTiffSource {
    const uint8_t* data;
    uint64_t size;
    uint64_t at = 0;
    std::string error;  // libtiff's first complaint
};

TTiffSource& SourceOf(thandle_t handle) { return *static_cast<TTiffSource*>(handle); }

tmsize_t ReadTiff(thandle_t handle, void* into, tmsize_t count)
{
    TTiffSource& source = SourceOf(handle);
    if (count <= 0 || source.at >= source.size)
        return 0;
    // The test above keeps the subtraction from wrapping. A request across the end gets only the
    // bytes that are left.
    const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(count), source.size - source.at);
    std::memcpy(into, source.data + source.at, static_cast<size_t>(n));
    source.at += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t WriteNothing(thandle_t, void*, tmsize_t) { return 0; }

// Any whence other than SEEK_CUR and SEEK_END counts from the start. toff_t is unsigned, so a
// position that would wrap past 64 bits is refused with -1 and `at` stays where it was.
toff_t SeekTiff(thandle_t handle, toff_t offset, int whence)
{
    TTiffSource& source = SourceOf(handle);
    uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = source.at;
    else if (whence == SEEK_END)
        base = source.size;
    // Past the end is allowed, as for a file: reads there give nothing.
    if (offset > UINT64_MAX - base)
        return static_cast<toff_t>(-1);
    source.at = base + offset;
    return source.at;
}

int CloseNothing(thandle_t) { return 0; }
toff_t SizeOfTiff(thandle_t handle) { return SourceOf(handle).size; }
// Returning 0 tells libtiff that mapping is not available, so it reads through ReadTiff instead.
int MapNothing(thandle_t, void**, toff_t*) { return 0; }
void UnmapNothing(thandle_t, void*, toff_t) {}

int KeepTiffError(TIFF*, void* user, const char* module, const char* format, va_list args)
{
    auto& source = *static_cast<TTiffSource*>(user);
    // Later errors often only follow from the first, so they are dropped. Text beyond 511
    // characters is cut off.
    if (source.error.empty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        source.error = module ? std::string(module) + ": " + text : text;
    }
    return 1;  // handled: nothing goes to standard error
}

int IgnoreTiffWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TTiffClose {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct TOptionsFree {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// `what` is used only when libtiff has reported nothing itself.
TStatus TiffFailure(const TTiffSource& source, const char* what, TFault fault = TFault::kFailed)
{
    return TStatus::Failure(fault, std::string("TIFF: ") + (source.error.empty() ? what : source.error));
}

void KeepProfile(TIFF* tiff, std::vector<uint8_t>& profile)
{
    uint32_t size = 0;
    void* bytes = nullptr;
    // The bytes belong to the TIFF handle, so they are copied while it is still open.
    if (!TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &size, &bytes) || !bytes || size == 0)
        return;
    try {
        profile.assign(static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + size);
    } catch (const std::bad_alloc&) {
        profile.clear();  // the picture loads without it
    }
}

// The RGBA interface gives R, G, B, A bytes; the raster holds B, G, R, A.
void SwapRedAndBlue(TPixelBlock& pixels)
{
    TBgra32* p = pixels.data();
    for (size_t i = 0, n = pixels.pixelCount(); i < n; ++i)
        std::swap(p[i].b, p[i].r);
}

struct TRgbaImage {
    TIFFRGBAImage image{};
    // Set only after a successful begin, so the destructor never ends an image that was not set
    // up. As a local declared after the TIFF handle, it is also ended before that handle closes.
    bool begun = false;
    ~TRgbaImage()
    {
        if (begun)
            TIFFRGBAImageEnd(&image);
    }
};

}  // namespace

TStatus DecodeTiff(const uint8_t* data, size_t size, TDecodedPicture& picture)
{
    if (!data || size == 0)
        return TStatus::Failure("TIFF: no data");
    TTiffSource source{data, size, 0, {}};
    const std::unique_ptr<TIFFOpenOptions, TOptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options)
        return TStatus::Failure(TFault::kNoMemory, "TIFF: cannot start the decoder");
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxTiffAllocation);
    // The handler is tied to this one handle with its own source, so decodes running at the same
    // time do not mix their messages.
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), KeepTiffError, &source);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreTiffWarning, nullptr);
    const std::unique_ptr<TIFF, TTiffClose> tiff(TIFFClientOpenExt("picture", "r", &source, ReadTiff, WriteNothing,
                                                                   SeekTiff, CloseNothing, SizeOfTiff, MapNothing,
                                                                   UnmapNothing, options.get()));
    if (!tiff)
        return TiffFailure(source, "not a TIFF file it can read", TFault::kBadContent);

    uint32_t width = 0, height = 0;
    // A missing tag leaves the 0 in place, which the test below turns into a failure.
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    if (width == 0 || height == 0)
        return TiffFailure(source, "the first page has no size", TFault::kBadContent);
    // The header can claim any size, so this must come before the pixels are allocated.
    if (!FitsPictureBudget(width, height))
        return PictureTooLarge(width, height);
    void* dngVersion = nullptr;
    uint32_t dngCount = 0;
    // DNG is built on TIFF and would open like one; the tag's presence is enough to refuse it,
    // whatever version it gives.
    if (TIFFGetField(tiff.get(), TIFFTAG_DNGVERSION, &dngCount, &dngVersion))
        return TStatus::Failure(TFault::kBadDepth, "TIFF: a camera raw picture (DNG): not supported");

    char reason[1024] = {};
    if (!TIFFRGBAImageOK(tiff.get(), reason))
        return TStatus::Failure(TFault::kBadDepth, std::string("TIFF: ") + reason);
    TRgbaImage rgba;
    // The 1 asks libtiff to stop at the first read error, so damaged data makes TIFFRGBAImageGet
    // fail instead of leaving gaps in the picture.
    rgba.begun = TIFFRGBAImageBegin(&rgba.image, tiff.get(), 1, reason) != 0;
    if (!rgba.begun)
        return TStatus::Failure(TFault::kBadDepth, std::string("TIFF: ") + reason);
    // The rows come bottom first as stored; the orientation tag is applied
    // afterwards like any other (the RGBA interface would skip its turns).
    const auto orientation = static_cast<int32_t>(rgba.image.orientation);
    // The file's own value must be saved before this overwrites it. Declaring top-left data and
    // asking for bottom-left output makes libtiff reverse the row order and nothing else.
    rgba.image.orientation = ORIENTATION_TOPLEFT;
    rgba.image.req_orientation = ORIENTATION_BOTLEFT;

    TDecodedPicture decoded;
    if (!decoded.pixels.allocate(static_cast<int32_t>(width), static_cast<int32_t>(height)))
        return TStatus::Failure(TFault::kNoMemory, "TIFF: not enough memory for the picture");
    // Writes straight into the raster, one 32-bit value for each pixel, so no second buffer is
    // needed.
    if (!TIFFRGBAImageGet(&rgba.image, reinterpret_cast<uint32_t*>(decoded.pixels.data()), width, height))
        return TiffFailure(source, "the picture data is damaged or incomplete", TFault::kTruncated);
    SwapRedAndBlue(decoded.pixels);
    // Without an alpha channel the colours were not multiplied and must stay as they are.
    decoded.hasAlpha = rgba.image.alpha != 0;
    if (decoded.hasAlpha)
        Unpremultiply(decoded.pixels);  // the RGBA interface premultiplies
    decoded.orientation = orientation;
    KeepProfile(tiff.get(), decoded.iccProfile);
    picture = std::move(decoded);
    return TStatus::Success();
}
