#include "PictureCodec.h"

#include "JpegCodec.h"
#include "PictureType.h"
#include "PngCodec.h"
#include "RegularFile.h"

#include <string>
#include <vector>

TStatus DecodePicture(int32_t type, const uint8_t* data, size_t size, TDecodedPicture& picture)
{
    switch (type) {
    case kPicturePng: return DecodePng(data, size, picture);
    case kPictureJpeg: return DecodeJpeg(data, size, picture);
    default: return TStatus::Failure("not a PNG or JPEG picture type: " + std::to_string(type));
    }
}

TStatus DecodePictureFile(int32_t type, const std::filesystem::path& path, TDecodedPicture& picture)
{
    std::vector<uint8_t> bytes;
    TStatus status = ReadRegularFile(path, kMaxEncodedFileBytes, bytes);
    if (status)
        status = DecodePicture(type, bytes.data(), bytes.size(), picture);
    if (!status)
        status.detail = path.string() + ": " + status.detail;
    return status;
}
