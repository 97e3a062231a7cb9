// PNG and JPEG files made with libpng and libjpeg themselves, so the codec
// tests see what other programs write. Only for tests: a library error here
// ends the test program.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>

// Raw PNG rows, top row first, packed as the PNG format stores them.
struct TPngFixture {
    int width = 0;
    int height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;        // tRNS for palette pictures
    std::optional<png_color_16> transparent;   // tRNS for grey and RGB pictures
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_byte> exif;  // eXIf chunk, TIFF bytes
    std::vector<png_byte> icc;   // iCCP chunk, the profile
    // Text chunks: keyword and text; zTXt unless `internationalText` (iTXt).
    std::vector<std::pair<std::string, std::string>> texts;
    bool internationalText = false;
};

inline void AppendPngBytes(png_structp png, png_bytep bytes, size_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + count);
}

inline std::vector<uint8_t> WritePngFixture(const TPngFixture& f)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
        std::abort();
    png_set_write_fn(png, &out, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, f.width, f.height, f.bitDepth, f.colourType,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!f.palette.empty())
        png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
    if (!f.paletteAlpha.empty())
        png_set_tRNS(png, info, f.paletteAlpha.data(), static_cast<int>(f.paletteAlpha.size()), nullptr);
    if (f.transparent) {
        png_color_16 colour = *f.transparent;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (!f.exif.empty())
        png_set_eXIf_1(png, info, static_cast<png_uint_32>(f.exif.size()), const_cast<png_bytep>(f.exif.data()));
    if (!f.icc.empty())
        png_set_iCCP(png, info, "test", PNG_COMPRESSION_TYPE_BASE, f.icc.data(), static_cast<png_uint_32>(f.icc.size()));
    std::vector<png_text> texts(f.texts.size());
    for (size_t i = 0; i < f.texts.size(); ++i) {
        texts[i].compression = f.internationalText ? PNG_ITXT_COMPRESSION_NONE : PNG_TEXT_COMPRESSION_zTXt;
        texts[i].key = const_cast<char*>(f.texts[i].first.c_str());
        texts[i].text = const_cast<char*>(f.texts[i].second.c_str());
    }
    if (!texts.empty())
        png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const auto& row : f.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A JPEG from raw samples, top row first, `components` bytes per pixel in
// `input` colour space, stored as `stored` (e.g. JCS_YCCK for CMYK input),
// in one scan or progressive.
inline std::vector<uint8_t> WriteJpegFixture(int width, int height, int components, J_COLOR_SPACE input,
                                             J_COLOR_SPACE stored, const std::vector<uint8_t>& samples,
                                             bool progressive = false)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = input;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, stored);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + cinfo.next_scanline * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// The JPEG with one more marker (e.g. JPEG_APP0 + 1) right after its SOI.
inline std::vector<uint8_t> WithJpegMarker(const std::vector<uint8_t>& jpeg, int marker,
                                           const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
    const size_t length = payload.size() + 2;
    out.insert(out.end(), {0xFF, static_cast<uint8_t>(marker), static_cast<uint8_t>(length >> 8),
                           static_cast<uint8_t>(length & 0xFF)});
    out.insert(out.end(), payload.begin(), payload.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// EXIF TIFF bytes holding one tag, the orientation, in either byte order.
inline std::vector<uint8_t> ExifWithOrientation(uint16_t orientation, bool bigEndian)
{
    const uint8_t v = static_cast<uint8_t>(orientation);
    if (bigEndian)
        return {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, v, 0, 0, 0, 0, 0, 0};
    return {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, v, 0, 0, 0, 0, 0, 0, 0};
}

// The APP1 payload for EXIF TIFF bytes.
inline std::vector<uint8_t> ExifApp1(const std::vector<uint8_t>& tiff)
{
    std::vector<uint8_t> payload = {'E', 'x', 'i', 'f', 0, 0};
    payload.insert(payload.end(), tiff.begin(), tiff.end());
    return payload;
}

// The APP2 payload for an ICC profile that fits one marker.
inline std::vector<uint8_t> IccApp2(const std::vector<uint8_t>& profile)
{
    static const char kTag[] = "ICC_PROFILE";
    std::vector<uint8_t> payload(kTag, kTag + sizeof kTag);  // with its zero
    payload.push_back(1);  // piece 1
    payload.push_back(1);  // of 1
    payload.insert(payload.end(), profile.begin(), profile.end());
    return payload;
}
