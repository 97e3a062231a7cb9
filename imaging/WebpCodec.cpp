/*
 * Decodes WebP bytes into a bottom-up BGRA raster and encodes such a raster back. Decoding reads
 * the header first, checks the budget, collects metadata through the demuxer, then takes the still
 * or the animation path; the caller's picture is replaced only once all of it has succeeded.
 * Encoding imports the raster into a libwebp picture, lets the memory writer collect the output
 * and copies that into the caller's vector. The small owner types free libwebp's objects on every
 * return.
 */
#include "WebpCodec.h"

#include "PictureBudget.h"
#include "TextOrientation.h"

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

std::string DecodeFailure(VP8StatusCode code)
{
    switch (code) {
    case VP8_STATUS_OUT_OF_MEMORY: return "WebP: not enough memory";
    case VP8_STATUS_NOT_ENOUGH_DATA: return "WebP: file ends too early";
    case VP8_STATUS_UNSUPPORTED_FEATURE: return "WebP: a feature this decoder does not know";
    default: return "WebP: the picture data is damaged";
    }
}

struct TDemuxFree {
    void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};
struct TAnimFree {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// The metadata chunks (EXIF, ICCP) as they are stored; a copy that cannot
// be had leaves the picture without it rather than failing it.
void KeepChunk(WebPDemuxer* demuxer, const char* fourcc, std::vector<uint8_t>& into)
{
    WebPChunkIterator chunk;
    if (!WebPDemuxGetChunk(demuxer, fourcc, 1, &chunk))
        return;
    // An exception leaving here would skip the release of the iterator below, so it is caught on
    // the spot.
    try {
        into.assign(chunk.chunk.bytes, chunk.chunk.bytes + chunk.chunk.size);
    } catch (const std::bad_alloc&) {
        into.clear();
    }
    WebPDemuxReleaseChunkIterator(&chunk);
}

// A still picture straight into the bottom-up raster (the decoder flips it).
TStatus DecodeStill(const uint8_t* data, size_t size, WebPDecoderConfig& config, TPixelBlock& pixels)
{
    // The sides come from config.input, which WebPGetFeatures() must have filled before this call.
    const int32_t width = config.input.width;
    const int32_t height = config.input.height;
    if (!pixels.allocate(width, height))
        return TStatus::Failure(TFault::kNoMemory, "WebP: not enough memory for the picture");
    config.output.colorspace = MODE_BGRA;
    config.output.is_external_memory = 1;
    // The decoder writes into the block itself, so no second picture-sized buffer is needed.
    // Stride and size have to describe that block exactly, as they are the decoder's only bounds.
    config.output.u.RGBA.rgba = reinterpret_cast<uint8_t*>(pixels.data());
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = pixels.pixelCount() * sizeof(TBgra32);
    config.options.flip = 1;
    const VP8StatusCode code = WebPDecode(data, size, &config);
    // With external memory this frees only what the decoder allocated for itself, not the pixels.
    WebPFreeDecBuffer(&config.output);
    if (code != VP8_STATUS_OK) {
        // A failed decode may already have written some rows; the block is dropped so that no
        // partial picture remains.
        pixels.release();
        return TStatus::Failure(code == VP8_STATUS_NOT_ENOUGH_DATA ? TFault::kTruncated : TFault::kFailed,
                                DecodeFailure(code));
    }
    return TStatus::Success();
}

// The first frame of an animation, composed on its canvas as a viewer shows it.
TStatus DecodeFirstFrame(const uint8_t* data, size_t size, TPixelBlock& pixels)
{
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return TStatus::Failure("WebP: cannot start the decoder");
    options.color_mode = MODE_BGRA;
    options.use_threads = 0;
    // The decoder refers to these bytes without copying them, so they must outlive it.
    const WebPData whole{data, size};
    const std::unique_ptr<WebPAnimDecoder, TAnimFree> decoder(WebPAnimDecoderNew(&whole, &options));
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info))
        return TStatus::Failure("WebP: the animation is damaged");
    // The frame buffer belongs to the decoder and goes away with it, which is why the rows are
    // copied out before returning.
    uint8_t* frame = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &frame, &timestamp) || !frame)
        return TStatus::Failure("WebP: the first frame cannot be decoded");
    const auto width = static_cast<int32_t>(info.canvas_width);
    const auto height = static_cast<int32_t>(info.canvas_height);
    if (!pixels.allocate(width, height))
        return TStatus::Failure(TFault::kNoMemory, "WebP: not enough memory for the picture");
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(TBgra32);
    // Frames come top row first and the raster is bottom-up: in a picture 3 high, frame row 0 goes
    // to raster row 2.
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(pixels.row(height - 1 - y), frame + static_cast<size_t>(y) * rowBytes, rowBytes);
    return TStatus::Success();
}

}  // namespace

