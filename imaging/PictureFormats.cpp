/*
 * Holds one constant table of picture formats and answers lookups by type code.
 * IsWrittenPictureType and PictureKindText both go through PictureFormatOf, and each has an answer
 * for a code without a row. The read and written flags steer other code: LoadFile decodes a format
 * whose row says read, and Save keeps an ending whose row says written. A new row with read set
 * therefore needs a case in DecodeRaw, and one with written set a case in TPictureDoc::Encode, or
 * the load or save fails.
 */
#include "PictureFormats.h"

#include "PictureType.h"
#include "Translate.h"

#include <array>

namespace {

using namespace std::string_view_literals;

// The table's rows hold spans into these arrays, not copies, so the arrays must be static and
// outlive each use. The sv suffix makes the elements string_view, as the spans need; bare literals
// would be deduced as const char*.
constexpr std::array kBmpEndings{"bmp"sv, "dib"sv};
constexpr std::array kBmpMime{"image/bmp"sv, "image/x-bmp"sv, "image/x-ms-bmp"sv};
constexpr std::array kPngEndings{"png"sv};
constexpr std::array kPngMime{"image/png"sv};
constexpr std::array kJpegEndings{"jpg"sv, "jpeg"sv, "jpe"sv, "jfif"sv};
constexpr std::array kJpegMime{"image/jpeg"sv};
constexpr std::array kWebpEndings{"webp"sv};
constexpr std::array kWebpMime{"image/webp"sv};
constexpr std::array kHeicEndings{"heic"sv, "heif"sv, "hif"sv};
constexpr std::array kHeicMime{"image/heic"sv, "image/heif"sv};
constexpr std::array kAvifEndings{"avif"sv};
constexpr std::array kAvifMime{"image/avif"sv};
constexpr std::array kTiffEndings{"tif"sv, "tiff"sv};
constexpr std::array kTiffMime{"image/tiff"sv};
constexpr std::array kGifEndings{"gif"sv};
constexpr std::array kGifMime{"image/gif"sv};
constexpr std::array kJpeg2000Endings{"jp2"sv, "j2k"sv, "jpf"sv, "jpx"sv, "j2c"sv};
constexpr std::array kJpeg2000Mime{"image/jp2"sv, "image/jpx"sv};
constexpr std::array kJpegXlEndings{"jxl"sv};
constexpr std::array kJpegXlMime{"image/jxl"sv};
constexpr std::array kPsdEndings{"psd"sv};
constexpr std::array kPsdMime{"image/vnd.adobe.photoshop"sv};
constexpr std::array kIconEndings{"ico"sv, "cur"sv};
constexpr std::array kIconMime{"image/vnd.microsoft.icon"sv};
constexpr std::array kSvgEndings{"svg"sv};
constexpr std::array kSvgMime{"image/svg+xml"sv};
constexpr std::array kPdfEndings{"pdf"sv};
constexpr std::array kPdfMime{"application/pdf"sv};
constexpr std::array kPnmEndings{"pnm"sv, "ppm"sv, "pgm"sv, "pbm"sv, "pam"sv};
constexpr std::array kPnmMime{"image/x-portable-anymap"sv};
constexpr std::array kExrEndings{"exr"sv};
constexpr std::array kExrMime{"image/x-exr"sv};
constexpr std::array kXcfEndings{"xcf"sv};
constexpr std::array kXcfMime{"image/x-xcf"sv};
// Endings and MIME types are not paired by position: eight endings stand here beside three types.
constexpr std::array kRawEndings{"dng"sv, "cr2"sv, "cr3"sv, "nef"sv, "arw"sv, "raf"sv, "orf"sv, "rw2"sv};
constexpr std::array kRawMime{"image/x-adobe-dng"sv, "image/x-canon-cr2"sv, "image/x-nikon-nef"sv};

// The English kinds are marked for the catalogue where they are written.
constexpr TPictureFormat kFormats[] = {
    {kPictureBmp, "BMP", kBmpEndings, kBmpMime, true, true, N_("a BMP picture")},
    {kPicturePng, "PNG", kPngEndings, kPngMime, true, true, N_("a PNG picture")},
    {kPictureJpeg, "JPEG", kJpegEndings, kJpegMime, true, true, N_("a JPEG picture")},
    {kPictureWebp, "WebP", kWebpEndings, kWebpMime, true, true, N_("a WebP picture")},
    {kPictureHeic, "HEIC", kHeicEndings, kHeicMime, true, false, N_("a HEIC picture")},
    {kPictureAvif, "AVIF", kAvifEndings, kAvifMime, true, false, N_("an AVIF picture")},
    {kPictureTiff, "TIFF", kTiffEndings, kTiffMime, true, false, N_("a TIFF picture")},
    {kPictureGif, "GIF", kGifEndings, kGifMime, true, false, N_("a GIF picture")},
    {kPictureJpeg2000, "JPEG 2000", kJpeg2000Endings, kJpeg2000Mime, false, false, N_("a JPEG 2000 picture")},
    {kPictureJpegXl, "JPEG XL", kJpegXlEndings, kJpegXlMime, false, false, N_("a JPEG XL picture")},
    {kPicturePsd, "Photoshop", kPsdEndings, kPsdMime, false, false, N_("a Photoshop picture (PSD)")},
    {kPictureIcon, "Windows icon", kIconEndings, kIconMime, false, false, N_("a Windows icon (ICO)")},
    {kPictureSvg, "SVG", kSvgEndings, kSvgMime, false, false, N_("an SVG drawing")},
    {kPicturePdf, "PDF", kPdfEndings, kPdfMime, false, false, N_("a PDF document")},
    {kPicturePnm, "PNM", kPnmEndings, kPnmMime, false, false, N_("a PNM picture (PPM, PGM or PBM)")},
    {kPictureExr, "OpenEXR", kExrEndings, kExrMime, false, false, N_("an OpenEXR picture")},
    {kPictureXcf, "GIMP XCF", kXcfEndings, kXcfMime, false, false, N_("a GIMP picture (XCF)")},
    {kPictureCameraRaw, "camera raw", kRawEndings, kRawMime, false, false, N_("a camera raw picture")},
};

}  // namespace

std::span<const TPictureFormat> PictureFormats()
{
    // A view of static data, valid for the whole run; nothing to free.
    return kFormats;
}

const TPictureFormat* PictureFormatOf(int32_t type)
{
    // The first match wins, so a type code must have one row only; row order does not matter to
    // the lookup.
    for (const TPictureFormat& format : kFormats)
        if (format.type == type)
            return &format;
    return nullptr;
}

bool IsWrittenPictureType(int32_t type)
{
    const TPictureFormat* format = PictureFormatOf(type);
    // HEIC has a row but is not written, so it gives false just like a code without a row;
    // SavePathFor then adds ".bmp".
    return format && format->written;
}

std::string PictureKindText(int32_t type)
{
    const TPictureFormat* format = PictureFormatOf(type);
    // N_ only marks the text, so the table holds English and the translation is looked up here, at
    // each call.
    return Tr(format ? format->kind : "a file");
}
