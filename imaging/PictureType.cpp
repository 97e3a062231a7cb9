/*
 * Gives a picture's type code in two separate ways: from the end of its path, looked up in the
 * table of formats, or from its first bytes, tried against one signature after another. The first
 * match wins in both, so the order of the tests is part of the result. The signature tests see the
 * data through TBytes, whose Has() fails beyond the end, so a short file matches fewer signatures
 * and needs no length check of its own. The loosest content tests, for icon, PNM and SVG, come
 * last.
 */
#include "PictureType.h"

#include "PictureFormats.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

char FoldAsciiCase(char c)
{
    // Only A to Z change; the bytes of UTF-8 letters pass through untouched.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Only `text` is folded, so `ending` must already be in lower case.
bool EndsWithIgnoringCase(std::string_view text, std::string_view ending)
{
    if (text.size() < ending.size())
        return false;
    const std::string_view tail = text.substr(text.size() - ending.size());
    for (size_t i = 0; i < ending.size(); ++i)
        if (FoldAsciiCase(tail[i]) != ending[i])
            return false;
    return true;
}

struct TBytes {
    const uint8_t* data;
    size_t size;

    bool Has(size_t at, std::string_view expected) const
    {
        // `at <= size` has to come first: without it `size - at` would wrap round for a short file
        // and let memcmp read past the end.
        return at <= size && size - at >= expected.size() && std::memcmp(data + at, expected.data(), expected.size()) == 0;
    }
    // Big-endian and without a bounds check: the caller makes sure that four bytes follow `at`.
    uint32_t Be32(size_t at) const
    {
        return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
               uint32_t(data[at + 3]);
    }
};

using namespace std::string_view_literals;

// The brands of an ISO media file's leading "ftyp" box: the major one and
// the compatible ones after it.
int32_t IsoMediaType(const TBytes& bytes)
{
    // A match also proves that 8 bytes are there, which the Be32(0) below relies on.
    if (!bytes.Has(4, "ftyp"))
        return kPictureUnknown;
    // The stated length is capped at the data present. A box of 24 bytes gives brands at 8, 16 and
    // 20.
    const size_t boxEnd = std::min<size_t>(bytes.Be32(0), bytes.size);
    bool heif = false;
    for (size_t at = 8; at + 4 <= boxEnd; at += 4) {
        if (at == 12)
            continue;  // the minor version, not a brand
        const std::string_view brand(reinterpret_cast<const char*>(bytes.data + at), 4);
        if (brand == "avif"sv || brand == "avis"sv)
            return kPictureAvif;
        if (brand == "crx "sv)
            return kPictureCameraRaw;
        // A HEIF brand is only remembered, because a later one may be more exact: "mif1" followed
        // by "avif" is AVIF, not HEIC.
        for (std::string_view known : {"heic"sv, "heix"sv, "heim"sv, "heis"sv, "hevc"sv, "hevx"sv, "hevm"sv,
                                       "hevs"sv, "mif1"sv, "msf1"sv})
            heif = heif || brand == known;
    }
    return heif ? kPictureHeic : kPictureUnknown;
}

// Text that opens with an XML declaration or an <svg element.
bool LooksLikeSvg(const TBytes& bytes)
{
    size_t at = bytes.Has(0, "\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size && (bytes.data[at] == ' ' || bytes.data[at] == '\t' || bytes.data[at] == '\r' ||
                               bytes.data[at] == '\n'))
        ++at;
    if (bytes.Has(at, "<svg"))
        return true;
    if (!bytes.Has(at, "<?xml") && !bytes.Has(at, "<!DOCTYPE svg"))
        return false;
    // An XML opening alone is not enough: "<svg" must turn up within the first 4096 bytes, or the
    // text counts as some other XML.
    const std::string_view head(reinterpret_cast<const char*>(bytes.data), std::min<size_t>(bytes.size, 4096));
    return head.find("<svg") != std::string_view::npos;
}

