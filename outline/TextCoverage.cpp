/*
 * Turns a short text into a coverage grid in two passes over its glyphs. The first pass lays the
 * glyphs along a pen line at a fixed read size and gathers the box round them all; the scale and
 * the grid's size follow from that box. The second loads each glyph again, moves and scales its
 * outline into the grid and lets FreeType call PaintSpans for the covered runs. Decoding the text
 * and finding the font come first, and any failure there returns before a glyph is loaded.
 */
#include "TextCoverage.h"

#include "imaging/Translate.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <strings.h>
#include <vector>

namespace {

// Outlines are read at this size in pixels, then scaled.
constexpr int kReadSize = 1000;
// Texts longer than this are refused: a shape is one piece.
constexpr size_t kMaxCharacters = 64;

// Owns the FreeType library and one face. The face is released before the library, as the library
// would take its faces down with it, and the library only if its start succeeded.
class TFreeType {
public:
    TFreeType() { ok_ = FT_Init_FreeType(&library_) == 0; }
    ~TFreeType()
    {
        if (face_)
            FT_Done_Face(face_);
        if (ok_)
            FT_Done_FreeType(library_);
    }
    TFreeType(const TFreeType&) = delete;
    TFreeType& operator=(const TFreeType&) = delete;

    // Call it once per object, as there is one face to release. Fonts with bitmaps only are
    // refused, since their glyphs have no outline to scale. The width of 0 means "same as the
    // height".
    bool open(const std::string& file, int index)
    {
        return ok_ && FT_New_Face(library_, file.c_str(), index, &face_) == 0 && FT_IS_SCALABLE(face_) &&
               FT_Set_Pixel_Sizes(face_, 0, kReadSize) == 0;
    }
    FT_Face face() const { return face_; }
    FT_Library library() const { return library_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    bool ok_ = false;
};

// Appends the code points of the text to `out`. The top bits of the first byte tell how many bytes
// follow: for C3 A9, C3 >> 5 is 6, so one follows, and (3 << 6) | 0x29 gives 0xE9.
bool DecodeUtf8(const std::string& text, std::vector<char32_t>& out)
{
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The second test catches a sequence cut off by the end of the text before its bytes are
        // read.
        if (extra < 0 || i + size_t(extra) >= text.size())
            return false;
        // Keeps the payload bits of the first byte: the mask is 0x1f, 0x0f or 0x07 for one, two or
        // three following bytes.
        char32_t code = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3f);
        }
        // Surrogate halves and values past the last code point are not characters, even when their
        // bytes are well formed.
        if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        out.push_back(code);
        i += size_t(extra) + 1;
    }
    return true;
}

