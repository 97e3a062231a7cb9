/*
 * Parses an SVG held in memory, settles its size in pixels and rasterises it with librsvg onto a
 * cairo surface. Read keeps the parsed handle and the size, and both draw methods depend on them,
 * so a draw before a Read fails at the null handle check. Both go through DrawRows, which renders
 * the whole document once and then hands out the surface row by row. They differ only in what they
 * make of each ARGB word: one divides the alpha back out into colours, the other keeps the alpha
 * alone.
 */
#include "SvgRaster.h"

#include "imaging/Translate.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Owns one reference to the librsvg handle. Being defined here, it keeps librsvg's types out of
// the header, which is also why the destructor of TSvgDocument has to stand in this file.
struct TSvgDocument::THandle {
    RsvgHandle* handle = nullptr;
    ~THandle()
    {
        if (handle)
            g_object_unref(handle);
    }
};

namespace {

// Sides of a drawing above this many pixels are refused (the caller picks
// the scale; this only guards the surface's size).
constexpr int32_t kMaxDrawSide = 16384;

// An image surface with the document drawn on it, or none.
class TDrawn {
public:
    TDrawn(RsvgHandle* handle, double docW, double docH, double scale, double offsetX, double offsetY,
           int32_t width, int32_t height)
    {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // On failure cairo returns an error surface, not null, so the destructor can destroy it in
        // either case; ok_ simply stays false.
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
            return;
        cairo_t* cr = cairo_create(surface_);
        // Cairo applies the later call to a point first, so a point is scaled and then moved: with
        // scale 2 and offset 10, point 5 lands on 20. In the other order the offset would be
        // scaled too.
        cairo_translate(cr, offsetX, offsetY);
        cairo_scale(cr, scale, scale);
        const RsvgRectangle viewport{0.0, 0.0, docW, docH};
        GError* error = nullptr;
        ok_ = rsvg_handle_render_document(handle, cr, &viewport, &error) && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        if (error)
            g_error_free(error);
        cairo_destroy(cr);
        // Cairo wants a flush before the pixels are read directly, as row() does.
        cairo_surface_flush(surface_);
    }
    ~TDrawn() { cairo_surface_destroy(surface_); }
    TDrawn(const TDrawn&) = delete;
    TDrawn& operator=(const TDrawn&) = delete;

    bool ok() const { return ok_; }
    // Premultiplied native-endian ARGB words, rows top-down.
    const uint32_t* row(int32_t y) const
    {
        // The stride is in bytes and may be more than 4 × width, so the row is found in bytes
        // before the cast to words.
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                 size_t(y) * size_t(cairo_image_surface_get_stride(surface_)));
    }

private:
    cairo_surface_t* surface_ = nullptr;
    bool ok_ = false;
};

bool SizeAllowed(int32_t width, int32_t height)
{
    return width >= 1 && height >= 1 && width <= kMaxDrawSide && height <= kMaxDrawSide;
}

TStatus CannotDraw()
{
    return TStatus::Failure("cannot draw the SVG file", Tr("the SVG file cannot be drawn."));
}

// Draws the document and hands each row of the drawing (premultiplied ARGB
// words, top row first) to `takeRow`.
template <typename TTakeRow>
TStatus DrawRows(RsvgHandle* handle, double docW, double docH, double scale, double offsetX, double offsetY,
                 int32_t width, int32_t height, TTakeRow takeRow)
{
    if (!handle || !SizeAllowed(width, height))
        return CannotDraw();
    const TDrawn drawn(handle, docW, docH, scale, offsetX, offsetY, width, height);
    if (!drawn.ok())
        return CannotDraw();
    for (int32_t y = 0; y < height; ++y)
        takeRow(y, drawn.row(y));
    return TStatus::Success();
}

}  // namespace

