/*
 * Decodes the first image of a GIF in memory by walking its records in file order. Extensions met
 * before the image fill a TFrameSettings with the transparent index and any profile; the first
 * image descriptor passes these to ReadFrame, which draws the frame onto the screen, and the walk
 * ends there. giflib pulls its input through ReadGif, which advances a cursor in TGifSource. The
 * caller's picture is replaced only when the frame was read completely.
 */
#include "GifCodec.h"

#include "PictureBudget.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Borrows the caller's bytes. `at` never passes `size`, which keeps the subtraction in ReadGif
// from wrapping.
struct TGifSource {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

int ReadGif(GifFileType* gif, GifByteType* into, int count)
{
    auto& source = *static_cast<TGifSource*>(gif->UserData);
    if (count <= 0)
        return 0;
    // Near the end giflib gets less than it asked for, 10 bytes for a request of 256 if 10 are
    // left, and takes the short count as a read failure.
    const size_t n = std::min(static_cast<size_t>(count), source.size - source.at);
    std::memcpy(into, source.data + source.at, n);
    source.at += n;
    return static_cast<int>(n);
}

struct TGifClose {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Codes for input that ran out override the fault the caller passed; other codes keep it.
TStatus GifFailure(int error, TFault fault = TFault::kFailed)
{
    // Gives null for a code giflib does not know.
    const char* text = GifErrorString(error);
    if (error == D_GIF_ERR_READ_FAILED || error == D_GIF_ERR_EOF_TOO_SOON)
        fault = TFault::kTruncated;
    return TStatus::Failure(fault, std::string("GIF: ") + (text ? text : "unknown error"));
}

struct TFrameSettings {
    int transparent = -1;  // the colour index shown as transparent, if any
    std::vector<uint8_t> profile;
};

// Reads one extension: the graphic control block gives the transparent
// colour, the ICCRGBG1 application block a profile; others are skipped.
bool ReadExtension(GifFileType* gif, TFrameSettings& settings)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    bool profile = false;
    // block[0] is the length and the data starts at block[1], whose low bit says whether the index
    // in block[4] counts. The bytes 4, 1, 10, 0, 5 make index 5 transparent; a later block without
    // the bit sets it back to -1.
    if (block && code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 4)
        settings.transparent = (block[1] & 1) ? block[4] : -1;
    if (block && code == APPLICATION_EXT_FUNC_CODE && block[0] == 11 && std::memcmp(block + 1, "ICCRGBG1012", 11) == 0) {
        profile = true;
        // A second profile block replaces the first instead of being appended to it.
        settings.profile.clear();
    }
    // Skipped extensions are read to their end too, as the next record starts only after the last
    // sub-block.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
        if (block && profile) {
            try {
                // A sub-block holds at most 255 bytes after its length byte, so a profile arrives
                // in pieces that are joined here.
                settings.profile.insert(settings.profile.end(), block + 1, block + 1 + block[0]);
            } catch (const std::bad_alloc&) {
                settings.profile.clear();  // the picture loads without it
                profile = false;
            }
        }
    }
    return true;
}

// The frame's rows in the order they are stored: interlaced frames come in
// four passes.
std::vector<int> StoredRowOrder(int height, bool interlaced)
{
    std::vector<int> order;
    order.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    // For height 10 the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9, each row once.
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            order.push_back(y);
    return order;
}

TStatus ReadFrame(GifFileType* gif, const TFrameSettings& settings, TDecodedPicture& decoded)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return GifFailure(gif->Error);
    const GifImageDesc& frame = gif->Image;
    if (frame.Left < 0 || frame.Top < 0 || frame.Width < 0 || frame.Height < 0)
        return TStatus::Failure(TFault::kBadContent, "GIF: the first frame has no place");
    // A frame beyond its screen widens the picture, as viewers show it.
    const uint64_t width = std::max<uint64_t>(uint64_t(gif->SWidth), uint64_t(frame.Left) + uint64_t(frame.Width));
    // A frame 50 high at Top 80 on a screen 100 high gives 130. The sums are made in 64 bits so
    // they cannot overflow.
    const uint64_t height = std::max<uint64_t>(uint64_t(gif->SHeight), uint64_t(frame.Top) + uint64_t(frame.Height));
    if (width == 0 || height == 0)
        return TStatus::Failure(TFault::kBadContent, "GIF: the picture has no size");
    if (!FitsPictureBudget(width, height))
        return PictureTooLarge(width, height);
    // The frame's own table takes precedence over the screen's.
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours || !colours->Colors || colours->ColorCount < 1)
        return TStatus::Failure(TFault::kBadContent, "GIF: the first frame has no colour table");

    if (!decoded.pixels.allocate(static_cast<int32_t>(width), static_cast<int32_t>(height)))
        return TStatus::Failure(TFault::kNoMemory, "GIF: not enough memory for the picture");
    std::vector<GifPixelType> line;
    try {
        // At least one element, so that line.data() is a usable pointer even for a frame of width
        // 0.
        line.resize(static_cast<size_t>(std::max(frame.Width, 1)));
    } catch (const std::bad_alloc&) {
        return TStatus::Failure(TFault::kNoMemory, "GIF: not enough memory for a row");
    }
    bool transparentSeen = false;
    for (int y : StoredRowOrder(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
            return GifFailure(gif->Error, TFault::kTruncated);
        // GIF counts rows from the top, the raster from the bottom: with height 100 and Top 10,
        // the frame's row 0 lands in row 89.
        TBgra32* out = decoded.pixels.row(static_cast<int32_t>(height) - 1 - (frame.Top + y)) + frame.Left;
        for (int x = 0; x < frame.Width; ++x) {
            const int index = line[static_cast<size_t>(x)];
            // An index is 0 to 255, so the -1 for no transparency matches nothing.
            if (index == settings.transparent) {
                transparentSeen = true;
                continue;  // the block starts transparent
            }
            // An index past the table is shown black, as viewers do.
            const GifColorType c = index < colours->ColorCount ? colours->Colors[index] : GifColorType{0, 0, 0};
            out[x] = TBgra32{c.Blue, c.Green, c.Red, 255};
        }
    }
    // Equal sizes also prove that the frame sits at 0, 0, since `width` is at least Left + Width
    // and `height` at least Top + Height.
    const bool coversScreen = frame.Width == static_cast<int>(width) && frame.Height == static_cast<int>(height);
    decoded.hasAlpha = transparentSeen || !coversScreen;
    decoded.iccProfile = settings.profile;
    return TStatus::Success();
}

}  // namespace

TStatus DecodeGif(const uint8_t* data, size_t size, TDecodedPicture& picture)
{
    if (!data || size == 0)
        return TStatus::Failure("GIF: no data");
    // Declared before `gif`, so it is still there when the decoder is closed.
    TGifSource source{data, size, 0};
    int error = 0;
    const std::unique_ptr<GifFileType, TGifClose> gif(DGifOpen(&source, ReadGif, &error));
    if (!gif)
        return GifFailure(error, TFault::kBadContent);
    TFrameSettings settings;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return GifFailure(gif->Error);
        if (record == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(gif.get(), settings))
                return GifFailure(gif->Error);
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            TDecodedPicture decoded;
            TStatus status = ReadFrame(gif.get(), settings, decoded);
            if (status)
                picture = std::move(decoded);
            return status;
        } else if (record == TERMINATE_RECORD_TYPE) {
            // The terminator came before any image descriptor.
            return TStatus::Failure(TFault::kBadContent, "GIF: the file holds no picture");
        }
    }
}