bool LooksLikePnm(const TBytes& bytes)
{
    // Three bytes are needed because the one after the digit must be white space, which keeps out
    // text such as "P10".
    if (bytes.size < 3 || bytes.data[0] != 'P' || bytes.data[1] < '1' || bytes.data[1] > '7')
        return false;
    const uint8_t after = bytes.data[2];
    return after == ' ' || after == '\t' || after == '\r' || after == '\n';
}

// A Windows icon or cursor directory: reserved 0, kind 1 or 2, at least one picture.
bool LooksLikeIcon(const TBytes& bytes)
{
    // The picture count is two bytes, and either may be the nonzero one.
    return bytes.size >= 6 && bytes.data[0] == 0 && bytes.data[1] == 0 && (bytes.data[2] == 1 || bytes.data[2] == 2) &&
           bytes.data[3] == 0 && (bytes.data[4] | bytes.data[5]) != 0;
}

// TIFF-based camera files that say what they are at a fixed place.
bool IsTiffCameraRaw(const TBytes& bytes)
{
    return bytes.Has(8, "CR\x02") || bytes.Has(0, "IIRO") || bytes.Has(0, "IIRS") || bytes.Has(0, "IIU\0"sv);
}

}  // namespace

int32_t PictureTypeOf(const std::filesystem::path& path)
{
    // A view into the path's own string, valid as long as `path` is.
    const std::string_view text = path.native();
    for (const TPictureFormat& format : PictureFormats())
        for (std::string_view ending : format.endings)
            if (EndsWithIgnoringCase(text, ending))
                return format.type;
    return kPictureUnknown;
}

int32_t PictureTypeOfContent(const uint8_t* data, size_t size)
{
    if (!data)
        return kPictureUnknown;
    const TBytes bytes{data, size};
    if (bytes.Has(0, "\x89PNG\r\n\x1A\n"))
        return kPicturePng;
    if (bytes.Has(0, "\xFF\xD8\xFF"))
        return kPictureJpeg;
    if (bytes.Has(0, "BM"))
        return kPictureBmp;
    // RIFF also holds sound and video, so the form name at 8 decides; the length between them is
    // skipped.
    if (bytes.Has(0, "RIFF") && bytes.Has(8, "WEBP"))
        return kPictureWebp;
    if (bytes.Has(0, "GIF87a") || bytes.Has(0, "GIF89a"))
        return kPictureGif;
    // The sv suffix keeps the zero bytes in the signature; a plain literal would end at the first
    // one. Camera files that share the TIFF header are told apart afterwards.
    if (bytes.Has(0, "II*\0"sv) || bytes.Has(0, "MM\0*"sv) || bytes.Has(0, "II+\0"sv) || bytes.Has(0, "MM\0+"sv))
        return IsTiffCameraRaw(bytes) ? kPictureCameraRaw : kPictureTiff;
    if (const int32_t iso = IsoMediaType(bytes); iso != kPictureUnknown)
        return iso;
    if (bytes.Has(0, "\0\0\0\x0CjP  \r\n\x87\n"sv) || bytes.Has(0, "\xFF\x4F\xFF\x51"))
        return kPictureJpeg2000;
    if (bytes.Has(0, "\0\0\0\x0CJXL \r\n\x87\n"sv) || bytes.Has(0, "\xFF\x0A"))
        return kPictureJpegXl;
    if (bytes.Has(0, "8BPS"))
        return kPicturePsd;
    if (bytes.Has(0, "%PDF-"))
        return kPicturePdf;
    if (bytes.Has(0, "\x76\x2F\x31\x01"))
        return kPictureExr;
    if (bytes.Has(0, "gimp xcf"))
        return kPictureXcf;
    if (bytes.Has(0, "FUJIFILMCCD-RAW"))
        return kPictureCameraRaw;
    if (LooksLikeIcon(bytes))
        return kPictureIcon;
    if (LooksLikePnm(bytes))
        return kPicturePnm;
    if (LooksLikeSvg(bytes))
        return kPictureSvg;
    return kPictureUnknown;
}