bool LooksLikeSvg(const uint8_t* data, size_t size)
{
    // The two magic bytes of gzip. The content is not unpacked here, so any gzipped file passes
    // and Read has to decide.
    if (size >= 2 && data[0] == 0x1f && data[1] == 0x8b)
        return true;
    size_t i = 0;
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
        i = 3;
    while (i < size && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    if (i >= size || data[i] != '<')
        return false;
    // Counted from the start of the file, not from i. An XML declaration, comments or a doctype
    // may stand before the tag as long as it ends within these 4096 bytes.
    const size_t look = std::min(size, size_t(4096));
    for (size_t k = i; k + 4 <= look; ++k)
        if (std::memcmp(data + k, "<svg", 4) == 0)
            return true;
    return false;
}

TSvgDocument::TSvgDocument() : handle_(std::make_unique<THandle>()) {}
TSvgDocument::~TSvgDocument() = default;

TStatus TSvgDocument::Read(const uint8_t* data, size_t size)
{
    if (size > kMaxSvgFileBytes)
        return TStatus::Failure(TFault::kTooLarge, "SVG file too large", Tr("the SVG file is too large."));
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(data, size, &error);
    if (!handle) {
        // Copied into a string first, because g_error_free releases the message.
        const std::string why = error && error->message ? error->message : "unreadable";
        if (error)
            g_error_free(error);
        return TStatus::Failure(TFault::kBadContent, "not an SVG file: " + why,
                                Format(Tr("the file is not an SVG drawing that can be read (%s)."), why.c_str()));
    }
    // A later Read replaces the document. A parse failure has already returned above, so it leaves
    // the earlier handle in place.
    if (handle_->handle)
        g_object_unref(handle_->handle);
    handle_->handle = handle;
    // Set before the size is asked for, since lengths in inches or millimetres become pixels
    // through it: 1in gives 96.
    rsvg_handle_set_dpi(handle, 96.0);
    double w = 0.0, h = 0.0;
    // This fails when width or height is a percentage or not given. A view box of "0 0 24 12" then
    // makes the size 24 by 12.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        gboolean hasW = false, hasH = false, hasBox = false;
        RsvgLength lw{}, lh{};
        RsvgRectangle box{};
        rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
        if (hasBox) {
            w = box.width;
            h = box.height;
        }
    }
    // Written as a negated "all good" test so that NaN, which fails every comparison, is refused
    // along with zero and negative sizes.
    if (!(w > 0.0 && h > 0.0 && std::isfinite(w) && std::isfinite(h)))
        return TStatus::Failure(TFault::kBadSize, "SVG file without a size",
                                Tr("the SVG file gives no size: add a width and height or a view box."));
    width_ = w;
    height_ = h;
    return TStatus::Success();
}


TStatus TSvgDocument::DrawPicture(double scale, double offsetX, double offsetY, int32_t width, int32_t height,
                                  TPixelBlock& picture) const
{
    if (!SizeAllowed(width, height) || !picture.allocate(width, height))
        return CannotDraw();
    return DrawRows(handle_->handle, width_, height_, scale, offsetX, offsetY, width, height,
                    [&](int32_t y, const uint32_t* from) {
                        // The surface has its top row first and the picture its bottom row first,
                        // so row 0 goes to height - 1.
                        TBgra32* to = picture.row(height - 1 - y);
                        for (int32_t x = 0; x < width; ++x) {
                            const uint32_t argb = from[x];
                            const uint32_t a = argb >> 24;
                            auto plain = [a](uint32_t c) {
                                // Undoes the premultiplication, with a / 2 added to round to
                                // nearest: c = 64 at a = 128 gives (16320 + 64) / 128 = 128. Alpha
                                // 0 carries no colour and would divide by zero; the cap keeps the
                                // result within a byte.
                                return uint8_t(a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a));
                            };
                            to[x] = {plain(argb & 0xff), plain((argb >> 8) & 0xff), plain((argb >> 16) & 0xff),
                                     uint8_t(a)};
                        }
                    });
}

TStatus TSvgDocument::DrawCoverage(double scale, double offsetX, double offsetY, int32_t width, int32_t height,
                                   TField& coverage) const
{
    coverage = TField(width, height);
    return DrawRows(handle_->handle, width_, height_, scale, offsetX, offsetY, width, height,
                    [&](int32_t y, const uint32_t* from) {
                        for (int32_t x = 0; x < width; ++x)
                            coverage.at(x, y) = float(from[x] >> 24) / 255.0f;
                    });
}
