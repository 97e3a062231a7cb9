/*
 * Fills a picture document from a file, from memory or from another document, and keeps its blocks
 * consistent. Loading goes from the bytes to a decoder chosen by content, then through TakeSource,
 * where a loaded picture's pixels, sides and depth are set together. A successful LoadFile drops
 * whatever was derived from the old picture; LoadMemory and MakeWorkingCopy leave the previews
 * alone. AllocResult ties the result to the source's size, and MakePreview scales either of them
 * into a block of its own.
 */
#include "PictureDoc.h"

#include "BackgroundColour.h"
#include "BmpReader.h"
#include "ColourProfile.h"
#include "ImagingMessages.h"
#include "PictureBudget.h"
#include "PictureCodec.h"
#include "PictureFormats.h"
#include "PictureType.h"
#include "RegularFile.h"
#include "Zoom.h"

#include <algorithm>
#include <vector>
#include <system_error>

namespace {

constexpr int32_t kWorkingSide = 100;

// `into` must already be allocated: its sides set the scale.
void ZoomBlock(const TPixelBlock& from, TPixelBlock& into)
{
    Zoom(TZoomRequest{from.data(), from.width(), from.height(), into.data(), into.width(), into.height()});
}

}  // namespace

TPictureDoc::TPictureDoc()
{
    SetBackgroundColour(kOpaqueWhite);
}

TStatus TPictureDoc::LoadFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error))
        return TStatus::Failure(TFault::kMissing, "no such file");
    // Set before reading, so a file that cannot be read or decoded is recorded too; a missing one
    // returned above and is not.
    path = file;
    type = PictureTypeOf(file);

    std::vector<uint8_t> bytes;
    TStatus status = ReadRegularFile(file, kMaxEncodedFileBytes, bytes);
    if (status) {
        // The first bytes decide the decoder: pictures are often named for
        // another format than the one they are in.
        const int32_t content = PictureTypeOfContent(bytes.data(), bytes.size());
        const TPictureFormat* format = PictureFormatOf(content);
        if (content == kPictureBmp) {
            status = LoadBmp(bytes);
        } else if (format && format->read) {
            // The old pixels go before the new ones are decoded, so both need not fit in memory; a
            // failed decode leaves no source.
            source.release();
            status = LoadDecoded(content, bytes.data(), bytes.size());
        } else {
            status = PictureNotRead(content);
        }
        if (!status && status.message.empty())
            status.message = PictureLoadMessage(content, status);
    }
    if (!status)
        return status;
    loaded = 1;
    // The result and previews show the old picture, so they go once the new one is in; a failed
    // load returns before this and keeps them.
    FreeDerived();
    TakeName(file);
    return status;
}

TStatus TPictureDoc::LoadBmp(const std::vector<uint8_t>& bytes)
{
    TBmpHeader header;
    TDecodedPicture picture;
    TStatus read = ReadBmpPicture(bytes.data(), bytes.size(), header, picture);
    if (read) {
        ConvertToSrgb(picture.pixels, picture.iccProfile.data(), picture.iccProfile.size());
        // Files of 24 and 32 bits keep their depth, as they always did.
        const bool stated = header.bitCount == 24 || header.bitCount == 32;
        // An 8-bit BMP counts as 24 without alpha and as 32 with it; one stored in 32 bits stays
        // 32 even without alpha.
        TakeSource(std::move(picture.pixels), stated ? header.bitCount : (picture.hasAlpha ? 32 : 24));
        return read;
    }
    // A load that got as far as the pixels leaves no picture; one refused
    // from its headers keeps the old one.
    if (read.fault != TFault::kBadDepth && read.fault != TFault::kBadSize && read.fault != TFault::kTooLarge)
        source.release();
    return read;
}

TStatus TPictureDoc::LoadDecoded(int32_t codec, const uint8_t* data, size_t length)
{
    TDecodedPicture decoded;
    TStatus status = DecodePicture(codec, data, length, decoded);
    if (status)
        TakeSource(std::move(decoded.pixels), decoded.hasAlpha ? 32 : 24);
    return status;
}