// The font file and face index for a file path or a fontconfig name.
TStatus FindFont(const std::string& font, std::string& file, int& index)
{
    // With an error code the file test does not throw. An existing file wins over an installed
    // font of the same name.
    std::error_code error;
    if (!font.empty() && std::filesystem::is_regular_file(font, error)) {
        file = font;
        index = 0;
        return TStatus::Success();
    }
    const std::string name = font.empty() ? kDefaultFont : font;
    // A configuration of our own, released here: the process-wide one would
    // stay for the life of the process.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    FcPattern* pattern = config ? FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())) : nullptr;
    TStatus missing = TStatus::Failure(
        TFault::kMissing, "font not found: " + name,
        Format(Tr("no installed font is called \"%s\". Give a font file, or the name of an installed font "
                  "(fc-list lists them)."),
               name.c_str()));
    if (!pattern)
        return missing;
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and the defaults after.
    FcConfigSubstitute(config.get(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config.get(), pattern, &result);
    // Fontconfig always offers some font; it must be of the family asked for.
    FcChar8* wanted = nullptr;
    // Read after the substitutions, so the family a rule has put first is the one that counts. A
    // pattern without a family accepts whatever font is matched.
    bool sameFamily = FcPatternGetString(pattern, FC_FAMILY, 0, &wanted) != FcResultMatch;
    FcChar8* found = nullptr;
    // A font can list several family names, for instance one per language, so each is compared
    // until one fits, ignoring case.
    for (int i = 0; match && !sameFamily && FcPatternGetString(match, FC_FAMILY, i, &found) == FcResultMatch; ++i)
        sameFamily = strcasecmp(reinterpret_cast<const char*>(found), reinterpret_cast<const char*>(wanted)) == 0;
    FcChar8* path = nullptr;
    int faceIndex = 0;
    const bool ok = match && sameFamily && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    // The path belongs to the match, so it is copied before the match is destroyed. The index
    // picks a face in a file that holds several.
    if (ok) {
        file = reinterpret_cast<const char*>(path);
        index = FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) == FcResultMatch ? faceIndex : 0;
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return ok ? TStatus::Success() : missing;
}

// The reverse of DecodeUtf8, for naming a character in a message: 0x20AC becomes E2 82 AC.
std::string CharacterText(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xc0 | (c >> 6));
        s += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        s += char(0xe0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3f));
        s += char(0x80 | (c & 0x3f));
    } else {
        s += char(0xf0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3f));
        s += char(0x80 | ((c >> 6) & 0x3f));
        s += char(0x80 | (c & 0x3f));
    }
    return s;
}

// What the second pass needs of a glyph. Each load overwrites the face's single glyph slot, so the
// index is kept and the outline read again.
struct TPlacedGlyph {
    FT_UInt index = 0;
    FT_Pos penX = 0;  // 26.6 at the read size
};

struct TSpanTarget {
    TField* coverage;
};

// FreeType calls this for a scanline of one glyph with its covered runs. In a field 10 rows high,
// y = 0 is row 9.
void PaintSpans(int y, int count, const FT_Span* spans, void* user)
{
    TField& field = *static_cast<TSpanTarget*>(user)->coverage;
    const int32_t row = field.height() - 1 - y;  // FreeType's y runs up
    if (row < 0 || row >= field.height())
        return;
    for (int i = 0; i < count; ++i) {
        const float value = float(spans[i].coverage) / 255.0f;
        // Taking the larger value joins overlapping letters without going above 1, where a sum
        // would. The end x + len is not included.
        for (int32_t x = std::max(0, int32_t(spans[i].x)); x < std::min(field.width(), spans[i].x + spans[i].len); ++x)
            field.at(x, row) = std::max(field.at(x, row), value);
    }
}

}  // namespace

