/*
 * Prefixes the TIFF bytes with the header libexif expects, lets it parse them, and reads one tag
 * from the first directory; each failure on the way yields kOrientUpright.
 */
#include "ExifOrientation.h"

#include <libexif/exif-data.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

struct TExifRef {
    ExifData* data;
    ~TExifRef()
    {
        if (data)
            exif_data_unref(data);
    }
};

}  // namespace

int32_t ExifOrientationOf(const uint8_t* tiff, size_t size)
{
    // libexif takes a block that starts with the APP1 header.
    static constexpr uint8_t kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    // libexif takes the length as unsigned int. Subtracting from the limit avoids the overflow
    // that adding to `size` could cause.
    if (!tiff || size == 0 || size > std::numeric_limits<unsigned int>::max() - sizeof kExifHeader)
        return kOrientUpright;
    std::vector<uint8_t> block(sizeof kExifHeader + size);
    std::memcpy(block.data(), kExifHeader, sizeof kExifHeader);
    std::memcpy(block.data() + sizeof kExifHeader, tiff, size);

    const TExifRef exif{exif_data_new()};
    if (!exif.data)
        return kOrientUpright;
    // Only one tag is wanted: no repairing to the standard, no unknown tags.
    exif_data_unset_option(exif.data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_set_option(exif.data, EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
    exif_data_load_data(exif.data, block.data(), static_cast<unsigned int>(block.size()));

    // The entry belongs to the ExifData and is not freed separately.
    ExifEntry* entry = exif_content_get_entry(exif.data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    // exif_get_short reads two bytes, so the entry must really hold a short.
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || !entry->data || entry->size < 2)
        return kOrientUpright;
    // The bytes 00 06 in an "MM" block and 06 00 in an "II" block both give 6.
    const ExifShort value = exif_get_short(entry->data, exif_data_get_byte_order(exif.data));
    if (value < kOrientUpright || value > kOrientTurnedRight)
        return kOrientUpright;
    return value;
}