TStatus TPictureDoc::LoadMemory(const uint8_t* data, size_t length, int32_t codec)
{
    if (!data || length == 0 || (codec != kPicturePng && codec != kPictureJpeg))
        return TStatus::Failure("no PNG or JPEG data");
    // As for files, the bytes decide the decoder when they are plainly a picture.
    const TPictureFormat* format = PictureFormatOf(PictureTypeOfContent(data, length));
    // JPEG bytes announced as PNG are decoded as JPEG; unrecognised bytes go to the codec asked
    // for.
    if (format && format->read)
        codec = format->type;
    source.release();
    TStatus status = LoadDecoded(codec, data, length);
    if (status)
        loaded = 1;
    return status;
}

void TPictureDoc::TakeSource(TPixelBlock&& pixels, int32_t depth)
{
    source = std::move(pixels);
    // Read from source, since `pixels` has been moved from.
    width = source.width();
    height = source.height();
    bitDepth = depth;
}

void TPictureDoc::TakeName(const std::filesystem::path& file)
{
    const std::string& text = file.native();
    const size_t slash = text.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = text.rfind('.');
    // The dot must lie in the file name: "/a.b/cat" has its dot at 2, before start at 5, and keeps
    // the old name. "/p/cat.old.png" gives "cat.old".
    if (dot == std::string::npos || dot < start)
        return;
    name = text.substr(start, dot - start);
}

bool TPictureDoc::MakeWorkingCopy(const TPictureDoc& from)
{
    if (from.source.empty())
        return false;
    const int32_t w = from.source.width();
    const int32_t h = from.source.height();
    // One scale for both sides, so the preview has the result's proportions;
    // whole numbers, so the longer side is exactly the box's.
    const int64_t longer = std::max(w, h);
    int32_t newWidth = w, newHeight = h;
    if (longer > kWorkingSide) {
        // 4000 by 3000 becomes 100 by 75; 3000 by 10 would give 100 by 0, which is raised to 1.
        // The product is taken in 64 bits so that large sides cannot overflow.
        newWidth = static_cast<int32_t>(std::max<int64_t>(1, int64_t{w} * kWorkingSide / longer));
        newHeight = static_cast<int32_t>(std::max<int64_t>(1, int64_t{h} * kWorkingSide / longer));
    }
    TPixelBlock copy;
    if (!copy.allocate(newWidth, newHeight))
        return false;
    // Nothing of this document has changed up to here, so the failures above leave it intact, and
    // `from` may be this document itself.
    ZoomBlock(from.source, copy);

    width = newWidth;
    height = newHeight;
    if (!result.empty() && (result.width() != width || result.height() != height))
        result.release();
    source = std::move(copy);
    loaded = 1;
    return true;
}

bool TPictureDoc::AllocResult(int32_t w, int32_t h)
{
    if (!result.empty() && result.width() == w && result.height() == h)
        return true;
    if (w < 1 || h < 1 || !FitsPictureBudget(static_cast<uint64_t>(w), static_cast<uint64_t>(h)))
        return false;
    if (!source.empty() && (source.width() != w || source.height() != h))
        return false;
    if (!result.allocate(w, h))
        return false;
    width = w;
    height = h;
    loaded = 1;
    return true;
}

bool TPictureDoc::MakePreview(int32_t w, int32_t h, int32_t which)
{
    if (which != kPreviewSource && which != kPreviewResult)
        return false;
    // This comes before the release below, so 0 by 0 releases the preview, but 0 by more than the
    // document's height does not.
    if (w > width || h > height)
        return false;
    TPixelBlock& preview = which == kPreviewSource ? sourcePreview : resultPreview;
    const TPixelBlock& picture = which == kPreviewSource ? source : result;
    if (w < 1 || h < 1) {
        preview.release();
        return false;
    }
    if (picture.empty())
        return false;
    if ((preview.width() != w || preview.height() != h) && !preview.allocate(w, h))
        return false;
    ZoomBlock(picture, preview);
    return true;
}

void TPictureDoc::FreeAll()
{
    // path, type, name and bitDepth are kept.
    source.release();
    FreeDerived();
    width = 0;
    height = 0;
    loaded = 0;
}

void TPictureDoc::FreeDerived()
{
    result.release();
    sourcePreview.release();
    resultPreview.release();
    composed.release();
}
