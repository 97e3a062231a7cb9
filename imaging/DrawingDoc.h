// The drawing document of the outline tool: one 600 by 600 BMP drawing and
// five zoomed copies of it.
//
// Pixels follow Pixels32.h: TBgra32, row 0 at the bottom, no row padding.
// The document owns every block; `current` points at one of `zoomed`.
#pragma once

#include "Status.h"
#include "PixelBlock.h"

#include <array>
#include <cstdint>
#include <filesystem>

class TDrawingDoc {
public:
    static constexpr int32_t kSide = 600;
    static constexpr size_t kZoomCount = 5;

    TDrawingDoc() = default;
    TDrawingDoc(const TDrawingDoc&) = delete;
    TDrawingDoc& operator=(const TDrawingDoc&) = delete;

    // Loads a 600 by 600 BMP of 24 or 32 bits and makes the zoomed copies
    // (600, 720, 900, 1200 and 1800 pixels a side); `current` becomes the
    // factor 1.0 copy and `zoomIndex` 0.
    // Fails silently (empty message) for an empty or missing path, a path not
    // ending in "bmp", or a file that cannot be opened. Any other failure
    // carries DrawingLoadMessage(path) as its message. Details never name
    // the path: the caller shows it once. Every failure leaves the document
    // without pixels and copies.
    TStatus LoadDrawing(const std::filesystem::path& path);

    // Releases the drawing and every zoomed copy.
    void Release();

    TPixelBlock pixels;  // the drawing, 600 × 600 after a load
    int32_t width = 0;
    int32_t height = 0;
    int32_t type = 0;      // picture type code of the loaded file (PictureType.h)
    int32_t bitDepth = 4;  // 24 or 32 after a load
    std::array<TPixelBlock, kZoomCount> zoomed;
    const TPixelBlock* current = nullptr;
    int32_t zoomIndex = 0;
    std::array<float, kZoomCount> factors = {1.0f, 1.2f, 1.5f, 2.0f, 3.0f};

private:
    bool MakeZoomedCopies();
};
