/*
 * Turns encoded bytes into pixels ready to show. DecodeRaw picks the decoder by type code;
 * DecodePicture then brings the colours to sRGB and turns the picture, and hands it over only when
 * decoding and turning succeed. DecodePictureFile reads the bytes first and joins the same path.
 */
#include "PictureCodec.h"

#include "BmpReader.h"
#include "ColourProfile.h"
#include "ExifOrientation.h"
#include "GifCodec.h"
#include "HeifCodec.h"
#include "JpegCodec.h"
#include "Orient.h"
#include "PictureType.h"
#include "PngCodec.h"
#include "RegularFile.h"
#include "TiffCodec.h"
#include "WebpCodec.h"

#include <string>
#include <vector>

namespace {

TStatus DecodeRaw(int32_t type, const uint8_t* data, size_t size, TDecodedPicture& picture)
{
    switch (type) {
    case kPictureBmp: {
        TBmpHeader header;
        return ReadBmpPicture(data, size, header, picture);
    }
    case kPicturePng: return DecodePng(data, size, picture);
    case kPictureJpeg: return DecodeJpeg(data, size, picture);
    case kPictureWebp: return DecodeWebp(data, size, picture);
    case kPictureHeic:
    case kPictureAvif: return DecodeHeif(data, size, picture);
    case kPictureTiff: return DecodeTiff(data, size, picture);
    case kPictureGif: return DecodeGif(data, size, picture);
    default:
        return TStatus::Failure(TFault::kBadContent, "no decoder for picture type " + std::to_string(type));
    }
}

}  // namespace

TStatus DecodePicture(int32_t type, const uint8_t* data, size_t size, TDecodedPicture& picture)
{
    // A local picture, so a failure leaves the caller's as it was.
    TDecodedPicture decoded;
    TStatus status = DecodeRaw(type, data, size, decoded);
    if (!status)
        return status;
    ConvertToSrgb(decoded.pixels, decoded.iccProfile.data(), decoded.iccProfile.size());
    int32_t orientation = ExifOrientationOf(decoded.exif.data(), decoded.exif.size());
    // EXIF wins: the orientation reported by the decoder counts only when EXIF gives upright. EXIF
    // 6 with decoder 3 turns by 6; EXIF 1 with decoder 3 turns by 3.
    if (orientation == kOrientUpright && decoded.orientation > kOrientUpright)
        orientation = decoded.orientation;
    if (!Orient(decoded.pixels, orientation))
        return TStatus::Failure("not enough memory to turn the picture upright");
    // exif and orientation move along unchanged, so a caller must not turn these pixels by them
    // again.
    picture = std::move(decoded);
    return status;
}

TStatus DecodePictureFile(int32_t type, const std::filesystem::path& path, TDecodedPicture& picture)
{
    std::vector<uint8_t> bytes;
    TStatus status = ReadRegularFile(path, kMaxEncodedFileBytes, bytes);
    if (status)
        status = DecodePicture(type, bytes.data(), bytes.size(), picture);
    return status;
}
