// Composing the result over the background colour and saving it.
#include "PictureDoc.h"

#include "BackgroundColour.h"
#include "Blend.h"
#include "BmpWriter.h"
#include "ImagingMessages.h"
#include "JpegCodec.h"
#include "PictureType.h"
#include "PngCodec.h"
#include "ReplacingFile.h"
#include "Translate.h"

#include <algorithm>
#include <vector>

namespace {

using TEncoder = TStatus (*)(const TBgra32*, int32_t, int32_t, std::vector<uint8_t>&);

TStatus WriteEncoded(const std::filesystem::path& target, const TPixelBlock& pixels, TEncoder encode)
{
    std::vector<uint8_t> bytes;
    TStatus status = encode(pixels.data(), pixels.width(), pixels.height(), bytes);
    if (!status)
        return status;
    return ReplaceFile(target, bytes);
}

}  // namespace

bool TPictureDoc::Compose()
{
    composed.release();
    if (result.empty() || !composed.allocate(result.width(), result.height()))
        return false;
    std::fill_n(composed.data(), composed.pixelCount(), BackgroundPixel());
    BlendOver(result.data(), composed.data(), composed.pixelCount());
    return true;
}

std::filesystem::path TPictureDoc::SavePathFor(const std::filesystem::path& path)
{
    if (PictureTypeOf(path) != kPictureUnknown)
        return path;
    std::filesystem::path withEnding = path;
    withEnding += ".bmp";
    return withEnding;
}

TStatus TPictureDoc::Save(const std::filesystem::path& path)
{
    if (result.empty())
        return TStatus::Failure(Tr("no deformation result to save"), NoResultMessage());
    if (path.empty() || path.filename().empty())
        return TStatus::Failure(Tr("no file name to save to"), SaveFailedMessage(path.string(), Tr("no file name")));
    const std::filesystem::path target = SavePathFor(path);
    const int32_t format = PictureTypeOf(target);
    // JPEG lays the result over the background a row at a time as it encodes.
    const bool needsComposed = format == kPictureBmp && (bmpOption == kBmp24 || bmpOption == kBmp32);
    if (needsComposed && !Compose())
        return TStatus::Failure(Tr("not enough memory to compose the result"),
                                     SaveFailedMessage(target.string(), Tr("not enough memory")));

    TStatus status;
    switch (format) {
    case kPicturePng:
        status = WriteEncoded(target, result, EncodePng);
        break;
    case kPictureJpeg: {
        std::vector<uint8_t> bytes;
        status = EncodeJpegOver(result.data(), BackgroundPixel(), result.width(), result.height(), bytes);
        if (status)
            status = ReplaceFile(target, bytes);
        break;
    }
    default:
        if (bmpOption == kBmp24)
            status = WriteBmp24(target, composed.data(), composed.width(), composed.height());
        else if (bmpOption == kBmp32)
            status = WriteBmp32(target, composed.data(), composed.width(), composed.height());
        else if (bmpOption == kBmp32Alpha)
            status = WriteBmp32(target, result.data(), result.width(), result.height());
        else
            status = TStatus::Failure(Format(Tr("unknown BMP option %d"), int(bmpOption)));
        break;
    }
    if (!status)
        status.message = SaveFailedMessage(target.string(), status.detail);
    return status;
}
