// The picture document of the deformation studio: a picture as loaded, its
// deformation result, reduced copies for display and the result composed
// over the background colour for saving.
//
// Rules for every block here (TPixelBlock): TBgra32 pixels, row 0 at the
// bottom, no row padding, owned by the document. `source` and `result`
// always hold exactly width × height pixels when present; a preview carries
// its own size. Nothing throws; failures come back as false or as a
// TStatus whose `message` is the text to show (empty when the product
// shows nothing) and whose `detail` says what went wrong.
//
// Constructing a document resets the process-wide background colour
// (BackgroundColour.h) to opaque white.
#pragma once

#include "PixelBlock.h"
#include "SaveOptions.h"
#include "Status.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TPictureDoc {
public:
    // `which` of MakePreview.
    static constexpr int32_t kPreviewResult = 0;
    static constexpr int32_t kPreviewSource = 1;

    // `bmpOption`: how Save writes a BMP.
    static constexpr int32_t kBmp24 = 0;          // composed, 24 bits
    static constexpr int32_t kBmp32 = 1;          // composed, 32 bits, fourth byte not meaningful
    static constexpr int32_t kBmp32Alpha = 2;     // result as it is, alpha kept

    TPictureDoc();
    TPictureDoc(const TPictureDoc&) = delete;
    TPictureDoc& operator=(const TPictureDoc&) = delete;

    // Loads a picture of any format read (PictureFormats.h: BMP of every
    // kind, PNG, JPEG, WebP, HEIC, AVIF, TIFF, GIF), within the budget of
    // PictureBudget.h, chosen by the file's first bytes
    // (PictureTypeOfContent), whatever its name. Pictures are turned upright
    // by their orientation and brought to sRGB from an embedded colour
    // profile (PictureCodec.h). `path` and `type` (by the name:
    // PictureTypeOf, which decides saving) are recorded even when the load
    // fails. On success the derived blocks are released, `loaded` is 1 and
    // `name` becomes the file name without folder and extension (a name
    // without a dot leaves it as it was).
    // Every failure after the file was read carries a message to show
    // (PictureLoadMessage: a format that is not read is named, a picture
    // over the budget says so), and every failure a `detail`; neither names
    // the path, which the caller shows once. A BMP refused from its headers
    // keeps the old source; any other failure after the file was read
    // leaves none (width, height and the result then stay as they were).
    TStatus LoadFile(const std::filesystem::path& path);

    // Decodes a PNG (type 2) or JPEG (type 3) from memory into the source;
    // bytes that are plainly a picture of another format read are decoded
    // as what they are. Records neither path, type nor name, and keeps the derived blocks.
    TStatus LoadMemory(const uint8_t* data, size_t length, int32_t type);

    // Makes this document's source a reduced copy of `from`'s with the same
    // proportions: a longer side above 100 becomes 100 and the other side
    // follows (rounded down, at least 1); smaller pictures are copied at
    // their size. A result of another size is
    // released. False, changing nothing, when `from` has no source or memory
    // runs out.
    bool MakeWorkingCopy(const TPictureDoc& from);

    // Makes sure the result holds exactly w × h pixels. An existing result
    // of that size is kept with its pixels; otherwise a new one (contents
    // undefined) replaces it and width and height become w and h. False when
    // a side is below 1, the size is beyond the budget of PictureBudget.h, a
    // source of another size is present (the result always matches the
    // source), or memory runs out.
    bool AllocResult(int32_t w, int32_t h);

    // Zooms the source (which = 1) or the result (which = 0) into its
    // preview of w × h pixels. False when w or h exceeds the document's
    // width or height (previews never enlarge) or the picture is missing;
    // a side below 1 releases that preview and gives false.
    bool MakePreview(int32_t w, int32_t h, int32_t which);

    // Releases every block; loaded, width and height become 0.
    void FreeAll();
    // Releases the result, both previews and the composed block.
    void FreeDerived();

    // The result blended over the background colour (Blend.h) into
    // `composed`. False when there is no result or no memory.
    bool Compose();

    // Writes the result to `path` by its ending (PictureTypeOf): BMP by
    // `bmpOption`, PNG with alpha at the options' compression level, JPEG
    // composed at the options' quality, WebP with alpha, lossy at that
    // quality or lossless. A path with any other ending (a format not
    // written included: ".gif") gets ".bmp" appended (SavePathFor). The file appears whole or not at all; an existing file
    // is kept when the save fails. Failures carry a message to show:
    // NoResultMessage() without a result, SaveFailedMessage otherwise (options
    // out of range included).
    TStatus Save(const std::filesystem::path& path, const TSaveOptions& options = {});

    // The file Save writes for `path`.
    static std::filesystem::path SavePathFor(const std::filesystem::path& path);

    int32_t loaded = 0;
    TPixelBlock source;
    int32_t width = 0;
    int32_t height = 0;
    TPixelBlock result;
    int32_t type = 0;       // picture type code of the last path given to LoadFile
    int32_t bitDepth = 0;   // 24 or 32: bits per pixel of the file the source came from
    std::string name;       // file name of the source without folder and extension
    std::filesystem::path path;  // the last path given to LoadFile
    TPixelBlock sourcePreview;
    TPixelBlock resultPreview;
    TPixelBlock composed;
    int32_t bmpOption = kBmp24;

private:
    TStatus LoadBmp(const std::vector<uint8_t>& bytes);
    TStatus LoadDecoded(int32_t codec, const uint8_t* data, size_t length);
    void TakeSource(TPixelBlock&& pixels, int32_t depth);
    void TakeName(const std::filesystem::path& file);
    TStatus WriteBmp(const std::filesystem::path& target) const;
    TStatus Encode(int32_t format, const TSaveOptions& options, std::vector<uint8_t>& bytes) const;
};
