/*
 * Decodes the primary image of a HEIF file in memory into bottom-up BGRA rows. The sides are
 * checked against the budget before decoding and again on the decoded image, because the file's
 * rotation can change them. libheif reads the input without copying it, so `data` must stay valid
 * throughout the call; the THeif holders release the libheif objects in reverse order of creation,
 * the context last. The colour profile is stored beside the pixels, not applied, and the caller's
 * picture is replaced only at the end.
 */
#include "HeifCodec.h"

#include "ColourProfile.h"
#include "PictureBudget.h"
#include "Premultiplied.h"

#include <libheif/heif.h>

#include <memory>
#include <new>
#include <string>

namespace {

// The overload is picked by pointer type, so one deleter serves each kind of libheif object used
// here.
struct THeifFree {
    void operator()(heif_context* p) const { heif_context_free(p); }
    void operator()(heif_image_handle* p) const { heif_image_handle_release(p); }
    void operator()(heif_image* p) const { heif_image_release(p); }
    void operator()(heif_decoding_options* p) const { heif_decoding_options_free(p); }
    void operator()(heif_color_profile_nclx* p) const { heif_nclx_color_profile_free(p); }
};
template <typename T>
using THeif = std::unique_ptr<T, THeifFree>;

// Separates lack of memory and bad input from other errors, so callers can tell them apart by the
// fault.
TStatus HeifFailure(const heif_error& error)
{
    const TFault fault = error.code == heif_error_Memory_allocation_error ? TFault::kNoMemory
                         : error.code == heif_error_Invalid_input     ? TFault::kBadContent
                                                                      : TFault::kFailed;
    return TStatus::Failure(fault, std::string("HEIF: ") + (error.message ? error.message : "unknown error"));
}

// Prefers an embedded ICC profile and otherwise builds one from stated primaries. None of its
// failures is reported: `profile` just stays empty and the picture loads without it.
void KeepProfile(const heif_image_handle* handle, std::vector<uint8_t>& profile)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        try {
            profile.resize(heif_image_handle_get_raw_color_profile_size(handle));
        } catch (const std::bad_alloc&) {
            profile.clear();  // the picture loads without it
            return;
        }
        // Clearing matters because the buffer was already sized: after a failed read its contents
        // would pass for a profile.
        if (profile.empty() || heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok)
            profile.clear();
        // Stated primaries are not tried once an ICC profile is present, even if it could not be
        // read.
        return;
    }
    heif_color_profile_nclx* stated = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &stated).code != heif_error_Ok || !stated)
        return;
    const THeif<heif_color_profile_nclx> nclx(stated);
    if (nclx->color_primaries == heif_color_primaries_ITU_R_BT_709_5 ||
        nclx->color_primaries == heif_color_primaries_unspecified)
        return;  // sRGB's own primaries
    // The order must follow the fields of TChromaticities: red, green, blue, white, x before y.
    // Only the primaries and white point are taken from the file; its stated transfer curve is not
    // consulted.
    profile = RgbProfileFor({nclx->color_primary_red_x, nclx->color_primary_red_y, nclx->color_primary_green_x,
                             nclx->color_primary_green_y, nclx->color_primary_blue_x, nclx->color_primary_blue_y,
                             nclx->color_primary_white_x, nclx->color_primary_white_y});
}

}  // namespace

TStatus DecodeHeif(const uint8_t* data, size_t size, TDecodedPicture& picture)
{
    if (!data || size == 0)
        return TStatus::Failure("HEIF: no data");
    const THeif<heif_context> context(heif_context_alloc());
    if (!context)
        return TStatus::Failure(TFault::kNoMemory, "HEIF: cannot start the decoder");
    // Set before the file is read, so that the limit already holds during parsing.
    heif_context_set_maximum_image_size_limit(context.get(), static_cast<int>(kMaxPictureSide));
    heif_error error = heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr);
    if (error.code != heif_error_Ok)
        return HeifFailure(error);
    heif_image_handle* primary = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &primary);
    if (error.code != heif_error_Ok)
        return HeifFailure(error);
    const THeif<heif_image_handle> handle(primary);
    const int width = heif_image_handle_get_width(handle.get());
    const int height = heif_image_handle_get_height(handle.get());
    if (width < 1 || height < 1)
        return TStatus::Failure(TFault::kBadContent, "HEIF: the picture has no size");
    if (!FitsPictureBudget(uint64_t(width), uint64_t(height)))
        return PictureTooLarge(uint64_t(width), uint64_t(height));

    const THeif<heif_decoding_options> options(heif_decoding_options_alloc());
    if (!options)
        return TStatus::Failure(TFault::kNoMemory, "HEIF: cannot start the decoder");
    // The copying loop below reads one byte per channel, so deeper pictures must be reduced to 8
    // bits.
    options->convert_hdr_to_8bit = 1;
    heif_image* decodedImage = nullptr;
    error = heif_decode_image(handle.get(), &decodedImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA,
                              options.get());
    if (error.code != heif_error_Ok)
        return HeifFailure(error);
    const THeif<heif_image> image(decodedImage);
    // The distance in bytes between rows, which can be more than shownWidth * 4 when libheif pads
    // them.
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    // Sides after the file's rotation, which may swap them.
    const int shownWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int shownHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
    // A stride shorter than a row would make the loop read beyond the row's own bytes.
    if (!plane || shownWidth < 1 || shownHeight < 1 || stride < shownWidth * 4 ||
        !FitsPictureBudget(uint64_t(shownWidth), uint64_t(shownHeight)))
        return TStatus::Failure("HEIF: the decoder gave no usable picture");

    TDecodedPicture decoded;
    if (!decoded.pixels.allocate(shownWidth, shownHeight))
        return TStatus::Failure(TFault::kNoMemory, "HEIF: not enough memory for the picture");
    for (int y = 0; y < shownHeight; ++y) {
        const uint8_t* in = plane + static_cast<size_t>(y) * static_cast<size_t>(stride);
        // libheif's first row is the top one: of 3 rows, row 0 goes to raster row 2.
        TBgra32* out = decoded.pixels.row(shownHeight - 1 - y);
        // Swaps red and blue, since the source order is R, G, B, A.
        for (int x = 0; x < shownWidth; ++x, in += 4)
            out[x] = TBgra32{in[2], in[1], in[0], in[3]};
    }
    decoded.hasAlpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    // Premultiplied colours are already scaled by alpha: red 128 at alpha 128 stands for full red.
    // They are divided back here so the raster holds plain colours.
    if (decoded.hasAlpha && heif_image_handle_is_premultiplied_alpha(handle.get()))
        Unpremultiply(decoded.pixels);
    KeepProfile(handle.get(), decoded.iccProfile);
    picture = std::move(decoded);
    return TStatus::Success();
}
