#include "PictureCodec.h"

#include "ColourProfile.h"
#include "ExifOrientation.h"
#include "JpegCodec.h"
#include "Orient.h"
#include "PictureType.h"
#include "PngCodec.h"
#include "RegularFile.h"

#include <sys/stat.h>

#include <new>
#include <string>

namespace {

TImageStatus DecodeRaw(int32_t type, const uint8_t* data, size_t size, TDecodedPicture& picture)
{
    switch (type) {
    case kPicturePng: return DecodePng(data, size, picture);
    case kPictureJpeg: return DecodeJpeg(data, size, picture);
    default: return TImageStatus::Failure("not a PNG or JPEG picture type: " + std::to_string(type));
    }
}

}  // namespace

TImageStatus DecodePicture(int32_t type, const uint8_t* data, size_t size, TDecodedPicture& picture)
{
    TDecodedPicture decoded;
    TImageStatus status = DecodeRaw(type, data, size, decoded);
    if (!status)
        return status;
    ConvertToSrgb(decoded.pixels, decoded.iccProfile.data(), decoded.iccProfile.size());
    if (!Orient(decoded.pixels, ExifOrientationOf(decoded.exif.data(), decoded.exif.size())))
        return TImageStatus::Failure("not enough memory to turn the picture upright");
    picture = std::move(decoded);
    return status;
}

TImageStatus ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes)
{
    const TFileHandle file = OpenRegularFile(path);
    if (!file)
        return TImageStatus::Failure("cannot open " + path.string() + " as a regular file");
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) != 0)
        return TImageStatus::Failure("cannot read " + path.string());
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size > kMaxEncodedFileBytes)
        return TImageStatus::Failure("file larger than 1 GiB: " + path.string());
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return TImageStatus::Failure("not enough memory to read " + path.string());
    }
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return TImageStatus::Failure("cannot read " + path.string());
    return TImageStatus::Success();
}

TImageStatus DecodePictureFile(int32_t type, const std::filesystem::path& path, TDecodedPicture& picture)
{
    std::vector<uint8_t> bytes;
    TImageStatus status = ReadWholeFile(path, bytes);
    if (!status)
        return status;
    status = DecodePicture(type, bytes.data(), bytes.size(), picture);
    if (!status)
        status.detail = path.string() + ": " + status.detail;
    return status;
}