TStatus DrawTextCoverage(const std::string& text, const std::string& font, int32_t span, int32_t margin,
                         TTextCoverage& out)
{
    std::vector<char32_t> characters;
    if (!DecodeUtf8(text, characters))
        return TStatus::Failure(TFault::kBadContent, "text is not UTF-8", Tr("the text is not valid UTF-8."));
    if (characters.size() > kMaxCharacters)
        return TStatus::Failure(TFault::kTooLarge, "text too long",
                                Format(Tr("the text is too long: give at most %d characters."), int(kMaxCharacters)));
    int index = 0;
    if (TStatus found = FindFont(font, out.fontFile, index); !found)
        return found;
    TFreeType freetype;
    if (!freetype.open(out.fontFile, index))
        return TStatus::Failure(TFault::kBadContent, "cannot read font " + out.fontFile,
                                Format(Tr("the font %s cannot be read."), out.fontFile.c_str()));
    const FT_Face face = freetype.face();
    // Without hinting the outline keeps its proportions when scaled later; without bitmaps the
    // face cannot answer with an embedded bitmap in place of an outline.
    const FT_Int32 load = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    std::vector<TPlacedGlyph> glyphs;
    FT_BBox box{0, 0, 0, 0};
    bool any = false;
    FT_Pos pen = 0;
    FT_UInt previous = 0;
    for (char32_t c : characters) {
        const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(c));
        // Glyph 0 is the font's "missing character" sign, which must not be drawn as part of the
        // shape.
        if (glyph == 0)
            return TStatus::Failure(TFault::kBadContent, "font lacks a character",
                                    Format(Tr("the font %s has no \"%s\": choose another font."),
                                           face->family_name ? face->family_name : out.fontFile.c_str(),
                                           CharacterText(c).c_str()));
        // There is no pair before the first character. The kerning is asked for in font units and
        // scaled here to 26.6, which avoids rounding to whole pixels.
        if (previous && FT_HAS_KERNING(face)) {
            FT_Vector kerning{0, 0};
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &kerning) == 0)
                pen += FT_MulFix(kerning.x, face->size->metrics.x_scale);
        }
        if (FT_Load_Glyph(face, glyph, load) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return TStatus::Failure(TFault::kBadContent, "unreadable glyph",
                                    Format(Tr("the font %s cannot draw \"%s\"."), out.fontFile.c_str(),
                                           CharacterText(c).c_str()));
        // A space has no points: it moves the pen but does not widen the box.
        if (face->glyph->outline.n_points > 0) {
            FT_BBox g;
            // The control box also takes in the curve's control points, so it may be larger than
            // the ink but does not cut it.
            FT_Outline_Get_CBox(&face->glyph->outline, &g);
            g.xMin += pen;
            g.xMax += pen;
            box = any ? FT_BBox{std::min(box.xMin, g.xMin), std::min(box.yMin, g.yMin), std::max(box.xMax, g.xMax),
                                std::max(box.yMax, g.yMax)}
                      : g;
            any = true;
        }
        glyphs.push_back({glyph, pen});
        pen += face->glyph->advance.x;
        previous = glyph;
    }
    // Also where an empty text ends up, as it decodes without error to no characters.
    if (!any)
        return TStatus::Failure(TFault::kBadContent, "nothing to draw",
                                Tr("the text draws nothing: give a letter, digit, sign or short word."));
    // Outline coordinates are in 64ths of a pixel before and after scaling.
    const double boxW = double(box.xMax - box.xMin) / 64.0;
    const double boxH = double(box.yMax - box.yMin) / 64.0;
    // A box of 500 by 700 with span 560 gives scale 0.8, and with margin 20 a grid of 440 by 600.
    const double scale = double(span) / std::max(boxW, boxH);
    const int32_t width = int32_t(std::ceil(boxW * scale)) + 2 * margin;
    const int32_t height = int32_t(std::ceil(boxH * scale)) + 2 * margin;
    out.coverage = TField(width, height);
    // FreeType matrices are 16.16 fixed point: 0.8 becomes 52429.
    const FT_Fixed fixedScale = FT_Fixed(std::lround(scale * 65536.0));
    const FT_Matrix matrix{fixedScale, 0, 0, fixedScale};
    TSpanTarget target{&out.coverage};
    for (const TPlacedGlyph& placed : glyphs) {
        if (FT_Load_Glyph(face, placed.index, load) != 0)
            continue;
        FT_Outline& outline = face->glyph->outline;
        if (outline.n_points == 0)
            continue;
        // The box's corner goes to the origin before the scaling and the margin is added after it;
        // otherwise the margin would be scaled too.
        FT_Outline_Translate(&outline, placed.penX - box.xMin, -box.yMin);
        FT_Outline_Transform(&outline, &matrix);
        FT_Outline_Translate(&outline, margin * 64, margin * 64);
        FT_Raster_Params params{};
        params.source = &outline;
        // Direct mode sends the runs to PaintSpans instead of a bitmap, which works only with
        // antialiasing on. The clip flag makes clip_box count, and that box is in whole pixels.
        params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
        params.gray_spans = PaintSpans;
        params.user = &target;
        params.clip_box = {0, 0, width, height};
        FT_Outline_Render(freetype.library(), &outline, &params);
    }
    return TStatus::Success();
}