TStatus DecodeWebp(const uint8_t* data, size_t size, TDecodedPicture& picture)
{
    if (!data || size == 0)
        return TStatus::Failure("WebP: no data");
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return TStatus::Failure("WebP: cannot start the decoder");
    // Fills config.input, on which the budget check, the choice of path and DecodeStill() all
    // rely.
    const VP8StatusCode features = WebPGetFeatures(data, size, &config.input);
    if (features != VP8_STATUS_OK)
        return TStatus::Failure(features == VP8_STATUS_NOT_ENOUGH_DATA ? TFault::kTruncated : TFault::kBadContent,
                                DecodeFailure(features));
    // For an animation these are the canvas's sides, which every frame fills.
    if (!FitsPictureBudget(static_cast<uint32_t>(config.input.width), static_cast<uint32_t>(config.input.height)))
        return PictureTooLarge(static_cast<uint32_t>(config.input.width), static_cast<uint32_t>(config.input.height));

    // Collected apart from `picture`, which a failure further down therefore leaves as it was.
    TDecodedPicture decoded;
    const WebPData whole{data, size};
    const std::unique_ptr<WebPDemuxer, TDemuxFree> demuxer(WebPDemux(&whole));
    // Without a demuxer only the metadata is lost; the pixels are still tried.
    if (demuxer) {
        KeepChunk(demuxer.get(), "EXIF", decoded.exif);
        KeepChunk(demuxer.get(), "ICCP", decoded.iccProfile);
        std::vector<uint8_t> xmp;
        // The fourth character is a space, part of the chunk's name. Without such a chunk `xmp`
        // stays empty.
        KeepChunk(demuxer.get(), "XMP ", xmp);
        decoded.orientation = XmpOrientation({reinterpret_cast<const char*>(xmp.data()), xmp.size()});
    }
    TStatus status = config.input.has_animation ? DecodeFirstFrame(data, size, decoded.pixels)
                                                : DecodeStill(data, size, config, decoded.pixels);
    if (!status)
        return status;
    decoded.hasAlpha = config.input.has_alpha != 0;
    picture = std::move(decoded);
    return status;
}

namespace {

// Joins the encoder's input picture and its output buffer under one lifetime. Once custom_ptr
// points at `writer`, the object must stay where it is, as a copy would free the same memory
// twice.
struct TWebpPicture {
    WebPPicture picture;
    WebPMemoryWriter writer;
    TWebpPicture()
    {
        WebPPictureInit(&picture);
        WebPMemoryWriterInit(&writer);
    }
    ~TWebpPicture()
    {
        WebPPictureFree(&picture);
        WebPMemoryWriterClear(&writer);
    }
};

std::string EncodeFailure(WebPEncodingError error)
{
    switch (error) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY: return "WebP: not enough memory to encode the picture";
    case VP8_ENC_ERROR_BAD_DIMENSION: return "WebP: the picture's size cannot be encoded";
    case VP8_ENC_ERROR_PARTITION0_OVERFLOW:
    case VP8_ENC_ERROR_PARTITION_OVERFLOW: return "WebP: the encoded picture would be too large";
    default: return "WebP: the picture cannot be encoded (error " + std::to_string(int(error)) + ")";
    }
}

}  // namespace

TStatus EncodeWebp(const TBgra32* pixels, int32_t width, int32_t height, int32_t quality, bool lossless,
                   std::vector<uint8_t>& encoded)
{
    if (!pixels || width < 1 || height < 1)
        return TStatus::Failure("WebP: no picture to encode");
    // This limit also keeps the stride below small: 16383 × 4 is 65532 bytes.
    if (width > kMaxWebpSide || height > kMaxWebpSide)
        return TStatus::Failure("WebP: " + std::to_string(width) + " by " + std::to_string(height) +
                                " pixels is more than the format's 16383 a side");
    if (quality < 1 || quality > 100)
        return TStatus::Failure("WebP: quality " + std::to_string(quality) + " is not in 1 to 100");
    WebPConfig config;
    if (!WebPConfigInit(&config))
        return TStatus::Failure("WebP: cannot start the encoder");
    config.lossless = lossless ? 1 : 0;
    // In lossless mode libwebp reads this field as effort, not as picture quality, so it keeps the
    // default. The range check above applies in both modes.
    if (!lossless)
        config.quality = static_cast<float>(quality);
    // Lossless means every byte comes back, even under full transparency.
    config.exact = lossless ? 1 : 0;

    TWebpPicture out;
    // Lossless needs the ARGB form; otherwise the import converts to YUV, which already loses
    // colour.
    out.picture.use_argb = lossless ? 1 : 0;
    out.picture.width = width;
    out.picture.height = height;
    out.picture.writer = WebPMemoryWrite;
    out.picture.custom_ptr = &out.writer;
    // The raster's top row is its last: a negative stride reads it top first.
    const auto* top = reinterpret_cast<const uint8_t*>(pixels + static_cast<size_t>(height - 1) * size_t(width));
    if (!WebPPictureImportBGRA(&out.picture, top, -width * 4))
        return TStatus::Failure("WebP: not enough memory to encode the picture");
    if (!WebPEncode(&config, &out.picture))
        return TStatus::Failure(EncodeFailure(out.picture.error_code));
    try {
        // Copied because the writer's memory is freed when `out` goes out of scope.
        encoded.assign(out.writer.mem, out.writer.mem + out.writer.size);
    } catch (const std::bad_alloc&) {
        return TStatus::Failure("WebP: not enough memory for the encoded picture");
    }
    return TStatus::Success();
}
