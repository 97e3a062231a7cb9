#include "PictureCodec.h"

#include "BmpReader.h"
#include "ColourProfile.h"
#include "ExifOrientation.h"
#include "JpegCodec.h"
#include "Orient.h"
#include "PictureType.h"
#include "PngCodec.h"
#include "RegularFile.h"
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
    default:
        return TStatus::Failure(TFault::kBadContent, "no decoder for picture type " + std::to_string(type));
    }
}

}  // namespace

TStatus DecodePicture(int32_t type, const uint8_t* data, size_t size, TDecodedPicture& picture)
{
    TDecodedPicture decoded;
    TStatus status = DecodeRaw(type, data, size, decoded);
    if (!status)
        return status;
    ConvertToSrgb(decoded.pixels, decoded.iccProfile.data(), decoded.iccProfile.size());
    if (!Orient(decoded.pixels, ExifOrientationOf(decoded.exif.data(), decoded.exif.size())))
        return TStatus::Failure("not enough memory to turn the picture upright");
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
