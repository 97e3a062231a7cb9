// Composing the result over the background colour and saving it.
#include "PictureDoc.h"

#include "BackgroundColour.h"
#include "Blend.h"
#include "BmpWriter.h"
#include "ImagingMessages.h"
#include "JpegCodec.h"
#include "PictureFormats.h"
#include "PictureType.h"
#include "PngCodec.h"
#include "ReplacingFile.h"
#include "WebpCodec.h"
#include "Translate.h"

#include <algorithm>
#include <vector>

bool TPictureDoc::Compose()
{
    // Released first, so a failure leaves no older composition behind.
    composed.release();
    if (result.empty() || !composed.allocate(result.width(), result.height()))
        return false;
    // BlendOver blends onto what its target holds, so the background has to be laid down first.
    std::fill_n(composed.data(), composed.pixelCount(), BackgroundPixel());
    BlendOver(result.data(), composed.data(), composed.pixelCount());
    return true;
}

std::filesystem::path TPictureDoc::SavePathFor(const std::filesystem::path& path)
{
    if (IsWrittenPictureType(PictureTypeOf(path)))
        return path;
    std::filesystem::path withEnding = path;
    // Appended, not exchanged: "cat.gif" becomes "cat.gif.bmp", while "cat.png" returned above.
    withEnding += ".bmp";
    return withEnding;
}

TStatus TPictureDoc::WriteBmp(const std::filesystem::path& target) const
{
    // The two composed options need Compose to have run, which Save sees to; kBmp32Alpha reads the
    // result directly.
    switch (bmpOption) {
    case kBmp24: return WriteBmp24(target, composed.data(), composed.width(), composed.height());
    case kBmp32: return WriteBmp32(target, composed.data(), composed.width(), composed.height());
    case kBmp32Alpha: return WriteBmp32(target, result.data(), result.width(), result.height());
    default: return TStatus::Failure("unknown BMP option " + std::to_string(bmpOption));
    }
}

// JPEG lays the result over the background a row at a time as it encodes;
// PNG and WebP keep its alpha.
TStatus TPictureDoc::Encode(int32_t format, const TSaveOptions& options, std::vector<uint8_t>& bytes) const
{
    const int32_t w = result.width();
    const int32_t h = result.height();
    switch (format) {
    case kPicturePng: return EncodePng(result.data(), w, h, bytes, options.pngLevel);
    case kPictureJpeg: return EncodeJpegOver(result.data(), BackgroundPixel(), w, h, bytes, options.quality);
    case kPictureWebp: return EncodeWebp(result.data(), w, h, options.quality, options.lossless, bytes);
    // BMP does not come here: Save sends it to WriteBmp.
    default: return TStatus::Failure("no encoder for picture type " + std::to_string(format));
    }
}

TStatus TPictureDoc::Save(const std::filesystem::path& path, const TSaveOptions& options)
{
    if (result.empty())
        return TStatus::Failure("no deformation result to save", NoResultMessage());
    // A path ending in a slash has no file name. Tested before SavePathFor, which could turn
    // "/tmp/" into "/tmp/.bmp".
    if (path.empty() || path.filename().empty())
        return TStatus::Failure("no file name to save to", SaveFailedMessage(path.string(), Tr("no file name")));
    // Options are checked whatever the format, so a JPEG quality out of range also stops a BMP
    // save.
    if (const std::string problem = SaveOptionsProblem(options); !problem.empty())
        return TStatus::Failure(problem, SaveFailedMessage(path.string(), problem));
    const std::filesystem::path target = SavePathFor(path);
    // Taken from target, not path, so an appended ".bmp" selects BMP.
    const int32_t format = PictureTypeOf(target);
    // BMP with alpha, PNG and WebP keep the alpha and JPEG is blended in Encode, so only these two
    // options need the extra block.
    const bool needsComposed = format == kPictureBmp && (bmpOption == kBmp24 || bmpOption == kBmp32);
    if (needsComposed && !Compose())
        return TStatus::Failure("not enough memory to compose the result",
                                     SaveFailedMessage(target.string(), Tr("not enough memory")));

    TStatus status;
    if (format == kPictureBmp) {
        status = WriteBmp(target);
    } else {
        std::vector<uint8_t> bytes;
        status = Encode(format, options, bytes);
        // The whole file is encoded in memory first, so a failed encode never touches the target.
        if (status)
            status = ReplaceFile(target, bytes);
    }
    // Replaces any message set by the steps above, so the text shown is built from the target and
    // the detail.
    if (!status)
        status.message = SaveFailedMessage(target.string(), status.detail);
    return status;
}
