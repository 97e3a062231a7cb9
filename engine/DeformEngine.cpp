/*
 * Keeps the engine's state around a mapping: which shape is current, its assist polylines, the
 * bound rasters and the thumbnail canvas. SelectShape loads what the spoke sets are later built
 * from, and Prepare binds the rasters and lays down the background that unmapped pixels keep.
 * Thumbnails use only the shapes' outlines and holes, so they need a canvas but no selection.
 */
#include "DeformEngine.h"

#include <cstddef>
#include <filesystem>
#include <new>

#include "shapefiles/AssistReader.h"
#include "FloatToInt.h"

void TDeformEngine::Init()
{
    Release();
    width = 0;
    height = 0;
    bytesPerPixel = 0;
    output = nullptr;
    source = nullptr;
    // With no shape current, SelectShape reads even index 0 instead of taking it for already
    // loaded.
    selected = -1;
    backgroundColour = 0x00FFFFFF;
    angle = 0;
    horizontal = 0;
    lastLoadStatus_ = TStatus::Success();
}

void TDeformEngine::Release()
{
    thumbnailCanvas.Destroy();
    assistPolylines.clear();
    for (TSpokeSet* set : {&previewSet, &fullSet}) {
        set->scaledAssist.clear();
        set->spokes.clear();
        set->key = TSpokeSetKey{};  // nothing cached survives the lists
    }
    shapes.clear();
}

int TDeformEngine::SelectShape(int32_t index)
{
    const auto count = static_cast<int32_t>(shapes.size());
    if (count == 0 || index < 0 || index >= count || index == selected)
        return count;
    try {
        lastLoadStatus_ = ReadAssistPolylinesFile(shapes[size_t(index)].path, assistPolylines);
    } catch (const std::bad_alloc&) {
        lastLoadStatus_ = TStatus::Failure(TFault::kNoMemory, "not enough memory to read the shape");
    }
    // The index moves only after a good read, so a failed shape can be tried again and is not
    // mistaken for the current one.
    if (!lastLoadStatus_)
        return 0;
    selected = index;
    return 1;
}

void TDeformEngine::CreateThumbnailCanvas()
{
    try {
        thumbnailCanvas.Create();
    } catch (const std::bad_alloc&) {
        thumbnailCanvas.Destroy();  // no canvas: DrawThumbnail answers 0
    }
}

int TDeformEngine::DrawThumbnail(uint8_t* destination, int32_t index)
{
    if (!destination || !thumbnailCanvas.HasPixels())
        return 0;
    thumbnailCanvas.Fill(TBgra32{0xFF, 0xFF, 0xFF, 0xFF});
    const auto count = static_cast<int64_t>(shapes.size());
    if (count == 0)
        return 0;
    // A negative index counts back from the end.
    const int64_t wrapped = ((int64_t(index) % count) + count) % count;
    // With 5 shapes, index -1 gives -1 + 5 = 4, the last, and index 7 gives 2. Without the added
    // count, a negative remainder would index before the list.
    const TShapeEntry& shape = shapes[size_t(wrapped)];
    DrawRing(shape.outline);
    for (const std::vector<TPointF>& hole : shape.holes)
        DrawRing(hole);
    thumbnailCanvas.ForceOpaque();
    thumbnailCanvas.CopyTopRowFirst(destination);
    return 1;
}

void TDeformEngine::DrawRing(const std::vector<TPointF>& ring)
{
    // The 600 design units shrink to 50 pixels: 300 becomes 25.0, then 25.5, and truncates to 25.
    const float twelfth = 1.0f / 12.0f;
    const auto toPixel = [twelfth](float v) { return TruncToInt32(double(v * twelfth) + 0.5); };
    for (size_t j = 0; j < ring.size(); ++j) {
        const TPointF& p = ring[j];
        // The last point joins back to the first, so rings need not repeat their starting point.
        const TPointF& q = ring[j + 1 == ring.size() ? 0 : j + 1];
        thumbnailCanvas.MoveTo(toPixel(p.x), toPixel(p.y));
        thumbnailCanvas.LineTo(toPixel(q.x), toPixel(q.y));
    }
}

int TDeformEngine::Prepare(int32_t pictureWidth, int32_t pictureHeight, const TBgra32* sourcePixels,
                           TBgra32* outputPixels)
{
    width = pictureWidth;
    height = pictureHeight;
    bytesPerPixel = 4;
    output = outputPixels;
    // The fill comes before the shape check, so a run that cannot map still shows the background.
    if (output && width > 0 && height > 0) {
        const TBgra32 fill = BackgroundPixel();
        const ptrdiff_t pixels = ptrdiff_t(width) * ptrdiff_t(height);
        for (ptrdiff_t i = 0; i < pixels; ++i)
            output[i] = fill;
    }
    source = sourcePixels;
    // Release empties the shapes but leaves the selected index, hence the range check.
    if (shapes.empty() || selected < 0 || size_t(selected) >= shapes.size())
        return 0;
    return 1;
}

TBgra32 TDeformEngine::BackgroundPixel() const
{
    // Blue is the lowest byte: 0x00112233 gives blue 0x33, green 0x22, red 0x11 and alpha 0.
    return {uint8_t(backgroundColour), uint8_t(backgroundColour >> 8), uint8_t(backgroundColour >> 16),
            uint8_t(backgroundColour >> 24)};
}
